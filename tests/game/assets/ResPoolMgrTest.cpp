/*
 * Checks the pools that ResPoolMgr keeps by key: filling them, handing copies out, taking them
 * back and destroying them. A pool exists as soon as it is asked for but stays empty until its
 * template arrives in a later frame, so the tests run a frame between InitPool and the first
 * useful Spawn. Copies that come back are reset and handed out again in the order of their return.
 * Many checks compare the whole captured log, so the wording and number of messages count as
 * behaviour.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/assets/ResMgr.h"
#include "game/assets/ResPoolMgr.h"

namespace FrameWork {
namespace {

// The keyed pools on a content set of two templates: Spark, placed away from the origin, turned
// and scaled, and Broken, which never yields a copy.
class ResPoolMgrTest : public ::testing::Test {
protected:
    ResPoolMgrTest() : engine(Options()) {
        eng::log::SetQuiet(true);
        // The catalog is loaded before the two services start, because the templates are found
        // through it.
        EXPECT_TRUE(engine.assets().LoadCatalog(engine.options().contentDir));
        ResMgr::Instance().Init();
        Pools().Init();
    }
    static eng::Engine::Options Options() {
        eng::Engine::Options o;
        o.contentDir = BRINDLEWICK_FIXTURES_DIR "/pools";
        return o;
    }
    static ResPoolMgr& Pools() { return ResPoolMgr::Instance(); }
    void Run(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.StepFixed();
    }
    // Each pool is a scene object named after its key under the ResPoolMgr object. The lookup
    // gives null when there is no such pool.
    eng::GameObject* Pool(const std::string& key) { return engine.world().Find("ResPoolMgr/Pool_" + key); }
    // Whether the object waits as an idle copy of its pool does: inactive, at its pool's origin.
    static void ExpectIdle(eng::GameObject* obj, eng::GameObject* pool) {
        // A fatal check ends only this helper, so the calling test carries on after it.
        ASSERT_NE(obj, nullptr);
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(obj->transform().parent(), &pool->transform());
        EXPECT_EQ(obj->transform().localPosition(), eng::Vec3{});
        EXPECT_EQ(obj->transform().localEulerAngles(), eng::Vec3{});
        EXPECT_EQ(obj->transform().localScale(), eng::Vec3::One());
    }

    eng::log::Capture capture;
    eng::Engine engine;
};

TEST_F(ResPoolMgrTest, InitPoolTwiceMakesTwiceTheCapacityOnceBothLoadsArrive) {
    Pools().InitPool("Spark", 3);
    // The second call warns that the pool exists, yet it still adds its share: 3 + 3 = 6 copies.
    Pools().InitPool("Spark", 3);
    EXPECT_EQ(capture.text(), "[I] InitPool:Spark\n[I] InitPool:Spark\n[W] InitPool:Spark has Inited\n");
    EXPECT_EQ(Pools().transform().position(), (eng::Vec3{0, -10000, 0})) << "far below the play area";

    eng::GameObject* pool = Pool("Spark");
    // The pool object is there at once, before any frame, with no copies in it.
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->transform().childCount(), 0u) << "the template is still loading";
    Run();
    ASSERT_EQ(pool->transform().childCount(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        eng::GameObject& copy = pool->transform().GetChild(i)->gameObject();
        EXPECT_EQ(copy.name(), "Spark");
        EXPECT_EQ(copy.tag(), "Effect");
        ASSERT_NE(copy.Find("Glow"), nullptr);
        // The template itself is moved, turned and scaled, so zero position and unit scale show
        // that new copies are reset too, not just returned ones.
        ExpectIdle(&copy, pool);
    }
}

TEST_F(ResPoolMgrTest, AFreshKeySpawnsNothingUntilItsTemplateHasArrived) {
    // A Spawn on an unknown key does two things: it makes the pool, which starts the load, and it
    // returns null because there is nothing to copy yet. The 0 in the log is the number of pools
    // at that moment.
    EXPECT_EQ(Pools().Spawn("Spark"), nullptr);
    EXPECT_EQ(capture.text(), "[W] _pools 0 Spark cannot be found\n[E] SpawnSpark error val == null\n");
    Run();
    capture.Clear();
    eng::GameObject* spark = Pools().Spawn("Spark");
    ExpectIdle(spark, Pool("Spark"));  // the caller places and activates it
    EXPECT_EQ(spark->name(), "Spark");
    EXPECT_EQ(capture.text(), "");
    // Spawn leaves a copy under its pool, so the four include the one just handed out.
    EXPECT_EQ(Pool("Spark")->transform().childCount(), 4u) << "a missing pool is made with capacity 4";
}

TEST_F(ResPoolMgrTest, HandedBackCopiesWaitAtTheirPoolsOriginAndComeOutOldestFirst) {
    Pools().InitPool("Spark", 2);
    Run();
    eng::GameObject* pool = Pool("Spark");
    eng::GameObject* stage = engine.world().CreateObject("Stage");
    std::vector<eng::GameObject*> out;
    // With a capacity of 2, the third round finds no idle copy and needs a new one.
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* spark = Pools().Spawn("Spark");
        ASSERT_NE(spark, nullptr) << "the third is a new copy of the loaded template";
        // The copy is changed in every respect that ExpectIdle looks at, so that Despawn has
        // something to undo.
        spark->transform().SetParent(&stage->transform());
        spark->transform().SetLocalPosition({7, 8, 9});
        spark->transform().SetLocalEulerAngles({0, 0, 45});
        spark->transform().SetLocalScale({3, 3, 3});
        spark->SetActive(true);
        out.push_back(spark);
    }
    EXPECT_NE(out[2], out[0]);
    EXPECT_NE(out[2], out[1]);

    // Returned in the order 1, 2, 0 and expected back in the same order. A stack would give 0, 2,
    // 1.
    for (int i : {1, 2, 0}) Pools().Despawn(out[i]);
    for (eng::GameObject* spark : out) ExpectIdle(spark, pool);
    EXPECT_EQ(Pools().Spawn("Spark"), out[1]);
    EXPECT_EQ(Pools().Spawn("Spark"), out[2]);
    EXPECT_EQ(Pools().Spawn("Spark"), out[0]);
    // Growing past the capacity is not reported, and neither are the returns.
    EXPECT_EQ(capture.text(), "[I] InitPool:Spark\n");
}

TEST_F(ResPoolMgrTest, ACopyHandedBackTwiceIsRefusedAndComesOutOnlyOnce) {
    Pools().InitPool("Spark", 2);
    Run();
    eng::GameObject* first = Pools().Spawn("Spark");
    eng::GameObject* second = Pools().Spawn("Spark");
    Pools().Despawn(first);
    capture.Clear();
    // If the copy were queued a second time, two later Spawns would hand the same object to two
    // users.
    Pools().Despawn(first);
    EXPECT_EQ(capture.text(), "[W] Despawn Spark error: already back in its pool\n");
    Pools().Despawn(second);
    EXPECT_EQ(Pools().Spawn("Spark"), first);
    EXPECT_EQ(Pools().Spawn("Spark"), second);
    // Both idle copies are out by now, so a second entry for the first one would surface here.
    eng::GameObject* third = Pools().Spawn("Spark");
    EXPECT_NE(third, first) << "made anew, not the twice-returned copy";
    EXPECT_NE(third, nullptr);
}

TEST_F(ResPoolMgrTest, AnObjectWithoutAPoolGetsOneByItsName) {
    // Null is ignored without a message.
    Pools().Despawn(nullptr);
    EXPECT_EQ(capture.text(), "");

    Pools().InitPool("Spark", 1);
    eng::GameObject* stray = engine.world().CreateObject("Stray");
    capture.Clear();
    // The object was made outside the pools. Its name serves as the key, and the missing pool is
    // made on the spot; the 1 in the log is the Spark pool.
    Pools().Despawn(stray);
    EXPECT_EQ(capture.text(), "[W] _pools 1 Stray cannot be found\n");
    ExpectIdle(stray, Pool("Stray"));
    capture.Clear();
    EXPECT_EQ(Pools().Spawn("Stray"), stray) << "the new pool hands it out like its own";
    EXPECT_EQ(capture.text(), "");
}

TEST_F(ResPoolMgrTest, KeysWithoutAUsableTemplateNeverSpawn) {
    struct Case {
        const char* key;
        const char* storeLine;  // what the asset store says about the key
    };
    // The two ways to fail: a key that the catalog does not have, and one that it has but whose
    // template names an unknown component.
    const Case cases[] = {
        {"Missing", "[E] asset 'Missing' (template) is not in the catalog"},
        {"Broken", "[E] template 'Broken': template: unknown component type 'NoSuchComponent'"},
    };
    for (const Case& c : cases) {
        capture.Clear();
        Pools().InitPool(c.key, 2);
        Run(2);
        EXPECT_TRUE(capture.Contains(c.storeLine)) << capture.text();
        // The pool object is made even so and simply stays empty.
        EXPECT_EQ(Pool(c.key)->transform().childCount(), 0u) << c.key;
        capture.Clear();
        EXPECT_EQ(Pools().Spawn(c.key), nullptr);
        // The pool exists by now, so the line about a pool that cannot be found is absent and only
        // the error remains.
        EXPECT_EQ(capture.text(), std::string("[E] Spawn") + c.key + " error val == null\n");
    }
}

TEST_F(ResPoolMgrTest, DisposeDestroysIdleAndHandedOutCopies) {
    Pools().InitPool("Spark", 2);
    Run();
    eng::Handle<eng::GameObject> out(Pools().Spawn("Spark"));
    // Outside the pool's hierarchy the copy would survive the destruction of the pool object
    // alone, so Dispose has to reach copies that were handed out as well.
    out->transform().SetParent(nullptr);
    // Taken after the other copy has left the pool, so child 0 can only be the idle one.
    eng::Handle<eng::GameObject> idle(&Pool("Spark")->transform().GetChild(0)->gameObject());
    Pools().Dispose();
    // The destruction is checked after a frame has run, not straight after Dispose.
    Run();
    EXPECT_FALSE(out);
    EXPECT_FALSE(idle);
    EXPECT_EQ(engine.world().Find("ResPoolMgr"), nullptr);
}

}  // namespace
}  // namespace FrameWork
