/*
 * Feeds simulated fingers to buttons and sliders and checks clicks, tints and values, then checks
 * that hit tests and the list of canvases keep up with a changing tree. Much of it is table
 * driven: a case builds a page, lets the code under test settle or keep an answer, applies one
 * change and compares. Where a check follows the change directly, the answer must be right within
 * the same frame; where Frame comes between, it may take until then. The longest test changes a
 * tree at random and compares counts and picks with a plain walk that keeps nothing.
 */
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiTree.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng {
namespace {

// The middle of the 1080x1920 screen. The button below is 300x120 around it, x 390 to 690 and y
// 900 to 1020, so kAway is well clear of it.
constexpr Vec2 kCentre{540, 960};
constexpr Vec2 kAway{100, 100};

// Keys in extra are added to the Button component or replace its own. Icon covers the middle
// 60x60, so a tap at kCentre lands on the child's graphic and still has to count for the button.
json ButtonElement(json extra = json::object()) {
    json button = {{"type", "Button"}};
    button.update(extra);
    return Element("Buy", At(.5f, .5f, 300, 120), {PlainImage(), button},
                   {Element("Icon", At(.5f, .5f, 60, 60), {PlainImage()})});
}

// Larger than the button on every side, so no part of it can be hit past the cover. Being half
// transparent does not let touches through.
json Cover() { return Element("Cover", At(.5f, .5f, 400, 200), {PlainImage("#00000080")}); }

struct ClickCase {
    const char* name;
    json page;  // canvas children
    Vec2 down, up;
    int clicks;
};

// The first case goes down on Icon and comes up at (640, 1000), on the button but off Icon: the
// two ends may hit different graphics as long as both belong to the button. The two cover cases
// differ only in sibling order, which decides what is on top.
const ClickCase kClicks[] = {
    {"down and up on it", {ButtonElement()}, kCentre, kCentre + Vec2{100, 40}, 1},
    {"down and up on its child graphic", {ButtonElement()}, kCentre, kCentre, 1},
    {"released elsewhere", {ButtonElement()}, kCentre, kAway, 0},
    {"pressed elsewhere, released on it", {ButtonElement()}, kAway, kCentre, 0},
    {"not interactable", {ButtonElement({{"interactable", false}})}, kCentre, kCentre, 0},
    {"covered by a later sibling", {ButtonElement(), Cover()}, kCentre, kCentre, 0},
    {"an earlier sibling lies below it", {Cover(), ButtonElement()}, kCentre, kCentre, 1},
    {"locked by a canvas group",
     {Element("Page", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
              {{{"type", "CanvasGroup"}, {"interactable", false}}}, {ButtonElement()})},
     kCentre, kCentre, 0},
};

TEST_F(UiFixture, ButtonClicksOnlyWhenDownAndUpLandOnItAsTheTopmostHit) {
    for (const auto& c : kClicks)
        for (bool rested : {false, true}) {  // a button left still takes the first touch as well
            SCOPED_TRACE(std::string(c.name) + (rested ? ", after still frames" : ""));
            GameObject* page = Make(CanvasOf(c.page));
            int clicks = 0;
            page->GetComponentInChildren<Button>()->AddListener([&] { ++clicks; });
            // Two frames without input let the button come to rest before the touch, so that a
            // button which skips idle frames is covered too.
            if (rested) {
                Frame();
                Frame();
            }
            Tap(c.down, c.up);
            EXPECT_EQ(clicks, c.clicks);
            world->Destroy(page);
            Frame();
        }
}

// A finger held elsewhere lets a still button rest; the next finger to come down still clicks it,
// and it keeps the pressed tint while that finger is held.
TEST_F(UiFixture, AButtonRestingBesideAHeldFingerTakesTheNextFinger) {
    GameObject* page = Make(CanvasOf({ButtonElement()}));
    auto* button = page->GetComponentInChildren<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    input.Down(1, kAway);
    for (int i = 0; i < 3; ++i) Frame();
    input.Move(1, kAway + Vec2{10, 10});
    Frame();
    input.Down(0, kCentre);
    Frame();
    EXPECT_TRUE(button->pressed());
    // The other finger moves while the button is held; neither that nor the still frames after it
    // may end the press.
    input.Move(1, kAway);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(button->pressed());
    input.Up(0);
    Frame();
    EXPECT_EQ(clicks, 1);
    // This finger never went down on the button, so lifting it must not add a click.
    input.Up(1);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, ButtonListenersCanBeRemovedAndAnInactiveButtonIgnoresTaps) {
    GameObject* page = Make(CanvasOf({ButtonElement()}));
    auto* button = page->GetComponentInChildren<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    // Placed between the two counting listeners, so a count of 2 proves that the one after the
    // failure ran as well.
    button->AddListener([&] { throw std::runtime_error("listener failed"); });
    button->AddListener([&] { ++clicks; });
    // Must exist before the tap, as the failure is logged while the click is handed out.
    log::Capture capture;
    log::SetQuiet(true);
    Tap(kCentre);
    log::SetQuiet(false);
    EXPECT_EQ(clicks, 2) << "a failing listener does not stop the others";
    EXPECT_TRUE(capture.Contains("listener failed"));

    button->RemoveAllListeners();
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);

    button->AddListener([&] { ++clicks; });
    button->gameObject().SetActive(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiFixture, ButtonTintsItsTargetGraphicByState) {
    // The target is named by its path below the button, so the tint goes to Icon and not to the
    // button's own image.
    GameObject* page = Make(CanvasOf({ButtonElement({{"targetGraphic", "Icon"}, {"pressedColor", "#808080"}})}));
    auto* button = page->GetComponentInChildren<Button>();
    Graphic* icon = world->Find("Canvas/Buy/Icon")->GetComponent<Graphic>();
    ASSERT_EQ(button->targetGraphic(), icon);

    input.Down(0, kCentre);
    Frame();
    EXPECT_EQ(icon->tint(), Color::Hex("#808080"));
    input.Up(0);
    Frame();
    EXPECT_EQ(icon->tint(), Color::White());

    // The three channels of this green differ, so they can only come out equal if the disabled
    // state greys the colour.
    icon->SetColor(Color::Hex("#4CAF50"));
    button->SetInteractable(false);
    Frame();
    Color c = icon->DrawColor(1);
    EXPECT_TRUE(c.r == c.g && c.g == c.b) << "a disabled button is grey";
}

// A button with no finger on the screen keeps the tint it gave until its state changes: each
// change here must reach the graphic in the next frame without a touch.
struct TintCase {
    // A button at rest, one change, and what its target graphic must show a frame later. The
    // target is read after the change, since a case may swap it.
    const char* name;
    std::function<void(World&, Button&)> change;
    bool greyed;
    const char* tint;
    std::function<void(CanvasGroup& page)> before = nullptr;  // set up ahead of the still frames
};

const TintCase kTints[] = {
    {"made not interactable", [](World&, Button& b) { b.SetInteractable(false); }, true, "#C8C8C8"},
    {"locked by its group", [](World& w, Button&) { w.Find("Canvas/Page")->GetComponent<CanvasGroup>()->SetInteractable(false); },
     true, "#C8C8C8"},
    {"a locking group switched off",
     [](World& w, Button&) {
         // Locked and released before a frame has passed, so a button that took note of the lock
         // alone would end up grey.
         auto* group = w.Find("Canvas/Page")->GetComponent<CanvasGroup>();
         group->SetInteractable(false);
         group->SetEnabled(false);
     },
     false, "#FFFFFF"},
    {"its colours changed", [](World&, Button& b) { b.SetColors(Color::Hex("#FF0000"), Color::White(), Color::White()); }, false, "#FF0000"},
    {"given another target", [](World& w, Button& b) { b.SetTargetGraphic(w.Find("Canvas/Page/Buy/Icon")->GetComponent<Graphic>()); },
     false, "#FFFFFF"},
    {"moved under a locked group", [](World& w, Button& b) { b.transform().SetParent(&w.Find("Canvas/Locked")->transform(), false); },
     true, "#C8C8C8"},
    {"a locked group added above it",
     [](World& w, Button&) {
         // The group is loaded while it belongs to nothing, so it arrives already locked. Its
         // arrival is the only change there is to notice.
         auto group = std::make_unique<CanvasGroup>();
         group->Load({{"interactable", false}});
         w.Find("Canvas")->AddComponent(std::move(group));
     },
     true, "#C8C8C8"},
    {"its locking group switched off", [](World& w, Button&) { w.Find("Canvas/Page")->GetComponent<CanvasGroup>()->SetEnabled(false); },
     false, "#FFFFFF", [](CanvasGroup& page) { page.SetInteractable(false); }},
    {"its switched-off locking group switched on", [](World& w, Button&) { w.Find("Canvas/Page")->GetComponent<CanvasGroup>()->SetEnabled(true); },
     true, "#C8C8C8",
     [](CanvasGroup& page) {
         // Locked but switched off, so it has no effect during the still frames; switching it on
         // is then enough to lock the button.
         page.SetInteractable(false);
         page.SetEnabled(false);
     }},
};

TEST_F(UiFixture, AStillButtonsTintFollowsEveryChangeOfItsState) {
    const json full = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    for (const auto& c : kTints) {
        SCOPED_TRACE(c.name);
        GameObject* page = Make(CanvasOf({Element("Page", full, {{{"type", "CanvasGroup"}}}, {ButtonElement()}),
                                           Element("Locked", full, {{{"type", "CanvasGroup"}, {"interactable", false}}})}));
        auto* button = world->Find("Canvas/Page/Buy")->GetComponent<Button>();
        Graphic* icon = world->Find("Canvas/Page/Buy/Icon")->GetComponent<Graphic>();
        // Neither this colour nor the greying is what a case expects, so the case with a new
        // target passes only if the button really tints it.
        icon->SetTint(Color::Hex("#123456"), true);  // a target it has not tinted yet
        if (c.before) c.before(*world->Find("Canvas/Page")->GetComponent<CanvasGroup>());
        // The button gives its tint in these frames and goes still. Without them the change would
        // be covered by the first tint.
        Frame();
        Frame();
        c.change(*world, *button);
        Frame();
        Graphic* target = button->targetGraphic();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->greyed(), c.greyed);
        EXPECT_EQ(target->tint(), Color::Hex(c.tint));
        world->Destroy(page);
        Frame();
    }
}

TEST_F(UiFixture, ButtonReportsAMissingTargetGraphic) {
    // The report comes while the page is being built, so the capture has to be listening before
    // Make, and it is checked without running a frame.
    log::Capture capture;
    log::SetQuiet(true);
    Make(CanvasOf({ButtonElement({{"targetGraphic", "Nope"}})}));
    log::SetQuiet(false);
    EXPECT_TRUE(capture.Contains("Button 'Buy': targetGraphic 'Nope'"));
}

// No frame runs between the steps: IsInteractable has to be right directly after each change of
// the groups or of the tree above the button.
TEST_F(UiFixture, AButtonFollowsTheGroupsAboveItAsTheyComeAndGo) {
    const json full = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    Make(CanvasOf({Element("Page", full, json::array(), {ButtonElement()}),
                   Element("Locked", full, {{{"type", "CanvasGroup"}, {"interactable", false}}})}));
    auto* button = world->Find("Canvas/Page/Buy")->GetComponent<Button>();
    ASSERT_TRUE(button->IsInteractable());
    auto* group = static_cast<CanvasGroup*>(world->Find("Canvas/Page")->AddComponent(registry.Create("CanvasGroup")));
    group->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable()) << "a group added above it";
    // The group no longer counts from the moment it is destroyed, not only from the end of the
    // frame.
    world->Destroy(group);
    EXPECT_TRUE(button->IsInteractable()) << "that group on its way out";
    button->transform().SetParent(&world->Find("Canvas/Locked")->transform(), false);
    EXPECT_FALSE(button->IsInteractable()) << "moved under a locked group";
    button->transform().SetParent(&world->Find("Canvas/Page")->transform(), false);
    ASSERT_TRUE(button->IsInteractable());
    // The button's own parent stays the same here. Page moves with the button in it, so an answer
    // that depended on the button's parent alone would be out of date.
    world->Find("Canvas/Page")->transform().SetParent(&world->Find("Canvas/Locked")->transform(), false);
    EXPECT_FALSE(button->IsInteractable()) << "the object above it moved under a locked group";
    auto* outer = static_cast<CanvasGroup*>(world->Find("Canvas")->AddComponent(registry.Create("CanvasGroup")));
    // Opens the one group that still locks the button, so that the next lock can only come from
    // the outer group two levels further up.
    world->Find("Canvas/Locked")->GetComponent<CanvasGroup>()->SetInteractable(true);
    ASSERT_TRUE(button->IsInteractable());
    outer->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable()) << "a group added at the top";
}

