/*
 * Drives the horizontal group, the scroll list and the path finder through a live world with
 * simulated input, and compares the outcome with rectangles, scroll positions and objects worked
 * out by hand. The list tests share one fixture: Build has to come first, because it sets the list
 * pointer the other helper reads, and ExpectCellsMatchRows then compares the live cells with the
 * current scroll position. Fingers and the wheel act when Frame runs, while ScrollBy, ScrollTo and
 * SetItemCount are checked straight after the call. The finder tests ask, change the tree and ask
 * again, so an answer kept too long shows.
 */
#include <algorithm>
#include <functional>
#include <set>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiFinder.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng {
namespace {

// One setting of the group and where A, B and C must land, in that order. The rectangles measure y
// from the top of the screen down, and expected needs three entries because the test indexes it by
// child.
struct RowCase {
    const char* alignment;
    bool expand;
    std::vector<RectF> expected;
};

// The group is 1000x200 at (40, 860); inside the padding [10, 20, 30, 40] it spans x 50..1020,
// y 890..1020. Children are 100x50, 200x60 and 50x40, 15 apart; an inactive one takes no room.
const RowCase kRows[] = {
    {"UpperLeft", false, {{50, 890, 100, 50}, {165, 890, 200, 60}, {380, 890, 50, 40}}},
    {"MiddleCenter", false, {{345, 930, 100, 50}, {460, 925, 200, 60}, {675, 935, 50, 40}}},
    {"LowerRight", false, {{640, 970, 100, 50}, {755, 960, 200, 60}, {970, 980, 50, 40}}},
    {"UpperLeft", true, {{50, 890, 313.333f, 130}, {378.333f, 890, 313.333f, 130}, {706.667f, 890, 313.333f, 130}}},
};

// MiddleCenter, worked through: the children and gaps take 100 + 200 + 50 + 2 * 15 = 380 of the
// 970 inside, so half of the other 590 goes in front and A starts at 50 + 295 = 345. A is 50 high
// in 130, which leaves 40 above it: y 930. Expanded, each child gets (970 - 30) / 3 = 313.333 of
// the width and the full height of 130.
TEST_F(UiFixture, HorizontalLayoutGroupLinesUpActiveChildren) {
    for (const auto& c : kRows) {
        SCOPED_TRACE(std::string(c.alignment) + (c.expand ? " expanded" : ""));
        // Stands between A and B and is far wider than either, so a group that gave it room would
        // push B and C well out of place.
        json off = Element("Off", At(.5f, .5f, 500, 500));
        off["active"] = false;
        // Its anchors and pivot are off centre on purpose: the expected rectangles hold only if
        // the group places the child by its edges whatever these say.
        json pivoted = Element("B", At(.3f, .8f, 200, 60));
        pivoted["transform"]["rect"]["pivot"] = {0.2, 0.9};
        GameObject* page = Make(CanvasOf({Element(
            "Row", At(.5f, .5f, 1000, 200),
            {{{"type", "HorizontalLayoutGroup"}, {"spacing", 15}, {"padding", {10, 20, 30, 40}},
              {"childAlignment", c.alignment}, {"childForceExpand", c.expand}}},
            {Element("A", At(0, 0, 100, 50)), off, pivoted, Element("C", At(1, 1, 50, 40))})}));
        Frame();
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i)
            ExpectRectNear(UiLayout::ScreenRect(*page->transform().Find(std::string("Row/") + names[i])), c.expected[i]);
        world->Destroy(page);
        Frame();
    }
}

class ScrollListTest : public UiFixture {
protected:
    // Null until Build has run; it belongs to the world, and the tests only look at it.
    ScrollList* list = nullptr;
    // Counts the cells made over the whole test, not the live ones, so it stays low only while
    // cells are reused.
    int created = 0;

