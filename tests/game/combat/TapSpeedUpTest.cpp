// The tap speed-up driven by scripted touches during a running battle (fixture steps: +200 per tap
// from 1000, +100 from 1600, at most 2000; -50 every 10 frames; stages from 1200, 1400 and 1800;
// a refresh period of 2 s; 5 taps a second while the auto-tap boost holds).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/combat/fsm/FSMStateID.h"
#include "tests/game/combat/CombatBed.h"

namespace {

constexpr float kActionFrame = 0.033f;

class TapSpeedUpTest : public ::testing::Test {
protected:
    TapSpeedUpTest() {
        bed.combat().StartCombat();
    }
    // Runs to the first frame of the next refresh period.
    void NextPeriod() {
        bed.Frame();
        while (bed.combat().keepRefreshingCD != bed.combat().KEEP_REFRESHING_CD) bed.Frame();
    }
    float speed() { return bed.hero().GetPlayerAtkSpeed(); }
    int shownStage() {
        BattleField& field = *bed.combat().battleField();
        int shown = 0;
        for (int i = 0; i < 3; ++i)
            if (field.level(i)->gameObject().activeSelf()) shown = shown * 10 + i + 1;
        return shown;
    }

    CombatBed bed;
};

TEST_F(TapSpeedUpTest, EachTapAddsTheStepOfItsSpeedUpToTheMaximumAndShortensEveryAction) {
    // A tap takes two frames; the tenth frame of the period also takes one decay step off.
    const float expected[] = {1200, 1400, 1600, 1700, 1750, 1850, 1950, 2000};
    for (float want : expected) {
        bed.Tap();
        EXPECT_FLOAT_EQ(speed(), want);
    }
    Player& hero = bed.hero();
    EXPECT_FLOAT_EQ(hero.playerAtkFactor, 0.5f);
    EXPECT_EQ(shownStage(), 3);
    const ActionConfigInfo& action = hero.playerData->CurrentAction();
    EXPECT_NEAR(hero.GetForwardMaxDuration(), static_cast<float>(action.TotalFrame) * kActionFrame * 0.5f, 1e-5f);
    EXPECT_NEAR(hero.GetForwardHitFrame(), static_cast<float>(action.HitFrame) * kActionFrame * 0.5f, 1e-5f);
    EXPECT_NEAR(hero.GetCurActionHitFramePause(), static_cast<float>(action.Pause) * 0.001f * 0.5f, 1e-5f);

    // The next action the hero starts is planned at the shortened length.
    FSMSystem<Fighter>& fsm = *hero.fsm;
    while (fsm.curState->Index == FSMStateID::FSMStateBattle) bed.Frame();
    while (fsm.curState->Index != FSMStateID::FSMStateBattle) bed.Frame();
    const float started = static_cast<float>(bed.now());
    const float length = static_cast<float>(hero.playerData->CurrentAction().TotalFrame) * kActionFrame * hero.playerAtkFactor;
    EXPECT_NEAR(fsm.curState->timeElapse - started, length, 1e-4f);
    EXPECT_LT(hero.playerAtkFactor, 1.0f);
}

TEST_F(TapSpeedUpTest, SpeedDecaysByStepsWhileTappedAndSnapsBackAfterAQuietPeriod) {
    for (int i = 0; i < 3; ++i) bed.Tap();  // 1600, two frames per tap
    EXPECT_FLOAT_EQ(speed(), 1600);
    EXPECT_EQ(shownStage(), 2);
    // Frames 1..10 of the period: the tenth takes one step off.
    for (int frame = 6; frame < 10; ++frame) bed.Frame();
    EXPECT_FLOAT_EQ(speed(), 1550);
    for (int frame = 0; frame < 10; ++frame) bed.Frame();
    EXPECT_FLOAT_EQ(speed(), 1500);
    for (int frame = 0; frame < 20; ++frame) bed.Frame();
    EXPECT_FLOAT_EQ(speed(), 1400) << "never below the base, and still stage 2 at exactly its bound";
    EXPECT_EQ(shownStage(), 2);
    // The period with taps ends; the next one passes without a tap.
    NextPeriod();
    EXPECT_GT(speed(), 1000.0f);
    NextPeriod();
    EXPECT_FLOAT_EQ(speed(), 1000);
    EXPECT_FLOAT_EQ(bed.hero().playerAtkFactor, 1);
    EXPECT_EQ(shownStage(), 0);
}

TEST_F(TapSpeedUpTest, TapsOnTheInterfaceDoNotCount) {
    eng::World& world = bed.engine().world();
    nlohmann::json button = {{"name", "Button"},
                             {"components", {{{"type", "Canvas"}, {"sortingOrder", 5}}}},
                             {"transform", {{"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}}}},
                             {"children",
                              {{{"name", "Face"},
                                {"transform",
                                 {{"rect",
                                   {{"anchorMin", {0, 0}},
                                    {"anchorMax", {0, 0}},
                                    {"pivot", {0, 0}},
                                    {"anchoredPosition", {0, 0}},
                                    {"sizeDelta", {300, 300}}}}}},
                                {"components", {{{"type", "Image"}, {"raycastTarget", true}}}}}}}};
    world.Instantiate(button);
    bed.Frame();
    bed.Tap({100, 100});
    EXPECT_FLOAT_EQ(speed(), 1000) << "on the button";
    EXPECT_EQ(bed.combat().clickCount, 0);
    bed.Tap({700, 700});
    EXPECT_FLOAT_EQ(speed(), 1200) << "beside it";
}

TEST_F(TapSpeedUpTest, AHeldFingerTapsByItselfWhileTheAutoTapBoostRuns) {
    struct Case {
        bool boost;
        int taps;  // counted while held for just under a second: the tap and five repeats
    };
    for (const Case c : {Case{false, 1}, Case{true, 6}}) {
        SCOPED_TRACE(c.boost ? "boost on" : "boost off");
        bed.data().IS_KEEP_HOLDING = c.boost;
        NextPeriod();
        NextPeriod();  // a whole quiet period: back to the base speed
        ASSERT_FLOAT_EQ(speed(), 1000);
        bed.engine().input().Down(0, {540, 600});
        bed.Frame();
        EXPECT_EQ(bed.combat().autoTapping(), c.boost);
        bed.RunFor(1.0 - 1.0 / 30 + 1e-3);
        EXPECT_EQ(bed.combat().clickCount, c.taps);
        bed.engine().input().Up(0);
        bed.Frame();
        EXPECT_FALSE(bed.combat().autoTapping()) << "lifting the finger stops the repeat";
        const int after = bed.combat().clickCount;
        bed.RunFor(0.5);
        EXPECT_EQ(bed.combat().clickCount, after);
    }
}

}  // namespace