// A pick is kept for whoever asks next; each change here must reach the next pick at once, in the
// same frame, without waiting for the frame to end.
struct StaleCase {
    const char* name;
    std::function<void(World&)> change;
    const char* expected;  // at the centre after the change; nullptr: nothing takes it
};

// The tree holds Back, 600x600, with Under and Top of 100x100 on it, all centred, so taking Top
// away uncovers Under. Moving Back up by 200 leaves it spanning y 860 to 1460, still over the
// centre at 960, while its children now start at 1110 and miss it. Bare has no graphic at first,
// and Lid starts inactive.
const StaleCase kStale[] = {
    {"the top element moves away", [](World& w) { w.Find("Canvas/Back/Top")->transform().rect()->anchoredPosition = {400, 0}; },
     "Under"},
    {"the element holding it moves, taking both children along",
     [](World& w) { w.Find("Canvas/Back")->transform().rect()->anchoredPosition = {0, 200}; }, "Back"},
    {"the top element shrinks to nothing", [](World& w) { w.Find("Canvas/Back/Top")->transform().SetLocalScale({0, 0, 1}); },
     "Under"},
    {"the top element is deactivated", [](World& w) { w.Find("Canvas/Back/Top")->SetActive(false); }, "Under"},
    {"the top element's graphic is disabled",
     [](World& w) { w.Find("Canvas/Back/Top")->GetComponent<Graphic>()->SetEnabled(false); }, "Under"},
    {"the top element's graphic is destroyed",
     [](World& w) { w.Destroy(w.Find("Canvas/Back/Top")->GetComponent<Graphic>()); }, "Under"},
    {"the top element goes below its sibling", [](World& w) { w.Find("Canvas/Back/Top")->transform().SetAsFirstSibling(); },
     "Under"},
    {"the top element leaves the canvas", [](World& w) { w.Find("Canvas/Back/Top")->transform().SetParent(nullptr, false); },
     "Under"},
    {"a graphic is added to a child that had none",
     [](World& w) { w.Find("Canvas/Back/Top/Bare")->AddComponent(w.registry().Create("Image")); }, "Bare"},
    {"a new element comes on top", [](World& w) { w.Instantiate(Element("New", At(.5f, .5f, 50, 50), {PlainImage()}), &w.Find("Canvas")->transform()); },
     "New"},
    {"a canvas comes over it", [](World& w) { w.Instantiate(CanvasOf({Element("Over", At(.5f, .5f, 50, 50), {PlainImage()})}, 5, "Higher")); },
     "Over"},
    {"an inactive element on top is activated", [](World& w) { w.Find("Canvas/Back/Lid")->SetActive(true); }, "Lid"},
    {"a group that blocks no raycasts is added to the top element",
     [](World& w) {
         // By itself the plain field need only count from the next frame. Here it is set along
         // with the arrival of the group, and the pick that follows must already go through to
         // Under.
         auto* group = static_cast<CanvasGroup*>(w.Find("Canvas/Back/Top")->AddComponent(w.registry().Create("CanvasGroup")));
         group->blocksRaycasts = false;
     },
     "Under"},
    {"its canvas is deactivated", [](World& w) { w.Find("Canvas")->SetActive(false); }, nullptr},
    {"its canvas is disabled", [](World& w) { w.Find("Canvas")->GetComponent<Canvas>()->SetEnabled(false); }, nullptr},
};

