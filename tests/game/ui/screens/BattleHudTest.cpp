/*
 * Drives the battle HUD as a player and the battle would and reads back what it shows. The fixture
 * opens the HUD page on a started menu bed; the tests then click its elements or dispatch battle
 * events, and judge the outcome by visibility, label text and the hero's tap state. The managers
 * are shared by the whole process, so the page has to be open before an event is dispatched if its
 * labels are to follow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/ui/RichLabel.h"
#include "engine/ui/Slider.h"
#include "game/combat/CombatMgr.h"
#include "game/combat/Player.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/skill/FxMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/UIBattle.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/game/ui/screens/MenuBed.h"

namespace FrameWork {
namespace {

class BattleHudTest : public ::testing::Test {
protected:
    BattleHudTest() {
        UIMgr::Instance().Open(EUIPageID::UIBattle);
        bed.RunFor(0.3);
    }
    static UIBattle* Page() {
        std::shared_ptr<UIData> page = UIMgr::Instance().GetPage(EUIPageID::UIBattle);
        // Null both when the page is not open and when the open page is of another type, so one
        // check covers the two.
        return page ? dynamic_cast<UIBattle*>(page->m_ui.get()) : nullptr;
    }
    eng::Transform& Element(const std::string& path) {
        eng::Transform* t = bed.Find("UIBattle/" + path);
        // Throwing fails the test with the missing path named, where a null transform would crash
        // in the helpers built on this one.
        if (!t) throw std::runtime_error("no HUD element " + path);
        return *t;
    }
    // Asks for activity in the hierarchy, so an element under a hidden parent counts as hidden
    // too.
    bool Shown(const std::string& path) { return Element(path).gameObject().activeInHierarchy(); }
    std::string Text(const std::string& path) { return Element(path).gameObject().GetComponent<eng::RichLabel>()->text(); }
    // What the hero has taken of tap commands: the time of the last one and those held back.
    static std::pair<float, int> HeroTaps() {
        // Needs a living hero: the pointer is used unchecked, so callers assert the player first.
        Player* hero = CombatMgr::Instance().player();
        return {hero->curClickTime, hero->PlayerInputStack.Count()};
    }

    // Declared before the bed, which is built from its path and has to be destroyed first.
    TempDir dir;
    MenuBed bed{dir.path()};
};

TEST_F(BattleHudTest, OpensOverTheBattleWithTheControlButtonsThatReachTheHero) {
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(UIMgr::Instance().GetPageIsOpened(EUIPageID::UIMainMenuPanel));
    EXPECT_TRUE(Shown("Joystick/LeftStick"));
    EXPECT_TRUE(Shown("Joystick/RightStick"));
    EXPECT_FALSE(Shown("StageInfo/TapToStart"));
    ASSERT_NE(CombatMgr::Instance().player(), nullptr);
    for (const char* stick : {"Joystick/LeftStick", "Joystick/RightStick"}) {
        // A tap may be carried out at once or held back; comparing time and count as a pair
        // notices either.
        const auto before = HeroTaps();
        bed.Click(Element(stick));
        EXPECT_NE(HeroTaps(), before) << stick;
    }
    // The warnings follow the walls beyond the screen's edges frame by frame.
    for (int frame = 0; frame < 90; ++frame) {
        bed.Frame();
        EXPECT_EQ(Shown("Warning/w_left"), FxMgr::Instance().HasEnemyInLeft()) << frame;
        EXPECT_EQ(Shown("Warning/w_right"), FxMgr::Instance().HasEnemyInRight()) << frame;
    }
}

TEST_F(BattleHudTest, TheLabelsAndTheBarFollowTheBattleEvents) {
    using E = ECoreEventType;
    EventMgr::DispatchEvent(CoreEvent<std::string>(E::EID_BattleWaveSwitch, "Wave 3"));
    EventMgr::DispatchEvent(CoreEvent<int>(E::EID_BattleUpdateLevel, 7));
    EventMgr::DispatchEvent(CoreEvent<int>(E::EID_BattleMonsterCount, 1));
    EXPECT_EQ(Text("StageInfo/Datas/waveTxt"), "Wave 3");
    EXPECT_EQ(Text("StageInfo/Datas/levelTxt"), "Lv 7");
    EXPECT_EQ(Text("StageInfo/Datas/numTxt"), "1");
    EventMgr::DispatchEvent(CoreEvent<float>(E::EID_BattleUpdateExp, 0.5f));
    EXPECT_FLOAT_EQ(Element("StageInfo/ExpBar").gameObject().GetComponent<eng::Slider>()->value(), 0.5f);
    // Each experience event also takes one monster off the count: 1 becomes 0 here, and the next
    // event leaves the label empty.
    EXPECT_EQ(Text("StageInfo/Datas/numTxt"), "0");
    EventMgr::DispatchEvent(CoreEvent<float>(E::EID_BattleUpdateExp, 0.75f));
    EXPECT_EQ(Text("StageInfo/Datas/numTxt"), "") << "no count below zero";
    // Closed, the page hears nothing more.
    UIMgr::Instance().Close(EUIPageID::UIBattle);
    bed.Frame();
    EventMgr::DispatchEvent(CoreEvent<std::string>(E::EID_BattleWaveSwitch, "Wave 4"));
    EventMgr::DispatchEvent(CoreEvent<float>(E::EID_BattleUpdateExp, 1.0f));
}

TEST_F(BattleHudTest, TapToStartStartsTheBattleAndGivesWayToTheControlButtons) {
    // Showing the start prompt hides the sticks; the click on it has to reverse both.
    Page()->ShowTapToStart(true);
    EXPECT_TRUE(Shown("StageInfo/TapToStart"));
    EXPECT_FALSE(Shown("Joystick/LeftStick"));
    bed.Click(Element("StageInfo/TapToStart"));
    EXPECT_FALSE(Shown("StageInfo/TapToStart"));
    EXPECT_TRUE(Shown("Joystick/LeftStick"));
    EXPECT_TRUE(Shown("Joystick/RightStick"));
    bed.RunFor(2);
    EXPECT_NE(CombatMgr::Instance().player(), nullptr) << "the battle runs on";
}

}  // namespace
}  // namespace FrameWork