    // A 600 tall viewport with its top at y 1260 (bottom-left origin); rows 100 tall, 20 apart.
    void Build(int items) {
        // The label sits on the cell's root, where onUpdateCell writes it and the row check reads
        // it. Buy is there for the touch and finder tests.
        json cell = Element("Cell", At(.5f, .5f, 100, 100), {PlainImage(), {{"type", "Label"}}},
                            {Element("Buy", At(.5f, .5f, 80, 80), {PlainImage(), {{"type", "Button"}}})});
        // The viewport's own image is fully transparent, so the brightness check in the drawing
        // test sees cells and not the list's background.
        Make(CanvasOf({Element("Scroll View", At(.5f, .5f, 800, 600),
                               {PlainImage("#00000000"),
                                {{"type", "ScrollList"}, {"itemHeight", 100}, {"spacing", 20}, {"cellTemplate", cell}}})}));
        list = world->Find("Canvas/Scroll View")->GetComponent<ScrollList>();
        // Both callbacks must be set before SetItemCount: the cells are expected to be there once
        // it returns, and cells made earlier would be neither counted nor labelled.
        list->onCreateCell = [this](GameObject&) { ++created; };
        list->onUpdateCell = [](GameObject& cell, int item) {
            cell.GetComponent<Label>()->text = std::to_string(item);
        };
        list->SetItemCount(items);
    }

    // Every row inside the viewport has a live cell showing it at its place; no other row has one.
    void ExpectCellsMatchRows() {
        float top = 1260 + list->scrollPosition();  // where item 0's top is
        for (int i = 0; i < list->itemCount(); ++i) {
            float rowTop = top - static_cast<float>(i) * 120, rowBottom = rowTop - 100;
            // The comparisons are strict, so a row that merely touches an edge needs no cell. At
            // scroll 0 item 4 spans 780 down to 680 and is in, while item 5 has its top exactly at
            // 660 and is out. At scroll 60 item 0 spans 1320 down to 1220 and is still in.
            bool visible = rowBottom < 1260 && rowTop > 660;
            GameObject* cell = list->CellForItem(i);
            ASSERT_EQ(cell != nullptr, visible) << "item " << i << " at scroll " << list->scrollPosition();
            if (!cell) continue;
            EXPECT_EQ(cell->GetComponent<Label>()->text, std::to_string(i));
            EXPECT_NEAR(UiLayout::WorldCorners(cell->transform())[1].y, rowTop, 0.01f);
        }
    }
};