TEST_F(UiFixture, AKeptPickFollowsEveryChangeOfTheTree) {
    for (const auto& c : kStale) {
        SCOPED_TRACE(c.name);
        // A world for each case, since the changes leave the tree in different shapes.
        world = std::make_unique<World>(registry);
        json lid = Element("Lid", At(.5f, .5f, 20, 20), {PlainImage()});
        lid["active"] = false;
        Make(CanvasOf({Element("Back", At(.5f, .5f, 600, 600), {PlainImage()},
                               {Element("Under", At(.5f, .5f, 100, 100), {PlainImage()}),
                                Element("Top", At(.5f, .5f, 100, 100), {PlainImage()},
                                        {Element("Bare", At(.5f, .5f, 50, 50))}),
                                lid})}));
        UiHitTest hits(*world);
        // Checks the starting point and also gives the hit test an answer to keep, which the
        // change must then make it drop.
        ASSERT_EQ(hits.Pick(kCentre), world->Find("Canvas/Back/Top"));
        c.change(*world);
        GameObject* hit = hits.Pick(kCentre);
        // Names are compared instead of pointers because some cases create the element they
        // expect; a missing hit becomes a word so that it compares and prints like the rest.
        EXPECT_EQ(hit ? hit->name() : "nothing", c.expected ? c.expected : "nothing");
    }
}

