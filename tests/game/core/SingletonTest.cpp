/*
 * Checks the lifetime rules of the two singleton bases: an instance is made on first access,
 * shared until it is disposed or destroyed, then replaced by a new one. The component version also
 * owns a persistent root object, unless the component was placed in the world and stored itself in
 * instance. Counting roots by name is how the tests notice a leftover or a second object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "game/core/Singleton.h"
#include "game/core/SingletonComponent.h"

namespace {

// Counts constructions because an address proves little: a new object may land where the disposed
// one was.
struct Counter : Singleton<Counter> {
    static inline int made = 0;
    int value = 0;
    Counter() { ++made; }
};

TEST(SingletonTest, OneInstanceUntilDisposedThenAFreshOne) {
    Counter& first = Counter::Instance();
    first.value = 5;
    EXPECT_EQ(&Counter::Instance(), &first);
    // Taken as a starting point and compared by difference, since the static count is never reset.
    const int made = Counter::made;

    first.Dispose();
    Counter& second = Counter::Instance();
    EXPECT_EQ(Counter::made, made + 1);
    EXPECT_EQ(second.value, 0) << "a disposed service comes back new, not as it was";
    second.Dispose();
}

// kTypeName is also the name given to the object the accessor makes, which is what RootsNamed
// looks for.
struct Service : SingletonComponent<Service> {
    static constexpr const char* kTypeName = "Service";
};

// Placed by scene data: stores itself when it wakes, as the start-up driver does.
struct Driver : SingletonComponent<Driver> {
    static constexpr const char* kTypeName = "Driver";
    void Awake() override { instance = this; }
};

// Reaches its own accessor while waking.
struct Eager : SingletonComponent<Eager> {
    static constexpr const char* kTypeName = "Eager";
    Eager* seen = nullptr;
    // Works only if the instance is stored before Awake runs; otherwise this call would find none
    // and set about making another.
    void Awake() override { seen = &Instance(); }
};

class SingletonComponentTest : public ::testing::Test {
protected:
    SingletonComponentTest() { eng::log::SetQuiet(true); }

    // Counts instead of finding the first match, so a duplicate object is noticed.
    int RootsNamed(const std::string& name) const {
        int n = 0;
        for (const auto& root : world.roots()) n += root->name() == name ? 1 : 0;
        return n;
    }

    eng::Engine engine{eng::Engine::Options{}};
    // Must stay below engine, whose world it refers to.
    eng::World& world = engine.world();
};

TEST_F(SingletonComponentTest, MakesOnePersistentObjectNamedAfterTheType) {
    Service& service = Service::Instance();
    EXPECT_EQ(&Service::Instance(), &service);
    EXPECT_EQ(service.gameObject().name(), "Service");
    EXPECT_EQ(Service::root(), &service.transform());
    EXPECT_TRUE(service.gameObject().persistent());

    world.UnloadScene(world.activeScene());
    world.BeginScene();
    engine.StepFixed();
    EXPECT_EQ(&Service::Instance(), &service) << "survives a scene load";
    EXPECT_EQ(RootsNamed("Service"), 1);
}

TEST_F(SingletonComponentTest, AnInstanceWhoseObjectWasDestroyedCountsAsEmpty) {
    // The first pass asks again while the destroyed object is still waiting for the frame to end,
    // the second after it has gone. Both must give a new instance.
    for (const bool frameEnded : {false, true}) {
        SCOPED_TRACE(frameEnded ? "destroyed" : "destruction requested this frame");
        Service& old = Service::Instance();
        world.Destroy(&old.gameObject());
        if (frameEnded) engine.StepFixed();
        Service& fresh = Service::Instance();
        EXPECT_NE(&fresh, &old);
        EXPECT_EQ(Service::root(), &fresh.transform());
        // Lets a pending destruction finish before the roots are counted; in the first pass the
        // old object may still be among them.
        engine.StepFixed();
        EXPECT_EQ(RootsNamed("Service"), 1);
        EXPECT_EQ(&Service::Instance(), &fresh);
    }
}

TEST_F(SingletonComponentTest, DisposeDestroysTheObjectAndTheNextAccessMakesANewOne) {
    Service& old = Service::Instance();
    old.Dispose();
    engine.StepFixed();
    EXPECT_EQ(RootsNamed("Service"), 0);
    Service::Instance();
    EXPECT_EQ(RootsNamed("Service"), 1);
}

TEST_F(SingletonComponentTest, ASelfRegisteredServiceIsFoundNotMadeAgain) {
    eng::GameObject* placed = world.CreateObject("Boot");
    auto* driver = placed->AddComponent<Driver>();
    EXPECT_EQ(&Driver::Instance(), driver);
    // The accessor created nothing, so it has no root to report, and the only object is still
    // called "Boot".
    EXPECT_EQ(Driver::root(), nullptr);
    EXPECT_EQ(RootsNamed("Driver"), 0);
}

TEST_F(SingletonComponentTest, AServiceReachingInstanceWhileWakingFindsItself) {
    Eager& eager = Eager::Instance();
    EXPECT_EQ(eager.seen, &eager);
    EXPECT_EQ(RootsNamed("Eager"), 1);
}

}  // namespace