TEST_F(ScrollListTest, ABoundedPoolOfCellsCoversALongScroll) {
    Build(1000);
    ExpectCellsMatchRows();
    while (list->scrollPosition() < list->maxScrollPosition()) {
        // 37 shares no factor with the row step of 120, so rows cross the two edges at many
        // different offsets instead of a few repeating ones.
        list->ScrollBy(37);
        Frame();
        ASSERT_LE(list->cellCount(), list->maxCells());
        ExpectCellsMatchRows();
        // A failed ASSERT inside the helper returns from the helper only. Without this the loop
        // would go on and repeat the failure for thousands of steps.
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(list->maxCells(), 7u);  // 600 / 120 rows, plus two
    EXPECT_LE(created, 7);
    EXPECT_NE(list->CellForItem(999), nullptr);

    // Item 500 starts 500 * 120 = 60000 down the content, and scrolling there brings its top to
    // the viewport's top at 1260.
    list->ScrollTo(500);
    ExpectCellsMatchRows();
    EXPECT_NEAR(UiLayout::WorldCorners(list->CellForItem(500)->transform())[1].y, 1260, 0.01f);

    // Three rows take 3 * 120 - 20 = 340 of the 600, so the position left over from item 500 has
    // to fall back to 0 or the viewport would be empty.
    list->SetItemCount(3);  // shorter than the viewport: nothing to scroll
    EXPECT_EQ(list->scrollPosition(), 0);
    ExpectCellsMatchRows();
}

TEST_F(ScrollListTest, AStillListLeavesTheLayoutAsItIsAndPutsBackAMovedCell) {
    Build(50);
    list->ScrollBy(130);
    Frame();
    const uint64_t still = world->layoutVersion();
    // Update is called directly instead of through Frame, so nothing but the list's own work can
    // raise the version.
    list->Update();
    EXPECT_EQ(world->layoutVersion(), still) << "nothing moved, so layout readers keep what they know";

    // The scroll position is the same as before, so the list can only notice this by looking at
    // where the cell really is.
    list->CellForItem(2)->transform().rect()->anchoredPosition.y += 50;  // moved by someone else
    list->Update();
    ExpectCellsMatchRows();
    list->ScrollBy(-70);
    ExpectCellsMatchRows();
}

TEST_F(ScrollListTest, AFingerDragsTheListWhichThenCoastsToAStop) {
    Build(1000);
    input.Down(0, {540, 800});
    Frame();
    for (int i = 1; i <= 5; ++i) {
        // Input has y growing upwards: five moves of 40 up carry the content up with the finger,
        // 200 in all.
        input.Move(0, {540, 800 + 40.0f * i});
        Frame();
    }
    EXPECT_FLOAT_EQ(list->scrollPosition(), 200);
    input.Up(0);
    Frame();
    float released = list->scrollPosition();
    EXPECT_GT(released, 200) << "it keeps going after the finger lifts";
    // The limit of 300 frames turns a list that never settles into a failed check instead of a
    // test that hangs.
    for (int i = 0; i < 300 && list->velocity() != 0; ++i) Frame();
    EXPECT_EQ(list->velocity(), 0);
    float rest = list->scrollPosition();
    Frame();
    EXPECT_EQ(list->scrollPosition(), rest);
    ExpectCellsMatchRows();

    input.Down(0, {540, 1500});  // above the viewport: not a drag
    Frame();
    input.Move(0, {540, 1700});
    Frame();
    EXPECT_EQ(list->scrollPosition(), rest);
}

// In the game the input hands out one pick per finger and frame; the list grabs through it as the
// buttons on its cells press through it.
TEST_F(ScrollListTest, AFingerGrabsTheListThroughTheFramesSharedPick) {
    UiHitTest(*world).Install(input);
    Build(1000);
    input.Down(0, {540, 800});
    Frame();
    input.Move(0, {540, 840});
    Frame();
    EXPECT_FLOAT_EQ(list->scrollPosition(), 40);
    input.Up(0);
    Frame();

    input.Down(0, {540, 1500});  // above the viewport: not a drag
    Frame();
    input.Move(0, {540, 1540});
    Frame();
    EXPECT_FALSE(list->dragging());
}

TEST_F(ScrollListTest, TheWheelScrollsTheListUnderThePointerOnly) {
    Build(1000);
    input.Hover({540, 900});
    // One wheel step moves this list by 120, as much as a row with its spacing. Two steps down
    // give 240, and one step up leaves 120.
    input.Wheel(-2);  // towards the user: down the list
    Frame();
    EXPECT_FLOAT_EQ(list->scrollPosition(), 240);
    input.Wheel(1);
    Frame();
    EXPECT_FLOAT_EQ(list->scrollPosition(), 120);
    input.Hover({540, 1500});  // outside the viewport
    input.Wheel(-3);
    Frame();
    EXPECT_FLOAT_EQ(list->scrollPosition(), 120);
    ExpectCellsMatchRows();
}

// A still list sits out the frames; the wheel, a finger or a new count still move it at once.
TEST_F(ScrollListTest, AListAtRestWakesForTheWheelAndAFinger) {
    Build(1000);
    for (int i = 0; i < 3; ++i) Frame();
    input.Hover({540, 900});
    input.Wheel(-1);
    Frame();
    EXPECT_FLOAT_EQ(list->scrollPosition(), 120);
    for (int i = 0; i < 3; ++i) Frame();
    input.Down(0, {540, 800});
    Frame();
    // 60 up from where the finger went down adds to the 120 the wheel left, giving 180.
    input.Move(0, {540, 860});
    Frame();
    EXPECT_FLOAT_EQ(list->scrollPosition(), 180);
    input.Up(0);
    for (int i = 0; i < 300 && list->velocity() != 0; ++i) Frame();
    Frame();
    // Two rows take 220 and fit the viewport, so the position returns to 0. The wheel further down
    // then ends at exactly 240 only if neither the old position nor leftover speed outlived the
    // change of count.
    list->SetItemCount(2);
    ExpectCellsMatchRows();
    list->SetItemCount(1000);
    for (int i = 0; i < 3; ++i) Frame();
    input.Wheel(-2);
    Frame();
    EXPECT_FLOAT_EQ(list->scrollPosition(), 240);
    ExpectCellsMatchRows();
}

TEST_F(ScrollListTest, OnlyCellsOverlappingTheViewportAreDrawn) {
    Build(1000);
    list->ScrollBy(60);  // item 0 half out at the top
    RecordingRenderer renderer;
    UiRenderer::Draw(*world, renderer);
    for (const auto& call : renderer.calls) {
        float bottom = call.rect.y + call.rect.h;
        EXPECT_TRUE(bottom > 660 && call.rect.y < 1260) << call.rect;  // the viewport, drawing coordinates
    }
}

// Item 0 scrolled half out over the top edge: only its inside half is drawn, and only that half
// takes touches.
TEST_F(ScrollListTest, CellsAreCutToTheViewportForDrawingAndTouches) {
    Build(1000);
    list->ScrollBy(60);
    log::SetQuiet(true);
    auto renderer = SdlRenderer::CreateSoftware({});
    log::SetQuiet(false);
    renderer->Begin(Color::Black());
    UiRenderer::Draw(*world, *renderer);
    // Qualified because plain Frame would name the fixture's method here. The threshold tells the
    // bright cells from the black background.
    const RectF drawn = eng::Frame(*renderer).Bounds([](Color c) { return c.r > 128; });
    renderer->End();
    // Item 0 reaches from above the viewport down past its top edge, and item 5, which spans 720
    // to 620 from the bottom, crosses its lower edge at 660. Uncut, the bounds would stick out at
    // both ends.
    ExpectRectNear(drawn, {140, 660, 800, 600});  // the whole viewport, none of it above

    UiHitTest hits(*world);
    // Item 0 spans 1320 to 1220 at this scroll, so its button covers 1310 to 1230. Both points are
    // on the button, and only the viewport's edge at 1260 tells them apart.
    EXPECT_EQ(hits.Pick({540, 1250}), &list->CellForItem(0)->transform().Find("Buy")->gameObject());
    EXPECT_EQ(hits.Pick({540, 1290}), nullptr) << "the button's half above the viewport";
    // Starts a new frame, so the pair of points is walked afresh and not answered from the two
    // picks above.
    Frame();
    const Vec2 points[] = {{540, 1290}, {540, 1250}};
    GameObject* found[2];
    hits.Pick(points, found);
    EXPECT_EQ(found[0], nullptr) << "in one walk, the point outside the viewport";
    EXPECT_EQ(found[1], &list->CellForItem(0)->transform().Find("Buy")->gameObject());
}

struct DragCase {
    const char* name;
    float out, back;  // how far up the finger moves, then where it lifts (from where it went down)
    int clicks;
};

// A finger pressed on a cell's button moves with the list as it scrolls, so it comes up on the
// same button: only a finger that stayed (nearly) put clicks it.
TEST_F(ScrollListTest, AFingerThatScrollsTheListClicksNoCell) {
    // The last case lifts exactly where it went down, so the distance at release can't decide it:
    // the farthest the finger got has to count.
    const DragCase cases[] = {
        {"a tap", 0, 0, 1},
        {"a tap that trembles", 6, 6, 1},
        {"a drag", 60, 60, 0},
        {"a drag that comes back", 60, 0, 0},
    };
    Build(1000);
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case the same start. Item 2's top is then at 1260 + 120 - 240 = 1140, so its
        // button keeps well inside the viewport through a move of 60.
        list->ScrollTo(1);
        auto* buy = list->CellForItem(2)->transform().Find("Buy")->gameObject().GetComponent<Button>();
        int clicks = 0;
        buy->AddListener([&] { ++clicks; });
        const Vec2 at = UiLayout::ScreenCenter(buy->transform());
        input.Down(0, at);
        Frame();
        input.Move(0, at + Vec2{0, c.out});
        Frame();
        input.Move(0, at + Vec2{0, c.back});
        Frame();
        input.Up(0);
        Frame();
        EXPECT_EQ(clicks, c.clicks);
        // The listener refers to this round's counter, and the next round may meet the same button
        // again.
        buy->RemoveAllListeners();
    }
}