// The canvas list is kept between calls; each change must show in the next call.
struct CanvasListCase {
    const char* name;
    std::function<void(World&)> change;
    std::vector<std::string> expected;  // bottom first
};

Canvas* CanvasNamed(World& w, const char* path) { return w.Find(path)->GetComponent<Canvas>(); }

// The start is A and B, both order 0 under Root, and Top with order 5; Late is inactive and not
// listed. A higher order comes later, and equal orders follow the tree from first to last. With A
// at 9 the list becomes B, Top, A. A canvas inside another that is switched on has no entry of its
// own.
const CanvasListCase kCanvasLists[] = {
    {"a sortingOrder changes", [](World& w) { CanvasNamed(w, "Root/A")->sortingOrder = 9; }, {"B", "Top", "A"}},
    {"equal orders swap places in the tree", [](World& w) { w.Find("Root/B")->transform().SetAsFirstSibling(); },
     {"B", "A", "Top"}},
    {"a canvas is destroyed", [](World& w) { w.Destroy(CanvasNamed(w, "Root/A")); }, {"B", "Top"}},
    {"a canvas moves into another", [](World& w) { w.Find("Root/B")->transform().SetParent(&w.Find("Top")->transform(), false); },
     {"A", "Top"}},
    {"an inner canvas's outer one is disabled", [](World& w) {
         // Inside Top, B would drop out of the list. With Top switched off it counts by itself
         // again, next to A.
         w.Find("Root/B")->transform().SetParent(&w.Find("Top")->transform(), false);
         CanvasNamed(w, "Top")->SetEnabled(false);
     },
     {"A", "B"}},
    {"a root in the same order comes after the canvases a level down in an earlier root",
     [](World& w) { CanvasNamed(w, "Top")->sortingOrder = 0; }, {"A", "B", "Top"}},
    {"a canvas a level deeper under a later sibling comes after it", [](World& w) {
         // Holder becomes Root's last child, so A now follows B in the tree although it lies a
         // level deeper. Sorting by depth would put them the same way, so the case before this one
         // covers the other direction.
         w.Find("Root/A")->transform().SetParent(&w.CreateObject("Holder", &w.Find("Root")->transform())->transform(), false);
     },
     {"B", "A", "Top"}},
    {"a canvas moved in front of its new siblings", [](World& w) {
         // With all orders equal, only the position in the tree is left to decide: Top is last
         // after the move, and first after the step that follows.
         CanvasNamed(w, "Top")->sortingOrder = 0;
         w.Find("Top")->transform().SetParent(&w.Find("Root")->transform(), false);
         w.Find("Root/Top")->transform().SetAsFirstSibling();
     },
     {"Top", "A", "B"}},
    {"a canvas that never woke is activated", [](World& w) { w.Find("Root/Late")->SetActive(true); }, {"A", "B", "Late", "Top"}},
};

