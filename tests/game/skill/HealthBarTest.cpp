/*
 * Checks a health bar through the engine's own frames: where it sits on screen, how far its images
 * are filled, what its label says and when it reports itself empty. The fixture loads a Unit
 * table, registers the bar type and puts a camera, an overlay and a wall in the world. MakeBar
 * then hangs a bar on the overlay and points it at the shared fighter. The usual path is to change
 * the fighter, step with Run, and read the images and label back, because the bar picks up changes
 * during a frame. Number formatting is also tested by calling HitPointText directly.
 */
#include "game/skill/HealthBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/Camera.h"
#include "tests/game/config/LoadedConfig.h"
#include "tests/game/skill/FakeFighter.h"

namespace Skill {
namespace {

// A bar as its template builds it (fill and band images, the hit point label) on a screen overlay,
// over a battle seen by a camera, with a Unit table whose abbreviations are upper-case.
class HealthBarTest : public ::testing::Test {
protected:
    // Unit 0 has an empty abbreviation, so a number shown at that unit carries no letter.
    HealthBarTest() : config(FrameWork::LoadedConfig::Tables{{"Unit", "UnitID,Abbreviation\n0,\n1,K\n2,M\n3,B\n"}}) {
        eng::log::SetQuiet(true);
        // The load has to be complete before a bar asks for a suffix; while tables are loading the
        // suffix reads as empty.
        EXPECT_TRUE(config.Finish());
        // Registration must come before MakeBar, whose template names the component by its type
        // string.
        engine().registry().Register<HealthBar>(HealthBar::kTypeName);
        eng::GameObject* cam = world().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<eng::Camera>();
        hud = world().CreateObject("_____HUD_____");
        hud->AddComponent<eng::Canvas>();
        fighter.view = world().CreateObject("Wall");
        fighter.view->transform().SetPosition({2, 0, 0});
    }
    static eng::Engine& engine() { return eng::Engine::Get(); }
    static eng::World& world() { return engine().world(); }
    static nlohmann::json Image(const std::string& name) {
        return {{"name", name}, {"transform", {{"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}}},
                {"components", {{{"type", "Image"}, {"fillMethod", "Horizontal"}}}}};
    }
    // The names in props must match the child objects built below, since the bar finds its label
    // and two images through them.
    HealthBar* MakeBar(nlohmann::json props = {{"hpText", "Hp"}, {"fill", "Fill"}, {"delta", "Delta"}}) {
        props["type"] = "HealthBar";
        nlohmann::json t = {{"name", "EnemyBar"},
                            {"transform", {{"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"sizeDelta", {280, 52}}}}}},
                            {"components", {props}},
                            {"children",
                             {Image("Delta"), Image("Fill"),
                              {{"name", "Hp"}, {"components", {{{"type", "Label"}, {"size", 32}}}}}}}};
        barObject = world().Instantiate(t, &hud->transform());
        HealthBar* bar = barObject->GetComponent<HealthBar>();
        // The handler reads barObject when it fires, so it compares against the bar made last, not
        // the one it was installed on.
        bar->OnEmptyHandler = [this](eng::GameObject* handedBack) {
            ++emptied;
            EXPECT_EQ(handedBack, barObject);
        };
        // Resetting comes before the target is set, the same order a test uses to put an emptied
        // bar back to work.
        bar->ResetBar();
        bar->Target = &fighter;
        bar->Root = barObject;
        return bar;
    }
    eng::Image* FillImage() const { return barObject->Find("Fill")->GetComponent<eng::Image>(); }
    std::string Text() const { return barObject->Find("Hp")->GetComponent<eng::Label>()->text; }
    void Run(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine().StepFixed();
    }

    // Members are built in declaration order, so the log is already being captured when the tables
    // load and the constructor body runs.
    eng::log::Capture capture;
    FrameWork::LoadedConfig config;
    eng::Camera* camera = nullptr;
    eng::GameObject* hud = nullptr;
    eng::GameObject* barObject = nullptr;
    FakeFighter fighter;
    int emptied = 0;
};

TEST_F(HealthBarTest, FollowsItsTargetAndShowsItsShareAndHitPoints) {
    fighter.hp = 0.5f;
    fighter.maxHp = 2;
    fighter.unit = 2;
    // Half of a maximum of 2 gives the fill of 0.25, while the label turns 0.5 at unit 2 into 500
    // at unit 1.
    HealthBar* bar = MakeBar();
    bar->WorldOffset = {0.8f, 3.4f, 0};
    Run();
    EXPECT_EQ(Text(), "500.00 k") << "half an M shows a unit down, with the lower-case K";
    EXPECT_FLOAT_EQ(FillImage()->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(barObject->Find("Delta")->GetComponent<eng::Image>()->fillAmount(), 0.25f) << "no band in plain mode";
    // The wall stands at x = 2 and the offset adds 0.8 across and 3.4 up, which gives the world
    // point projected here.
    const eng::Vec2 expected = camera->WorldToScreenPoint({2.8f, 3.4f, 0});
    const eng::Vec3 pivot = eng::UiLayout::WorldPosition(barObject->transform());
    EXPECT_NEAR(pivot.x, expected.x, 0.01f);
    EXPECT_NEAR(pivot.y, expected.y, 0.01f);

    fighter.view->transform().SetPosition({-1, 0, 0});
    Run();
    // The offset still applies after the move: -1 + 0.8 = -0.2. Only x is compared, so the height
    // passed in does not matter.
    EXPECT_NEAR(eng::UiLayout::WorldPosition(barObject->transform()).x, camera->WorldToScreenPoint({-0.2f, 0, 0}).x, 0.01f);
}

// A bar whose wall and camera stand still is not moved again, but anything else that moves it, or
// what it hangs in, puts it back over its wall on the next frame.
TEST_F(HealthBarTest, ABarThatWasMovedAwayFromItsStillWallComesBack) {
    MakeBar();
    Run();
    eng::Transform& bar = barObject->transform();
    const eng::Vec3 over = eng::UiLayout::WorldPosition(bar);
    eng::GameObject* panel = world().Instantiate(
        {{"name", "Panel"}, {"transform", {{"rect", {{"anchoredPosition", {300, -200}}, {"sizeDelta", {400, 400}}}}}}},
        &hud->transform());
    struct Case {
        const char* what;
        std::function<void()> disturb;
    };
    // The cases run in order on one bar and build on each other: the panel can only disturb the
    // bar once it hangs there, and the last case needs the canvas already removed.
    const Case cases[] = {
        {"moved by someone else", [&] { eng::UiLayout::SetWorldPosition(bar, {100, 100, 0}); }},
        {"re-anchored", [&] { bar.EnsureRect().anchorMin = bar.EnsureRect().anchorMax = {1, 1}; }},
        {"hung in a panel", [&] { bar.SetParent(&panel->transform(), false); }},
        {"its panel moved", [&] { panel->transform().EnsureRect().anchoredPosition = {-250, 120}; }},
        {"back on the overlay", [&] { bar.SetParent(&hud->transform(), false); }},
        {"the overlay is a canvas no more",
         [&] {
             world().Destroy(hud->GetComponent<eng::Canvas>());
             // A frame runs between removing the canvas and moving its object, so that the move is
             // a disturbance of its own for a bar that has already settled.
             Run();
             hud->transform().EnsureRect().anchoredPosition = {50, 50};
         }},
        {"the former overlay moved", [&] { hud->transform().EnsureRect().anchoredPosition = {-80, 30}; }},
    };
    for (const Case& c : cases) {
        c.disturb();
        Run();
        const eng::Vec3 now = eng::UiLayout::WorldPosition(bar);
        EXPECT_NEAR(now.x, over.x, 0.01f) << c.what;
        EXPECT_NEAR(now.y, over.y, 0.01f) << c.what;
    }
    // This is checked apart from the table because a moved camera changes the right answer, so the
    // position has to be projected afresh instead of compared with the one stored at the start.
    camera->transform().SetPosition({1, 0, -10});
    Run();
    EXPECT_NEAR(eng::UiLayout::WorldPosition(bar).x, camera->WorldToScreenPoint({2, 0, 0}).x, 0.01f) << "the camera moved";
}

// The text is made again only when what it shows changes: the hit points, the unit or the notation.
TEST_F(HealthBarTest, TextFollowsTheHitPointsAndTheNotationFromFrameToFrame) {
    fighter.hp = 12.345f;
    fighter.unit = 1;
    MakeBar();
    Run();
    EXPECT_EQ(Text(), "12.35 k");
    // The notation is a static setting, not one of the bar's. It is put back before the text is
    // checked so that later code finds letters again. In scientific form 12.345 at unit 1 is
    // 12345, hence 1.23e4.
    LargeNumberModel::SetNotation(LargeNumberModel::Notation::Scientific);
    Run();
    const std::string scientific = Text();
    LargeNumberModel::SetNotation(LargeNumberModel::Notation::Letters);
    EXPECT_EQ(scientific, "1.23e4") << "a switch shows at once on a bar whose hit points stand still";
    Run();
    EXPECT_EQ(Text(), "12.35 k");
    // Only the unit changes here, so text cached on the hit points alone would wrongly keep its k.
    fighter.unit = 2;
    Run();
    EXPECT_EQ(Text(), "12.35 m");
    fighter.hp = 0.5f;
    Run();
    EXPECT_EQ(Text(), "500.00 k");
}

// Each case on a fresh bar: a unit step, once taken, keeps the blank before the suffix.
TEST_F(HealthBarTest, TextStepsDownAtMostTwoUnitsAndRoundsAsTheGameWritesNumbers) {
    // Values below 1 are multiplied by 1000 per unit stepped down. So 0.0004 at unit 2 becomes
    // 0.4, then 400 at unit 0, while 0.0000004 at unit 3 stops at 0.4 on unit 1 after its two
    // steps. There is no step up: 999.999 rounds to 1000.00 and keeps its m.
    struct Case {
        float h;
        int32_t u;
        const char* text;
    } cases[] = {
        {0.5f, 2, "500.00 k"},
        {0.5f, 1, "500 "},  // down to unit 0: no decimals, no suffix, but the blank stays
        {0, 0, "0"},
        {1234.5f, 0, "1235"},  // halves away from zero
        {12.345f, 1, "12.35 k"},
        {999.999f, 2, "1000.00 m"},
        {0.0004f, 2, "400 "},
        {0.0000004f, 3, "0.40 k"},  // two steps at most
        {0, 2, "0 "},  // two steps reach unit 0
        {-3.5f, 0, "-4"},
    };
    for (const Case& c : cases) {
        HealthBar* bar = MakeBar();
        EXPECT_EQ(bar->HitPointText(c.h, c.u), c.text) << c.h << " at unit " << c.u;
        world().Destroy(barObject);
    }

    HealthBar* bar = MakeBar();
    bar->HitPointText(0.5f, 1);
    // A bar that had never stepped down would give "5" without the blank for the same input.
    EXPECT_EQ(bar->HitPointText(5, 0), "5 ") << "the step is remembered for the bar's life";
}

// The unit's suffix is read again when the unit changes or the tables are loaded anew, and one read
// while they load (when there is none yet) is not kept.
TEST_F(HealthBarTest, TheSuffixFollowsTheUnitAndTablesLoadedAgain) {
    HealthBar* bar = MakeBar();
    EXPECT_EQ(bar->HitPointText(1.5f, 1), "1.50 k");
    EXPECT_EQ(bar->HitPointText(2.5f, 1), "2.50 k");
    EXPECT_EQ(bar->HitPointText(2.5f, 2), "2.50 m");
    fighter.unit = 2;  // the bar's own frames write the same unit meanwhile
    ASSERT_TRUE(config.Reload({{"Unit", "UnitID,Abbreviation\n0,\n1,K\n2,Mi\n3,B\n"}}));
    EXPECT_EQ(bar->HitPointText(2.5f, 2), "2.50 mi");
    // Init starts a load that is not finished yet, so the suffix is empty. The two decimals and
    // the blank remain because they follow from the unit, not from the suffix.
    FrameWork::ConfigMgr::Instance().Init();
    EXPECT_EQ(bar->HitPointText(2.5f, 2), "2.50 ");
    ASSERT_TRUE(config.Finish());
    // The unit has not changed since the empty read, so getting the suffix back shows that the
    // empty one was not cached.
    EXPECT_EQ(bar->HitPointText(2.5f, 2), "2.50 mi");
}

TEST_F(HealthBarTest, HandsItselfBackOnceOnTheFrameItsTargetRunsEmpty) {
    fighter.hp = 10;
    fighter.maxHp = 10;
    HealthBar* bar = MakeBar();
    Run(3);
    EXPECT_EQ(emptied, 0);
    fighter.hp = 0;
    Run();
    EXPECT_EQ(emptied, 1);
    EXPECT_TRUE(bar->hasShotEmpty());
    EXPECT_FALSE(bar->Target) << "the bar lets go of its fighter";
    bar->Target = &fighter;
    Run(5);
    // Calling OnEmpty directly shows that the call itself is held back once the bar has fired, not
    // just the check made during frames.
    bar->OnEmpty();
    EXPECT_EQ(emptied, 1) << "never again until it is reset";

    bar->ResetBar();
    bar->Target = &fighter;
    fighter.hp = -4;  // an overkill counts as empty too
    Run();
    EXPECT_EQ(emptied, 2);
}

TEST_F(HealthBarTest, AFreshBarOnAFighterAtZeroShowsZeroAloneAndEmptiesAtOnce) {
    fighter.hp = 0;
    fighter.maxHp = 0;  // no maximum: an empty bar rather than a division by zero
    MakeBar();
    Run();
    // There is no blank after the zero, so no unit step was taken.
    EXPECT_EQ(Text(), "0");
    EXPECT_FLOAT_EQ(FillImage()->fillAmount(), 0);
    EXPECT_EQ(emptied, 1);
}

TEST_F(HealthBarTest, AFighterThatIsGoneLeavesTheBarStill) {
    fighter.hp = 10;
    fighter.maxHp = 10;
    // A heap copy is used because it can be destroyed while the bar still points at it; the
    // fixture's own fighter lives until the test ends.
    auto* gone = new FakeFighter(fighter);
    HealthBar* bar = MakeBar();
    bar->Target = gone;
    delete gone;
    Run(2);
    EXPECT_FALSE(bar->Target);
    // Losing the fighter clears the target but does not count as running empty, so the handler
    // stays silent.
    EXPECT_EQ(emptied, 0);
}

TEST_F(HealthBarTest, DampedModeTrailsALossWithTheBand) {
    fighter.hp = 100;
    fighter.maxHp = 100;
    HealthBar* bar = MakeBar();
    bar->useDamp = true;
    // Starting from a full target makes the drop to 40 of 100 a loss of 0.6 for the band to trail.
    bar->fillTarget = 1;
    fighter.hp = 40;
    // At 30 steps a second and half speed the timer gains 1/60 a frame. It reaches 1 on frame 60
    // and has to pass it, hence one frame more.
    Run(61);  // the sample comes once the timer passes 1 at half speed: after 2 s
    EXPECT_FLOAT_EQ(bar->fillTarget, 0.4f);
    const float band = barObject->Find("Delta")->GetComponent<eng::Image>()->fillAmount();
    EXPECT_GT(band, 0.85f) << "the band still shows most of the loss";
    Run(60);
    EXPECT_NEAR(barObject->Find("Delta")->GetComponent<eng::Image>()->fillAmount(), 0.4f, 0.01f);
}

TEST_F(HealthBarTest, ABarWithoutAnImageSaysSo) {
    nlohmann::json t = {{"name", "Plain"}, {"components", {{{"type", "HealthBar"}}}}};
    // No frame is run, so the warning has to come from instantiating the object.
    world().Instantiate(t, &hud->transform());
    EXPECT_TRUE(capture.Contains("[W] No Renderer or Image attached to Plain\n")) << capture.text();
}

// This needs no fixture because the function is static and works on the string alone, wrapping
// each digit in its own sprite tag.
TEST(HealthBarText, CriticalFormKeepsDotsPlain) {
    EXPECT_EQ(HealthBar::GetCriticalText("12.5"), "<sprite name=\"1\"><sprite name=\"2\">.<sprite name=\"5\">");
    EXPECT_EQ(HealthBar::GetCriticalText(""), "");
}

}  // namespace
}  // namespace Skill