struct FindCase {
    const char* path;
    const char* expectedParentPath;  // the match's path from its root, nullptr: none
};

// Whole names have to match, so "uy" finds nothing, and a leading slash changes nothing. "#3"
// after a scroll list means the cell showing item 3; it gives nothing for an item without a cell
// or an element that is no list. Where several elements match, the one on the higher canvas wins,
// which is why "Shop/Buy" lands in Popup.
const FindCase kFinds[] = {
    {"Shop/Buy", "Popup/Shop/Buy"},
    {"Main/Shop/Buy", "Main/Shop/Buy"},
    {"/Buy", "Popup/Shop/Buy"},
    {"uy", nullptr},
    {"Hidden", nullptr},
    {"Scroll View#3/Buy", "Main/Scroll View/Cell/Buy"},
    {"Main/Scroll View#3", "Main/Scroll View/Cell"},
    {"Scroll View#999/Buy", nullptr},
    {"Shop#1", nullptr},
};

// The root's name is left out, because the loop stops at the ancestor that has no parent: the Buy
// on the Over canvas gives "Popup/Shop/Buy".
std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t && t->parent(); t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

TEST_F(ScrollListTest, PathSuffixesFindTheTopmostElementAndScrollCells) {
    Build(10);
    json shop = Element("Shop", At(.5f, .9f, 400, 200), {PlainImage()}, {Element("Buy", At(.5f, .5f, 100, 100))});
    json hidden = Element("Hidden", At(.5f, .5f, 10, 10));
    hidden["active"] = false;
    Transform& canvas = world->Find("Canvas")->transform();
    // The same shop goes under Main and, further down, under Popup in a canvas of order 2, so a
    // short suffix has two matches and a longer one picks out the lower.
    world->Instantiate(Element("Main", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                               json::array(), {shop, hidden}),
                       &canvas);
    world->Find("Canvas/Scroll View")->transform().SetParent(&world->Find("Canvas/Main")->transform(), false);
    Make(CanvasOf({Element("Popup", At(.5f, .5f, 1080, 1920), json::array(), {shop})}, 2, "Over"));
    Frame();
    for (const auto& c : kFinds) {
        SCOPED_TRACE(c.path);
        GameObject* found = UiFinder::FindByPathSuffix(*world, c.path);
        if (!c.expectedParentPath) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(PathOf(*found), c.expectedParentPath);
    }
    GameObject* cell = UiFinder::FindByPathSuffix(*world, "Scroll View#3");
    EXPECT_EQ(cell, list->CellForItem(3));
    EXPECT_EQ(cell->GetComponent<Label>()->text, "3");
}