TEST_F(UiFixture, TheCanvasListFollowsEveryChange) {
    for (const auto& c : kCanvasLists) {
        SCOPED_TRACE(c.name);
        world = std::make_unique<World>(registry);
        // Inactive from the start, so activating it is the first time it counts.
        json late = CanvasOf(json::array(), 0, "Late");
        late["active"] = false;
        Make({{"name", "Root"}, {"children", {CanvasOf(json::array(), 0, "A"), CanvasOf(json::array(), 0, "B"), late}}});
        Make(CanvasOf(json::array(), 5, "Top"));
        auto names = [&] {
            std::vector<std::string> out;
            for (const Canvas* canvas : UiTree::Canvases(*world)) out.push_back(canvas->gameObject().name());
            return out;
        };
        // Besides checking the start, this call leaves a list to be kept, without which the change
        // would be met by a first walk.
        ASSERT_EQ(names(), (std::vector<std::string>{"A", "B", "Top"}));
        c.change(*world);
        EXPECT_EQ(names(), c.expected);
    }
}

// Plain fields (a graphic's raycastTarget, a group's blocksRaycasts) count from the next frame.
TEST_F(UiFixture, APlainFieldChangeReachesPicksFromTheNextFrame) {
    Make(CanvasOf({Element("Back", At(.5f, .5f, 600, 600), {PlainImage()}, {Element("Top", At(.5f, .5f, 100, 100), {PlainImage()})})}));
    UiHitTest hits(*world);
    ASSERT_EQ(hits.Pick(kCentre), world->Find("Canvas/Back/Top"));
    world->Find("Canvas/Back/Top")->GetComponent<Graphic>()->SetRaycastTarget(false);
    Frame();
    EXPECT_EQ(hits.Pick(kCentre), world->Find("Canvas/Back"));
}

struct PickCase {
    const char* name;
    // Measured from the bottom left, as fingers are.
    Vec2 point;
    const char* expected;  // nullptr: nothing takes it
};

// Low (order 0): Back fills the screen, Panel on it with a child Hole that takes no touches and a
// later sibling Badge; High (order 3) holds Popup at the bottom and a Ghost under a group that
// blocks no raycasts. High is built first so hierarchy order alone would get it wrong.
const PickCase kPicks[] = {
    {"the later sibling on top", {540, 960}, "Badge"},
    {"the parent where no child is", {400, 960}, "Panel"},
    {"through a graphic that takes no touches", {700, 960}, "Panel"},
    {"the higher canvas wins", {540, 200}, "Popup"},
    {"a group that blocks no raycasts is transparent", {540, 1700}, "Back"},
    {"outside every element", {540, 1919.5f}, "Back"},
    {"a bar turned upright, along its length", {540, 630}, "Tilted"},
    {"beside a bar turned upright, where it lay flat", {690, 480}, "Back"},
};

