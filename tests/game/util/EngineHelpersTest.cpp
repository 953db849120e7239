/*
 * Checks the helpers that place, empty and adjust scene objects against a small world of two root
 * objects and one child. Each test calls a helper and reads the transforms, images or rect back
 * directly. Destruction takes two steps here: an object is first marked and disappears when the
 * world flushes, and some tests look at the state in between. The helpers also have to accept null
 * or dying objects without writing to the log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "game/util/FuncUtil.h"
#include "game/util/SceneExtend.h"
#include "game/util/UIExtend.h"

namespace {

// Allows a small error for values that pass through rotations or parent transforms. Values that a
// helper merely stores are compared exactly in the tests.
void ExpectNear(eng::Vec3 actual, eng::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class EngineHelpersTest : public ::testing::Test {
protected:
    // Gives the objects positions, rotations and scales away from the defaults, so that a helper
    // which resets or keeps a value can be told from one that does nothing.
    EngineHelpersTest() : world(registry) {
        eng::log::SetQuiet(true);
        from = world.CreateObject("From");
        from->transform().SetLocalPosition({10, 20, 30});
        from->transform().SetLocalScale({2, 2, 2});
        to = world.CreateObject("To");
        to->transform().SetLocalPosition({-5, 0, 0});
        to->transform().SetLocalEulerAngles({0, 0, 90});
        item = world.CreateObject("Item", &from->transform());
        item->transform().SetLocalPosition({1, 2, 3});
        item->transform().SetLocalEulerAngles({0, 0, 30});
        item->transform().SetLocalScale({4, 4, 4});
    }
    eng::Transform& Item() { return item->transform(); }

    // The registry is declared before the world because members are built in that order and the
    // world's constructor takes the registry. The object pointers below are borrowed from the
    // world.
    eng::ComponentRegistry registry;
    eng::World world;
    eng::log::Capture capture;
    eng::GameObject* from;
    eng::GameObject* to;
    eng::GameObject* item;
};

TEST_F(EngineHelpersTest, SetLocalRTSPutsAnObjectAtItsNewParentsOrigin) {
    SceneExtend::SetLocalRTS(item, &to->transform());
    EXPECT_EQ(Item().parent(), &to->transform());
    EXPECT_EQ(Item().localPosition(), eng::Vec3{});
    EXPECT_EQ(Item().localEulerAngles(), eng::Vec3{});
    EXPECT_EQ(Item().localScale(), eng::Vec3::One());
    // With a zero local position the item lands on the origin of its new parent, whose own
    // rotation does not move that point.
    ExpectNear(Item().position(), {-5, 0, 0});

    // The overload for a transform must do the same as the one for an object.
    SceneExtend::SetLocalRTS(&Item(), &from->transform());
    EXPECT_EQ(Item().parent(), &from->transform());
    EXPECT_EQ(Item().localPosition(), eng::Vec3{});
}

TEST_F(EngineHelpersTest, PlacingWithinTheParentKeepsWhatItIsNotGiven) {
    SceneExtend::SetLocalRTS(&Item(), {7, 8, 9}, {0, 0, 15});
    EXPECT_EQ(Item().parent(), &from->transform());
    EXPECT_EQ(Item().localPosition(), (eng::Vec3{7, 8, 9}));
    ExpectNear(Item().localEulerAngles(), {0, 0, 15});
    EXPECT_EQ(Item().localScale(), (eng::Vec3{4, 4, 4}));

    SceneExtend::SetLocalRTParent(&Item(), 1, 1, 1, 0, 0, 45, &to->transform());
    EXPECT_EQ(Item().parent(), &to->transform());
    EXPECT_EQ(Item().localPosition(), (eng::Vec3{1, 1, 1}));
    ExpectNear(Item().localEulerAngles(), {0, 0, 45});
    EXPECT_EQ(Item().localScale(), (eng::Vec3{4, 4, 4})) << "the world position is not kept, the scale is";

    // Starts with three different angles, so that changing z to -60 shows x and y left at 10 and
    // 20.
    item->transform().SetLocalEulerAngles({10, 20, 30});
    UIExtend::setLocalRotationZ(&Item(), -60);
    ExpectNear(Item().localEulerAngles(), {10, 20, -60});
}

TEST_F(EngineHelpersTest, MissingOrDestroyedObjectsAreLeftAloneSilently) {
    // The casts choose between the overloads for an object and a transform, as a bare nullptr
    // would fit both.
    SceneExtend::SetLocalRTS(static_cast<eng::GameObject*>(nullptr), &to->transform());
    SceneExtend::SetLocalRTS(static_cast<eng::Transform*>(nullptr), &to->transform());
    SceneExtend::SetLocalRTS(nullptr, {1, 1, 1}, {});
    SceneExtend::SetLocalRTParent(nullptr, 1, 1, 1, 0, 0, 0, &to->transform());
    SceneExtend::RemoveAllChidren(nullptr);
    UIExtend::setLocalRotationZ(nullptr, 5);
    FuncUtil::DisableRaycastTarget(nullptr);
    FuncUtil::StretchOutLine(nullptr);

    // Destroy only marks the object, so its transform can still be passed on here. The item must
    // stay under its old parent.
    world.Destroy(to);
    SceneExtend::SetLocalRTS(item, &to->transform());
    EXPECT_EQ(Item().parent(), &from->transform()) << "a parent on its way out would take the object with it";
    world.Destroy(item);
    SceneExtend::SetLocalRTS(&Item(), {9, 9, 9}, {});
    EXPECT_EQ(Item().localPosition(), (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(capture.text(), "");
}

TEST_F(EngineHelpersTest, RemoveAllChidrenEmptiesTheTransformAtOnceAndDestroysTheChildren) {
    // Handles turn false once their object is destroyed, which can be tested safely where a raw
    // pointer would dangle.
    std::vector<eng::Handle<eng::GameObject>> children{item};
    for (const char* name : {"B", "C"}) children.emplace_back(world.CreateObject(name, &from->transform()));
    world.CreateObject("Grandchild", &children[1]->transform());
    SceneExtend::RemoveAllChidren(&from->transform());
    // The parent is empty before the flush, though the children are destroyed only by it. The
    // grandchild has to go along with its parent.
    EXPECT_EQ(from->transform().childCount(), 0u);
    world.FlushDestroyed();
    for (const auto& child : children) EXPECT_FALSE(child);
    EXPECT_EQ(world.Find("Grandchild"), nullptr);

    SceneExtend::RemoveAllChidren(&from->transform());
    EXPECT_EQ(world.Find("From"), from) << "no children: nothing happens";
}

TEST_F(EngineHelpersTest, DisableRaycastTargetReachesEveryGraphicBelow) {
    // Puts an image two levels below the item on an inactive object, so the search must go deep
    // and include what is switched off. The starting object's own image counts too.
    eng::GameObject* deep = world.CreateObject("Deep", &world.CreateObject("Mid", &Item())->transform());
    deep->SetActive(false);
    std::vector<eng::Image*> images{from->AddComponent<eng::Image>(), item->AddComponent<eng::Image>(),
                                    deep->AddComponent<eng::Image>()};
    eng::Image* outside = to->AddComponent<eng::Image>();
    FuncUtil::DisableRaycastTarget(&from->transform());
    for (eng::Image* image : images) EXPECT_FALSE(image->raycastTarget()) << image->gameObject().name();
    EXPECT_TRUE(outside->raycastTarget());
}

TEST_F(EngineHelpersTest, StretchOutLineFillsTheParent) {
    eng::RectData& rect = Item().EnsureRect();
    // Fills the rect with values that differ from the expected ones, apart from the pivot. Anchors
    // from (0, 0) to (1, 1) with no size difference and no offset then make it cover its parent
    // exactly.
    rect = {{0.2f, 0.3f}, {0.4f, 0.5f}, {10, 20}, {300, 400}, {0, 1}};
    FuncUtil::StretchOutLine(&Item());
    EXPECT_EQ(rect.anchorMin, (eng::Vec2{0, 0}));
    EXPECT_EQ(rect.anchorMax, (eng::Vec2{1, 1}));
    EXPECT_EQ(rect.sizeDelta, (eng::Vec2{0, 0}));
    EXPECT_EQ(rect.anchoredPosition, (eng::Vec2{0, 0}));
    EXPECT_EQ(rect.pivot, (eng::Vec2{0, 1})) << "the pivot is the page's own";
}

}  // namespace