// The finder keeps what it walked between changes: each change below must show in the next answer.
TEST_F(ScrollListTest, PathSuffixesFollowChangesOfTheTree) {
    Build(10);
    Make(CanvasOf({Element("Popup", At(.5f, .5f, 1080, 1920), json::array(), {Element("Shop", At(.5f, .5f, 10, 10))})}, 2, "Over"));
    Frame();
    GameObject* over = UiFinder::FindByPathSuffix(*world, "Shop");
    ASSERT_NE(over, nullptr);
    GameObject* renamed = &list->CellForItem(0)->transform().Find("Buy")->gameObject();
    Canvas* popup = world->Find("Over")->GetComponent<Canvas>();
    // Lowering the popup's canvas changes no answer while its Shop is the only one. Once the
    // cell's button takes the name too, the canvas order decides between them, and deactivating
    // the button leaves the popup's again.
    popup->sortingOrder = -1;
    EXPECT_EQ(UiFinder::FindByPathSuffix(*world, "Shop"), over);
    renamed->SetName("Shop");  // now on top of the popup's
    EXPECT_EQ(UiFinder::FindByPathSuffix(*world, "Shop"), renamed);
    popup->sortingOrder = 2;
    EXPECT_EQ(UiFinder::FindByPathSuffix(*world, "Shop"), over);
    popup->sortingOrder = -1;
    renamed->SetActive(false);
    EXPECT_EQ(UiFinder::FindByPathSuffix(*world, "Shop"), over);
    // Scrolled on, item 7 gets a cell that another item had.
    EXPECT_EQ(UiFinder::FindByPathSuffix(*world, "Scroll View#7"), nullptr);
    // At scroll 0 only items 0 to 4 have cells, so item 7 had none to find until now.
    list->ScrollTo(5);
    GameObject* cell = UiFinder::FindByPathSuffix(*world, "Scroll View#7");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell, list->CellForItem(7));
}

// What the finder walked is kept per canvas; each change below must show in the next answer.
struct FinderChangeCase {
    const char* name;
    const char* path;
    std::function<GameObject*(World&)> change;  // returns what the path finds afterwards, nullptr: nothing
};

json Spot(std::string name) { return Element(std::move(name), At(.5f, .5f, 10, 10)); }

// Index 1 is the later sibling, drawn on top, and so the one a path ending in Shop finds while
// nothing lies above it.
GameObject* ShopAt(World& w, size_t i) { return &w.Find("Low/Page")->transform().GetChild(i)->gameObject(); }