// 400x40 at (540, 480), turned a quarter round.
json Tilted() {
    json bar = Element("Tilted", At(.5f, .25f, 400, 40), {PlainImage()});
    // Turned upright it covers x 520 to 560 and y 280 to 680. So (540, 630) is on it, while (690,
    // 480), inside the flat shape's 340 to 740, is not: a test against the unturned rectangle gets
    // both wrong.
    bar["transform"]["rotation"] = {0, 0, 90};
    return bar;
}

TEST_F(UiFixture, HitTestTakesTheTopmostElementThatTakesTouches) {
    // Popup covers y 92 to 292 and Ghost 1628 to 1828, so the points at 200 and 1700 fall on them.
    // Hole, further down, covers x 650 to 750, around the point at 700.
    Make(CanvasOf({Element("Popup", At(.5f, 0.1f, 400, 200), {PlainImage()}),
                   Element("Ghosts", At(.5f, .5f, 1080, 1920), {{{"type", "CanvasGroup"}, {"blocksRaycasts", false}}},
                           {Element("Ghost", At(.5f, .9f, 400, 200), {PlainImage()})})},
                  3, "High"));
    Make(CanvasOf({Element("Back", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}, {PlainImage()},
                           {Element("Panel", At(.5f, .5f, 600, 300), {PlainImage()},
                                    {Element("Hole", {{"anchorMin", {.5f, .5f}}, {"anchorMax", {.5f, .5f}},
                                                      {"anchoredPosition", {160, 0}}, {"sizeDelta", {100, 100}}},
                                             {{{"type", "Image"}, {"raycastTarget", false}}}),
                                     Element("Badge", At(.5f, .5f, 100, 100), {PlainImage()})}),
                            Tilted()})},
                  0, "Low"));
    UiHitTest hits(*world);
    for (const auto& c : kPicks) {
        SCOPED_TRACE(c.name);
        GameObject* hit = hits.Pick(c.point);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), c.expected);
    }
    // All points in one walk, from the next frame on so that none is answered from the ones kept.
    Frame();
    std::vector<Vec2> points;
    for (const auto& c : kPicks) points.push_back(c.point);
    std::vector<GameObject*> found(points.size());
    hits.Pick(points, found);
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(kPicks[i].name);
        ASSERT_NE(found[i], nullptr);
        EXPECT_EQ(found[i]->name(), kPicks[i].expected);
    }
    // High is still there, but at the centre it has only Ghosts, which has no graphic and lets
    // touches pass, so nothing is left to hit.
    world->Find("Low")->SetActive(false);
    EXPECT_EQ(hits.Pick({540, 960}), nullptr);
    hits.Install(input);
    EXPECT_TRUE(input.IsPointOverUI({540, 200}));
    EXPECT_FALSE(input.IsPointOverUI({540, 960}));
}

// The hit test passes over subtrees that hold no touch takers by a count kept on every object. A
// long run of changes that could leave a count stale (raycastTarget turned off and on, graphics
// disabled, added and destroyed, elements re-parented, activated, destroyed and built, a group
// toggled), each followed by a frame, must leave every count as a fresh one and every pick as a
// plain walk over all elements finds it.
struct PlainPicker {
    // Counts graphics, not elements, and includes the object's own: an object with two images that
    // take touches adds two. Groups play no part, so an element under one that blocks no raycasts
    // still counts although no pick finds it.
    static size_t Takers(const GameObject& go) {
        size_t n = 0;
        go.ForEachComponent<Graphic>([&n](const Graphic& g) { n += g.isActiveAndEnabled() && g.raycastTarget(); });
        for (size_t i = 0; i < go.transform().childCount(); ++i) n += Takers(go.transform().GetChild(i)->gameObject());
        return n;
    }
    // One group that lets touches pass is enough, on the element itself or anywhere above it.
    static bool Blocked(const Transform& t) {
        for (const Transform* up = &t; up; up = up->parent())
            if (!UiTree::BlocksRaycasts(up->gameObject())) return true;
        return false;
    }
    // The last element drawn that takes the point.
    static void Walk(const Transform& t, Vec2 p, GameObject*& hit) {
        // Visits a parent before its children and siblings in order, the order they are drawn in,
        // so the last one to write hit is the topmost. Nothing is skipped for speed; only inactive
        // branches are left, as nothing below them can be active.
        const GameObject& go = t.gameObject();
        if (!go.activeInHierarchy()) return;
        bool takes = false;
        go.ForEachComponent<Graphic>([&takes](const Graphic& g) { takes |= g.enabled() && g.raycastTarget(); });
        if (takes && !Blocked(t) && UiLayout::PlacementOf(t).Contains(p)) hit = &t.gameObject();
        for (size_t i = 0; i < t.childCount(); ++i) Walk(*t.GetChild(i), p, hit);
    }
    static GameObject* Pick(const World& world, Vec2 p) {
        GameObject* hit = nullptr;
        // The canvases come bottom first, and hit is carried from one to the next, so a higher
        // canvas overrides a lower one.
        for (const Canvas* canvas : UiTree::Canvases(world)) Walk(canvas->transform(), p, hit);
        return hit;
    }
};

