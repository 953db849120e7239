/*
 * Checks how pools hand out, take back and clear what they hold. ObjectPool passes plain objects
 * as unique_ptr, while the two component pools give raw pointers and park returned components,
 * inactive, under a container object in the world. OnSpawn counters that are not reset tell a
 * reused object from a new one. The pools are reached through static calls, so the first test
 * clears its pool before and after use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "game/assets/CanvasComponentPool.h"
#include "game/assets/ComponentPool.h"
#include "game/assets/ObjectPool.h"
#include "game/core/ComponentBase.h"

namespace FrameWork {
namespace {

struct Record : IObjectPool {
    int spawns = 0;
    void OnSpawn() override { ++spawns; }
};

struct Marker : ComponentBase {
    static constexpr const char* kTypeName = "Marker";
    int spawns = 0;
    // Starts true, so a false seen later can only come from OnSpawn having run on an inactive
    // object.
    bool activeAtSpawn = true;
    void OnSpawn() override {
        ++spawns;
        activeAtSpawn = gameObject().activeSelf();
    }
};

TEST(ObjectPoolTest, ReusesHandedBackObjectsOldestFirstAndCallsOnSpawnEachTime) {
    ObjectPool<Record>::ClearPool();
    std::unique_ptr<Record> a = ObjectPool<Record>::Spawn();
    std::unique_ptr<Record> b = ObjectPool<Record>::Spawn();
    Record* first = a.get();
    Record* second = b.get();
    EXPECT_EQ(first->spawns, 1);
    // The order of these two hand-backs decides the order of the next two spawns.
    ObjectPool<Record>::Despawn(std::move(a));
    ObjectPool<Record>::Despawn(std::move(b));
    ObjectPool<Record>::Despawn(nullptr);
    std::unique_ptr<Record> again = ObjectPool<Record>::Spawn();
    EXPECT_EQ(again.get(), first);
    EXPECT_EQ(again->spawns, 2);
    // The temporary unique_ptr destroys this object at the end of the statement, so it does not go
    // back to the pool.
    EXPECT_EQ(ObjectPool<Record>::Spawn().get(), second);

    // This object already counts 2 spawns; if clearing left it in the pool, the next Spawn would
    // show 3, not 1.
    ObjectPool<Record>::Despawn(std::move(again));
    ObjectPool<Record>::ClearPool();
    EXPECT_EQ(ObjectPool<Record>::Spawn()->spawns, 1) << "a cleared pool makes new objects";
}

class ComponentPoolTest : public ::testing::Test {
protected:
    ComponentPoolTest() : engine(eng::Engine::Options{}) { eng::log::SetQuiet(true); }
    // Declared before the engine, so it is built first and also catches what the engine logs while
    // starting.
    eng::log::Capture capture;
    eng::Engine engine;
};

TEST_F(ComponentPoolTest, HandsOutActiveComponentsAndTakesThemBackUnderItsContainer) {
    Marker* a = ComponentPool<Marker>::Spawn();
    eng::GameObject* container = engine.world().Find("ResPoolMgr/ObjectPool_Marker");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(ComponentPool<Marker>::root(), &container->transform());
    EXPECT_EQ(a->gameObject().name(), "Marker");
    EXPECT_EQ(a->transform().parent(), &container->transform());
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->spawns, 1);

    eng::GameObject* stage = engine.world().CreateObject("Stage");
    a->transform().SetParent(&stage->transform());
    // A new parent and a non-zero position make the reset by Despawn visible.
    a->transform().SetLocalPosition({1, 2, 3});
    ComponentPool<Marker>::Despawn(a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(a->transform().parent(), &container->transform());
    EXPECT_EQ(a->transform().localPosition(), eng::Vec3{});

    ComponentPool<Marker>::Despawn(a);
    EXPECT_EQ(capture.text(), "[W] ComponentPool Marker Despawn: already in the pool\n");
    EXPECT_EQ(ComponentPool<Marker>::Spawn(), a);
    EXPECT_FALSE(a->activeAtSpawn) << "OnSpawn runs before the pool activates it";
    EXPECT_TRUE(a->gameObject().activeSelf());
    // Had the second Despawn queued it again, this call would return the same pointer.
    EXPECT_NE(ComponentPool<Marker>::Spawn(), a) << "handed back twice, handed out once";

    // The raw pointer must not be used once the pool is cleared; the handle can still be asked,
    // after one fixed step.
    eng::Handle<Marker> gone(a);
    ComponentPool<Marker>::Despawn(a);
    ComponentPool<Marker>::ClearPool();
    engine.StepFixed();
    EXPECT_FALSE(gone);
    EXPECT_NE(ComponentPool<Marker>::Spawn(), nullptr);
}

TEST_F(ComponentPoolTest, TheCanvasPoolKeepsItsOwnTopLevelCanvasAndLocalPlacement) {
    Marker* a = CanvasComponentPool<Marker>::Spwan();
    eng::GameObject* container = engine.world().Find("ObjectPool_Marker");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->transform().parent(), nullptr);
    EXPECT_EQ(CanvasComponentPool<Marker>::canvas(), container->GetComponent<eng::Canvas>());
    EXPECT_NE(CanvasComponentPool<Marker>::canvas(), nullptr);
    EXPECT_TRUE(container->transform().isRect());
    EXPECT_EQ(a->transform().parent(), &container->transform());

    eng::GameObject* panel = engine.world().CreateObject("Panel");
    a->transform().SetParent(&panel->transform());
    // Unlike ComponentPool, which zeroes the position, this pool must give back (5, 6, 0)
    // unchanged.
    a->transform().SetLocalPosition({5, 6, 0});
    CanvasComponentPool<Marker>::Despawn(a);
    EXPECT_EQ(a->transform().parent(), &container->transform());
    EXPECT_EQ(a->transform().localPosition(), (eng::Vec3{5, 6, 0}));
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(CanvasComponentPool<Marker>::Spwan(), a);
    EXPECT_EQ(a->spawns, 2);
}

}  // namespace
}  // namespace FrameWork