GameObject* Nothing() { return nullptr; }

// Low (order 0) holds Page with two elements named Shop; High (order 2) holds Popup with an
// inactive Spare.
const FinderChangeCase kFinderChanges[] = {
    {"a match comes on a higher canvas", "Shop",
     [](World& w) { return w.Instantiate(Spot("Shop"), &w.Find("High/Popup")->transform()); }},
    {"a later sibling of the same name comes", "Page/Shop",
     [](World& w) { return w.Instantiate(Spot("Shop"), &w.Find("Low/Page")->transform()); }},
    {"the match goes before its namesake", "Shop",
     [](World& w) {
         // Taken before the swap: once the other Shop moves to the front, this one is last and
         // becomes the match.
         GameObject* first = ShopAt(w, 0);
         ShopAt(w, 1)->transform().SetAsFirstSibling();
         return first;
     }},
    {"the matches are destroyed", "Shop", [](World& w) { w.Destroy(w.Find("Low/Page")); return Nothing(); }},
    {"something comes beside the matches' page", "Page/Shop",
     [](World& w) {
         // Coin matches nothing, so the answer must stay the same although the canvas has changed.
         w.Instantiate(Spot("Coin"), &w.Find("Low")->transform());
         return ShopAt(w, 1);
     }},
    {"a match comes beside the page, after it", "Shop",
     [](World& w) { return w.Instantiate(Spot("Shop"), &w.Find("Low")->transform()); }},
    {"the page is replaced by one of the same make", "Page/Shop",
     [](World& w) {
         // The new page has the same names and shape as the old one, so a finder that compared
         // only those would hand out an element of the destroyed page.
         w.Destroy(w.Find("Low/Page"));
         GameObject* page = w.Instantiate(Element("Page", At(.5f, .5f, 100, 100), json::array(), {Spot("Shop"), Spot("Shop")}),
                                          &w.Find("Low")->transform());
         return &page->transform().GetChild(1)->gameObject();
     }},
    {"the matches move to a higher canvas", "Low/Page/Shop",
     [](World& w) {
         // The elements still exist, but their path now runs through High/Popup, so the old one
         // must find nothing.
         w.Find("Low/Page")->transform().SetParent(&w.Find("High/Popup")->transform(), false);
         return Nothing();
     }},
    {"an inactive element on a higher canvas is activated", "Spare",
     [](World& w) {
         w.Find("High/Popup/Spare")->SetActive(true);
         return w.Find("High/Popup/Spare");
     }},
    {"the matches' parent is renamed", "Page/Shop", [](World& w) { w.Find("Low/Page")->SetName("Sheet"); return Nothing(); }},
    {"the canvas is renamed", "Low/Page/Shop", [](World& w) { w.Find("Low")->SetName("Base"); return Nothing(); }},
    {"the canvas moves under another root", "Holder/Low/Page/Shop",
     [](World& w) {
         // The path goes on above the canvas, so a change outside the canvas's own subtree counts
         // as well.
         w.Find("Low")->transform().SetParent(&w.CreateObject("Holder")->transform(), false);
         return &w.Find("Holder/Low/Page")->transform().GetChild(1)->gameObject();
     }},
    {"the canvas is destroyed", "Page/Shop", [](World& w) { w.Destroy(w.Find("Low")); return Nothing(); }},
};

TEST_F(UiFixture, PathSuffixesFollowEveryChangeBelowOrAboveACanvas) {
    for (const auto& c : kFinderChanges) {
        SCOPED_TRACE(c.name);
        world = std::make_unique<World>(registry);
        Make(CanvasOf({Element("Page", At(.5f, .5f, 100, 100), json::array(), {Spot("Shop"), Spot("Shop")})}, 0, "Low"));
        json spare = Spot("Spare");
        spare["active"] = false;
        Make(CanvasOf({Element("Popup", At(.5f, .5f, 100, 100), json::array(), {spare})}, 2, "High"));
        // The answer is dropped; the call is there so that the finder has something kept before
        // the change.
        UiFinder::FindByPathSuffix(*world, c.path);
        GameObject* expected = c.change(*world);
        Frame();
        EXPECT_EQ(UiFinder::FindByPathSuffix(*world, c.path), expected);
    }
}

}  // namespace
}  // namespace eng