TEST_F(UiFixture, TouchTakerCountsFollowEveryChangeOfTheTree) {
    auto box = [](const std::string& name, float x, float y, json components, json children = json::array()) {
        return Element(name, At(x, y, 300, 300), std::move(components), std::move(children));
    };
    const json off = {{"type", "Image"}, {"raycastTarget", false}};
    Make(CanvasOf({box("A", .3f, .3f, {PlainImage()}, {box("A1", .5f, .5f, {off}), box("A2", .8f, .8f, json::array())}),
                   box("B", .6f, .5f, json::array(),
                       {box("B1", .2f, .2f, {off}, {box("B11", .9f, .9f, {off})}), box("B2", .6f, .3f, json::array())}),
                   box("C", .5f, .7f, {{{"type", "CanvasGroup"}}, off}, {box("C1", .4f, .6f, {PlainImage()})})}));
    Make(CanvasOf({box("Over", .7f, .8f, {off}, {box("O1", .5f, .5f, json::array())})}, 2, "High"));
    // The fixed seed gives the same run each time with a given standard library, so the step
    // number in a failure message is enough to get back to it.
    std::mt19937 random(7);
    // Gives 0 to n - 1. n must not be 0, as n - 1 would wrap round to a huge bound; hence the
    // checks for empty lists before it is used.
    auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    UiHitTest hits(*world);
    struct Found {
        std::vector<GameObject*> elements;
        std::vector<Graphic*> graphics;
        std::vector<CanvasGroup*> groups;
    };
    // Collects the tree anew at each call, because a step can destroy what an earlier list points
    // to. Inactive objects are included, so they can be switched on again.
    auto gather = [this] {
        Found found;
        // A lambda can't call itself by name, so it is passed in as self, and the return type has
        // to be written out because the call inside comes before it could be deduced.
        auto walk = [&found](auto& self, GameObject& go) -> void {
            // The canvases are left out of the elements, so no step moves, deactivates or destroys
            // them and the two lookups by name below keep working. Their graphics and groups are
            // still collected.
            if (!go.GetComponent<Canvas>()) found.elements.push_back(&go);
            for (Graphic* g : go.GetComponents<Graphic>()) found.graphics.push_back(g);
            for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) found.groups.push_back(g);
            for (size_t i = 0; i < go.transform().childCount(); ++i) self(self, go.transform().GetChild(i)->gameObject());
        };
        walk(walk, *world->Find("Canvas"));
        walk(walk, *world->Find("High"));
        return found;
    };
    for (int step = 0; step < 400; ++step) {
        const Found before = gather();
        const std::vector<GameObject*>& elements = before.elements;
        ASSERT_FALSE(elements.empty());
        GameObject& element = *elements[pick(elements.size())];
        Graphic* graphic = before.graphics.empty() ? nullptr : before.graphics[pick(before.graphics.size())];
        // 0 to 8 with equal chance; 8 falls to the default, which builds a new element. A step
        // whose target is missing or unsuitable changes nothing, but is checked all the same.
        switch (pick(9)) {
        case 0:
            if (graphic) graphic->SetRaycastTarget(!graphic->raycastTarget());
            break;
        case 1:
            if (graphic) graphic->SetEnabled(!graphic->enabled());
            break;
        case 2: element.SetActive(!element.activeSelf()); break;
        case 3: {
            GameObject& to = *elements[pick(elements.size())];
            // An object can't go under itself or one of its own descendants, as that would close a
            // loop in the tree.
            if (!to.transform().IsChildOf(element.transform()) && &to != &element) element.transform().SetParent(&to.transform(), false);
            break;
        }
        case 4: {
            // An element may gather several images this way, so its count can go above one and has
            // to drop by one at a time.
            auto* image = static_cast<Graphic*>(element.AddComponent(world->registry().Create("Image")));
            image->SetRaycastTarget(pick(2) == 0);
            break;
        }
        case 5:
            if (graphic) world->Destroy(graphic);
            break;
        case 6:
            // Only childless elements go, which keeps a single step from wiping out most of the
            // tree.
            if (element.transform().childCount() == 0) world->Destroy(&element);
            break;
        case 7:
            // A plain field with no setter to report the change, so the picks need only follow it
            // after the frame below.
            for (CanvasGroup* group : before.groups) group->blocksRaycasts = !group->blocksRaycasts;
            break;
        default:
            world->Instantiate(box("New" + std::to_string(step), .5f, .5f, {PlainImage()}), &element.transform());
        }
        Frame();
        // Gathered again after the frame, since the lists from before the step may hold destroyed
        // objects and lack new ones.
        std::vector<GameObject*> counted = gather().elements;
        // gather leaves the canvas out, yet its count covers the whole tree below it and would
        // show an error passed up from any level.
        counted.push_back(world->Find("Canvas"));
        for (GameObject* go : counted)
            ASSERT_EQ(go->touchTakersBelow(), PlainPicker::Takers(*go)) << "step " << step << ": " << go->name();
        // A grid 120 apart, 9 across and 16 up, so 144 picks are compared after each step. The
        // boxes are 300 wide, so none that lies on the screen slips between the points.
        for (float x = 60; x < 1080; x += 120)
            for (float y = 60; y < 1920; y += 120)
                ASSERT_EQ(hits.Pick({x, y}), PlainPicker::Pick(*world, {x, y})) << "step " << step << " at " << x << ", " << y;
    }
}

