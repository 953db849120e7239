/*
 * Checks the UI layout rules by building small canvases from JSON templates and reading back where
 * their elements land. One table of rectangles feeds several tests: an entry becomes a live
 * element through Build(), and its place is compared in drawing coordinates (origin top-left, y
 * down) or world coordinates (origin bottom-left, y up) on a 1080x1920 canvas. Other tests send
 * elements somewhere with SetWorldPosition while their parents change, so that a placement kept
 * from before the change would show as a missed landing point.
 */
#include <functional>
#include <string>

#include "engine/ui/Canvas.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng {
namespace {

struct RectCase {
    const char* name;
    json parent;  // null: the element sits on the canvas itself
    json element;
    RectF expected;  // drawing coordinates, origin top-left
};

json Rect(Vec2 aMin, Vec2 aMax, Vec2 pos, Vec2 size, Vec2 pivot) {
    return {{"anchorMin", {aMin.x, aMin.y}}, {"anchorMax", {aMax.x, aMax.y}}, {"anchoredPosition", {pos.x, pos.y}},
            {"sizeDelta", {size.x, size.y}}, {"pivot", {pivot.x, pivot.y}}};
}

// The template is taken by value, so scaling kCentredBox leaves the shared constant as it is.
json Scaled(json t, float s) {
    t["transform"]["scale"] = {s, s, 1};
    return t;
}

// Covers x 340 to 740 and y 760 to 1160 in drawing coordinates. kRectCases copies it while being
// initialised, so it has to stay defined above that table.
const json kCentredBox = Element("Parent", Rect({.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 400}, {.5f, .5f}));

// A side is sizeDelta plus the parent's span between the anchors: the first case is 1080 - 100 =
// 980 wide, the nested one 400 - 40 = 360. A parent at half scale covers 440 to 640 by 860 to
// 1060, so a 100x100 child in its top-right corner becomes 50x50 at x = 640 - 50 = 590. In the
// last case the bottom-left pivot stays at (540, 960) and the doubled box grows right and up, to y
// = 960 - 200 = 760.
const RectCase kRectCases[] = {
    {"stretch with margins", nullptr, Element("E", Rect({0, 0}, {1, 1}, {0, 0}, {-100, -200}, {.5f, .5f})),
     {50, 100, 980, 1720}},
    {"top-left corner, pivot top-left", nullptr, Element("E", Rect({0, 1}, {0, 1}, {20, -30}, {200, 100}, {0, 1})),
     {20, 30, 200, 100}},
    {"bottom-right corner, pivot bottom-right", nullptr,
     Element("E", Rect({1, 0}, {1, 0}, {-10, 10}, {300, 120}, {1, 0})), {770, 1790, 300, 120}},
    {"nested, stretched across the parent's top", kCentredBox,
     Element("E", Rect({0, 1}, {1, 1}, {0, -10}, {-40, 50}, {.5f, 1})), {360, 770, 360, 50}},
    {"corner of a parent scaled by half", Scaled(kCentredBox, 0.5f),
     Element("E", Rect({1, 1}, {1, 1}, {0, 0}, {100, 100}, {1, 1})), {590, 860, 50, 50}},
    {"own scale grows away from its pivot", nullptr,
     Scaled(Element("E", Rect({.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {0, 0})), 2), {540, 760, 400, 200}},
};

class UiLayoutTest : public UiFixture {
protected:
    // Each call adds another canvas to the same world and leaves the earlier ones there. The
    // search for "E" therefore starts at the page just made, not at the world. The returned
    // transform belongs to the world.
    Transform& Build(const RectCase& c) {
        json page = c.parent.is_null() ? CanvasOf({c.element}) : CanvasOf({c.parent});
        if (!c.parent.is_null()) page["children"][0]["children"] = json::array({c.element});
        return Make(page)->transform().Find(c.parent.is_null() ? "E" : "Parent/E")->gameObject().transform();
    }
};

TEST_F(UiLayoutTest, RectsFollowAnchorsPivotSizeAndScale) {
    for (const auto& c : kRectCases) {
        SCOPED_TRACE(c.name);
        ExpectRectNear(UiLayout::ScreenRect(Build(c)), c.expected);
    }
}

TEST_F(UiLayoutTest, WorldPositionIsThePivotBottomLeftAndCanBeSet) {
    for (const auto& c : kRectCases) {
        SCOPED_TRACE(c.name);
        Transform& t = Build(c);
        RectF r = UiLayout::ScreenRect(t);
        const RectData& d = *t.rect();
        Vec3 pivot = UiLayout::WorldPosition(t);
        EXPECT_NEAR(pivot.x, r.x + d.pivot.x * r.w, 0.01f);
        // Turns the drawing y over: the box's bottom edge is at height - y - h from below, and the
        // pivot lies pivot.y of the box above it. For the top-left case that is 1920 - 30 - 100 +
        // 1 * 100 = 1890.
        EXPECT_NEAR(pivot.y, Renderer::kReferenceHeight - r.y - r.h + d.pivot.y * r.h, 0.01f);

        UiLayout::SetWorldPosition(t, {123, 456, 0});
        Vec3 moved = UiLayout::WorldPosition(t);
        EXPECT_NEAR(moved.x, 123, 0.01f);
        EXPECT_NEAR(moved.y, 456, 0.01f);
        RectF after = UiLayout::ScreenRect(t);
        // A move may change the position only, so the size has to survive it, under anchors that
        // stretch and under scale too.
        EXPECT_NEAR(after.w, r.w, 0.01f);
        EXPECT_NEAR(after.h, r.h, 0.01f);
        auto corners = UiLayout::WorldCorners(t);
        // Corner 0 lies on the left edge and corner 2 on the top edge, which in world coordinates
        // is the larger y.
        EXPECT_NEAR(corners[0].x, after.x, 0.01f);
        EXPECT_NEAR(corners[2].y, Renderer::kReferenceHeight - after.y, 0.01f);
    }
}

// Two siblings moved one after the other, with a change between (in the same frame or the next):
// the second lands where it is sent however the parent or what holds it moved meanwhile. `held` is
// the parent's rectangle, taken for writing before the first move; a write through it counts from
// the end of the frame, as for any plain field.
struct MoveCase {
    const char* name;
    std::function<void(World&, RectData& held)> change;
    bool writesHeld = false;
};

// The paths name the tree built in the test below: Box inside Outer, with Holder as Outer's
// sibling. Renaming an element there breaks these lookups.
const MoveCase kMoves[] = {
    {"nothing", [](World&, RectData&) {}},
    {"the parent moves", [](World& w, RectData&) { w.Find("Canvas/Outer/Box")->transform().rect()->anchoredPosition = {70, -30}; }},
    {"the parent moves through a rectangle taken before", [](World&, RectData& held) { held.anchoredPosition = {70, -30}; },
     true},
    {"the parent grows through a rectangle taken before", [](World&, RectData& held) { held.sizeDelta = {800, 600}; }, true},
    {"the parent is scaled", [](World& w, RectData&) { w.Find("Canvas/Outer/Box")->transform().SetLocalScale({2, 2, 1}); }},
    {"the parent is turned", [](World& w, RectData&) { w.Find("Canvas/Outer/Box")->transform().SetLocalEulerAngles({0, 0, 30}); }},
    {"the parent is sent somewhere", [](World& w, RectData&) { UiLayout::SetWorldPosition(w.Find("Canvas/Outer/Box")->transform(), {200, 300, 0}); }},
    {"the parent goes into a shifted holder",
     [](World& w, RectData&) { w.Find("Canvas/Outer/Box")->transform().SetParent(&w.Find("Canvas/Holder")->transform(), false); }},
    {"what holds the parent moves", [](World& w, RectData&) { w.Find("Canvas/Outer")->transform().rect()->anchoredPosition = {-90, 40}; }},
    {"what holds the parent is scaled", [](World& w, RectData&) { w.Find("Canvas/Outer")->transform().SetLocalScale({.5f, .5f, 1}); }},
    {"what holds the parent becomes a canvas", [](World& w, RectData&) { w.Find("Canvas/Outer")->AddComponent<Canvas>(); }},
};

TEST_F(UiLayoutTest, AMoveLandsWhereItIsSentWhateverMovedBefore) {
    for (const auto& c : kMoves) {
        for (const bool frameEnds : {false, true}) {
            // A write through the held rectangle has no effect promised within the same frame, so
            // that combination is not tried.
            if (c.writesHeld && !frameEnds) continue;
            SCOPED_TRACE(std::string(c.name) + (frameEnds ? ", in the next frame" : ""));
            // A new world for each run keeps one change from leaking into the next and leaves a
            // single object for each path.
            world = std::make_unique<World>(registry);
            const json box = Element("Box", Rect({.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 400}, {.5f, .5f}), json::array(),
                                     {Element("A", Rect({0, 0}, {0, 0}, {0, 0}, {50, 50}, {.5f, .5f})),
                                      Element("B", Rect({0, 0}, {0, 0}, {0, 0}, {50, 50}, {.5f, .5f}))});
            Make(CanvasOf({Element("Outer", Rect({.5f, .5f}, {.5f, .5f}, {30, 60}, {600, 600}, {.5f, .5f}), json::array(), {box}),
                           Element("Holder", Rect({.5f, .5f}, {.5f, .5f}, {100, 200}, {10, 10}, {.5f, .5f}))}));
            RectData& held = *world->Find("Canvas/Outer/Box")->transform().rect();
            Transform& b = world->Find("Canvas/Outer/Box/B")->transform();
            // Placing A needs the placement of Box, so anything the layout keeps from that is in
            // place before the change and could mislead the move of B.
            UiLayout::SetWorldPosition(world->Find("Canvas/Outer/Box/A")->transform(), {500, 900, 0});
            // This is the last world phase of Frame(); calling it alone ends the frame without
            // updating components.
            if (frameEnds) world->FlushDestroyed();
            c.change(*world, held);
            UiLayout::SetWorldPosition(b, {610, 1010, 0});
            const Vec3 at = UiLayout::WorldPosition(b);
            EXPECT_NEAR(at.x, 610, 0.01f);
            EXPECT_NEAR(at.y, 1010, 0.01f);
        }
    }
}

// Sent where it already stands, an element keeps its rectangle untouched (the layout stamp stands);
// once its parent moved, the same point is a new place for it. One without a rectangle gets one.
TEST_F(UiLayoutTest, AMoveToWhereTheElementStandsChangesNothing) {
    Make(CanvasOf({Element("Box", Rect({.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 400}, {.5f, .5f}), json::array(),
                           {Element("B", Rect({0, 0}, {0, 0}, {0, 0}, {50, 50}, {.5f, .5f}))})}));
    Transform& b = world->Find("Canvas/Box/B")->transform();
    UiLayout::SetWorldPosition(b, {610, 1010, 0});
    // Read after the first move, which does change the rectangle; only the repeated one must leave
    // the stamp alone.
    const uint64_t stamp = world->layoutVersion();
    UiLayout::SetWorldPosition(b, {610, 1010, 0});
    EXPECT_EQ(world->layoutVersion(), stamp);
    world->Find("Canvas/Box")->transform().rect()->anchoredPosition = {70, -30};
    UiLayout::SetWorldPosition(b, {610, 1010, 0});
    const Vec3 at = UiLayout::WorldPosition(b);
    EXPECT_NEAR(at.x, 610, 0.01f);
    EXPECT_NEAR(at.y, 1010, 0.01f);
    // B is anchored to Box's bottom-left corner. Box's centre is now at 540 + 70 = 610 and its
    // left edge at 410, so B needs 610 - 410 = 200; before Box moved it was 270.
    EXPECT_NEAR(b.rect()->anchoredPosition.x, 610 - 540 - 70 + 200, 0.01f);

    Transform& bare = world->CreateObject("Bare", &world->Find("Canvas/Box")->transform())->transform();
    UiLayout::SetWorldPosition(bare, {300, 400, 0});
    ASSERT_TRUE(bare.isRect());
    EXPECT_NEAR(UiLayout::WorldPosition(bare).x, 300, 0.01f);
    EXPECT_NEAR(UiLayout::WorldPosition(bare).y, 400, 0.01f);
}

TEST_F(UiLayoutTest, SetSizeGivesTheSizeWhateverTheAnchors) {
    for (const auto& c : kRectCases) {
        SCOPED_TRACE(c.name);
        Transform& t = Build(c);
        UiLayout::SetSize(t, {64, 32});
        RectF r = UiLayout::ScreenRect(t);
        // The scale includes the element's own and its parent's: 0.5 for the child of the halved
        // box, giving 32x16, and 2 for the last case, giving 128x64. Scaled() is uniform, so x
        // serves for both sides.
        float s = UiLayout::PlacementOf(t).scale.x;
        EXPECT_NEAR(r.w, 64 * s, 0.01f);
        EXPECT_NEAR(r.h, 32 * s, 0.01f);
    }
}

// An element with a rectangle is placed by its anchors and anchoredPosition, so the local position
// must have no say in it.
TEST_F(UiLayoutTest, LocalPositionDoesNotMoveUiElements) {
    Transform& t = Build(kRectCases[1]);
    t.SetLocalPosition({500, 500, 0});
    ExpectRectNear(UiLayout::ScreenRect(t), kRectCases[1].expected);
}

}  // namespace
}  // namespace eng