class SliderTest : public UiFixture {
protected:
    Slider* slider = nullptr;
    // What the listener was told, in order. The listener is added after the page is built, so the
    // starting value of 50 is not in it.
    std::vector<float> heard;

    // 400 wide around the centre: x 340 .. 740 maps to 0 .. 100.
    void Build(bool interactable = true) {
        // Anchored to all four sides of its area with no size of its own, so anchorMax.x alone
        // sets how far the fill reaches: the value's share of the range, 0.5 for 50 of 100.
        json fill = Element("Fill", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}, {PlainImage()});
        json area = Element("Fill Area", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}, json::array(), json::array({fill}));
        json handle = Element("Handle", At(0, .5f, 40, 40), {PlainImage()});
        Make(CanvasOf({Element("Volume", At(.5f, .5f, 400, 40),
                               {PlainImage(),
                                {{"type", "Slider"}, {"minValue", 0}, {"maxValue", 100}, {"value", 50},
                                 {"wholeNumbers", true}, {"interactable", interactable},
                                 {"fillRect", "Fill Area/Fill"}, {"handleRect", "Handle"}}},
                               {area, handle})}));
        slider = world->Find("Canvas/Volume")->GetComponent<Slider>();
        slider->AddListener([this](float v) { heard.push_back(v); });
    }
};

TEST_F(SliderTest, DraggingAFingerSetsTheValueAndMovesFillAndHandle) {
    Build();
    EXPECT_EQ(world->Find("Canvas/Volume/Fill Area/Fill")->transform().rect()->anchorMax.x, 0.5f);
    // 440 is 100 past the left end at 340, a quarter of the 400, hence 25. The move to 640 gives
    // 300 of 400, hence 75.
    input.Down(0, {440, 960});
    Frame();
    EXPECT_EQ(slider->value(), 25);
    input.Move(0, {640, 700});  // off the bar vertically: still dragging
    Frame();
    EXPECT_EQ(slider->value(), 75);
    // Far beyond the right end, so the value stops at the maximum of 100.
    input.Move(0, {2000, 960});
    Frame();
    input.Up(0);
    Frame();
    EXPECT_EQ(slider->value(), 100);
    // One entry for each change. Lifting the finger repeats nothing, as the value was 100 already.
    EXPECT_EQ((std::vector<float>{25, 75, 100}), heard);
    EXPECT_EQ(world->Find("Canvas/Volume/Fill Area/Fill")->transform().rect()->anchorMax.x, 1);
    EXPECT_EQ(world->Find("Canvas/Volume/Handle")->transform().rect()->anchorMin.x, 1);

    input.Down(0, {100, 960});  // off the slider: not a drag
    Frame();
    EXPECT_EQ(slider->value(), 100);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresFingersButTakesValues) {
    Build(false);
    input.Down(0, {440, 960});
    Frame();
    EXPECT_EQ(slider->value(), 50);
    // wholeNumbers applies to values set from code as well, so 30.4 is stored and reported as 30.
    slider->SetValue(30.4f);
    EXPECT_EQ(slider->value(), 30);
    // The listener must not hear of the 10, so its list still ends with 30.
    slider->SetValueWithoutNotify(10);
    EXPECT_EQ((std::vector<float>{30}), heard);
}

}  // namespace
}  // namespace eng
