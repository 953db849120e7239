// The skills screen and the diamond reward page on the skills content (tests/fixtures/skills over
// the shipped content), opened through the UI manager and pressed through the normal input path.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "game/ads/AdMgr.h"
#include "game/data/LargeNumberModel.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/SkillInfoView.h"
#include "game/ui/screens/UIGetDiamond.h"
#include "game/ui/screens/UISkills.h"
#include "game/ui/screens/UISkillsModle.h"
#include "tests/game/ui/screens/SkillsBed.h"

namespace FrameWork {
namespace {

// Drives the real screen through its manager and reads back both the row models and the drawn
// cells. GoogleTest builds a new fixture for each test, so every test starts with a bed of its
// own: 1000000 gold by default and stage 30, the figure the locked row subtracts from its required
// 1000.
class UISkillsTest : public ::testing::Test {
protected:
    explicit UISkillsTest(const std::string& gold = "1000000", double now = SkillsBed::kNow) : bed(gold, 30, now) {}

    UIMgr& ui() { return UIMgr::Instance(); }
    // Opens the page and lets the panel slide up.
    void Open() {
        ui().Open(EUIPageID::UISkills);
        bed.RunFor(0.7);
        // ASSERT macros need a function returning void and leave only that function, which is why
        // the page is checked here and fetched separately through Page().
        ASSERT_NE(Page(), nullptr);
    }
    // Looks the page up afresh on each call, because tests close and reopen it. The result is null
    // when the manager holds no such page or the screen is of another type. The shared pointer
    // ends with the call, so the raw pointer is borrowed and must not be kept across a close.
    UISkills* Page() {
        std::shared_ptr<UIData> page = ui().GetPage(EUIPageID::UISkills);
        return page ? dynamic_cast<UISkills*>(page->m_ui.get()) : nullptr;
    }
    // Needs an open page: nothing here checks Page() for null, and the helpers below that read
    // rows or cells all come through this call.
    UISkillsScroll& Scroll() { return *Page()->presenter()->view().scroll.get(); }
    eng::Transform* PageFind(const std::string& path) { return Page()->m_PageRoot->transform().Find(path); }
    // Takes the ids from the models in list order, so it also counts rows that have no cell on
    // screen.
    std::vector<int> Rows() {
        std::vector<int> ids;
        for (const auto& row : Scroll().Data) ids.push_back(static_cast<UISkillsModle&>(*row).abilityInfo.Id);
        return ids;
    }
    // An item beyond the list throws from at(). The reference points into the list's own data, so
    // read the row again after a refresh instead of keeping it.
    const UISkillsModle& Row(int item) { return static_cast<UISkillsModle&>(*Scroll().Data.at(static_cast<size_t>(item))); }
    // The element of the cell that shows the item.
    eng::GameObject* Cell(int item, const std::string& path) {
        // An item without a cell yields null instead of a crash. Shown turns that into false and
        // In into an exception, while Press expects the element to exist.
        eng::GameObject* cell = Scroll().gameObject().GetComponent<eng::ScrollList>()->CellForItem(item);
        return cell ? cell->Find(path) : nullptr;
    }
    template <class T>
    T& In(int item, const std::string& path) {
        // Throws because a function returning a reference cannot use ASSERT; GoogleTest reports
        // the exception as a failure of the running test, with the path and item in its text.
        eng::GameObject* go = Cell(item, path);
        if (!go || !go->GetComponent<T>()) throw std::runtime_error("no " + path + " in item " + std::to_string(item));
        return *go->GetComponent<T>();
    }
    std::string Text(int item, const std::string& path) { return In<eng::Label>(item, path).text; }
    // Asks for activity in the hierarchy, so an element that is itself active still counts as
    // hidden under an inactive parent.
    bool Shown(int item, const std::string& path) { return Cell(item, path) && Cell(item, path)->activeInHierarchy(); }
    void Press(int item, const std::string& path) { bed.Click(Cell(item, path)->transform()); }
    // Compares gold as decimal text, which stays exact for amounts far beyond the built-in integer
    // types.
    std::string Gold() { return bed.data().GoldValue().get_str(); }
    // Puts an ability at a level by writing its record, without paying or going through a
    // purchase. The attack in the record is left as it was, which is why level 15 below still
    // shows level 1's 6. Saving is followed by an explicit refresh so that the cells show the new
    // record.
    void SetLevel(int32_t id, int32_t level) {
        MySkillInfo info = bed.skills().getSkillInfo(id);
        info.skillLv = level;
        info.isGet = true;
        info.costUnit = 0;
        bed.skills().saveSkillInfo(id, info);
        Scroll().refreshSkillsScroll();
        bed.Frames(1);
    }

    SkillsBed bed;
};

// The list holds the learnt abilities and then the first one not yet learnt. While 1002 can be
// learnt or is being learnt, 1003 stays out; once 1002 has level 1, 1003 is the first one left and
// appears locked.
TEST_F(UISkillsTest, TheListRunsToTheFirstNewAbilityAndLocksTheNextOnlyWhenNothingIsLearnable) {
    Open();
    EXPECT_EQ(Rows(), (std::vector<int>{1001, 1002})) << "1003 is out of reach, and 1002 can be learnt";
    EXPECT_TRUE(Row(1).isCanLearn);
    // Each row names its own ability beside the icon, learnt or not.
    EXPECT_EQ(Text(0, "SkillInfo/NameTxt"), "Jab");
    EXPECT_EQ(Text(1, "SkillFirst/Caption"), "Cross");

    // Starts the learning on the skills data directly, from the configuration line of 1002, so the
    // check below concerns the list alone and not the button.
    bed.skills().StartLearning(ConfigMgr::DicToObject<AbilityInfo>(ConfigMgr::Instance().getLine(1002, "Ability")));
    bed.Frames(1);
    EXPECT_EQ(Rows(), (std::vector<int>{1001, 1002})) << "a learning under way still counts as not learnt";

    SetLevel(1002, 1);
    ASSERT_EQ(Rows(), (std::vector<int>{1001, 1002, 1003}));
    // Item 1 showed its SkillFirst part before the level was set, so the name in SkillInfo proves
    // that the cell changed over to the learnt layout.
    EXPECT_EQ(Text(1, "SkillInfo/NameTxt"), "Cross") << "the cell drawn afresh for its row";
    EXPECT_EQ(Text(2, "SkillFirst/Caption"), "Hook");
    EXPECT_FALSE(Row(2).isCanLearn);
    EXPECT_EQ(Row(2).needStage, 1000 - 30);
    EXPECT_EQ(Row(2).Index, 2);
}

TEST_F(UISkillsTest, ALearntRowShowsItsAttackPriceTierBonusAndProgress) {
    Open();
    SetLevel(1001, 15);
    // A view of its own, given a copy of the row, lets the attack formula be tested without
    // reading it off a cell.
    SkillInfoView view;
    UISkillsModle row = Row(0);
    view.SetModel(row);
    struct Case {
        int32_t lv;
        float atk;
    };
    // Tiers 1-10 (BaseVal 2, ExVal 3) and 11-20 (BaseVal 5, ExVal 4), BaseAtk 1000.
    for (const Case& c : {Case{1, 6}, Case{2, 2}, Case{11, 40}, Case{12, 10}})
        EXPECT_FLOAT_EQ(view.getSkillAtkByLv(c.lv).atk, c.atk) << c.lv;

    // Level 15 is four levels past 11, the first of its ten-level tier, so the bar stands at 4 /
    // 10 = 0.4. The next boost comes with the next tier's first level, 21.
    EXPECT_FLOAT_EQ(In<eng::Slider>(0, "SkillInfo/LevelProgress").value(), 0.4f);
    EXPECT_EQ(Text(0, "SkillInfo/Tip_Txt"), "Level 15 Next boost at level 21");
    EXPECT_EQ(Text(0, "SkillInfo/DiamondTxt"), "+7");
    EXPECT_EQ(Text(0, "SkillInfo/UpgradeBtn/tipText"), "Level Up x1");
    // The record keeps level 1's 6 attack; level 16 adds 10; 2^16 gold is 65.5 K normalised.
    EXPECT_EQ(Text(0, "SkillInfo/ATK_Txt"), "ATK:6.0/s+10.0");
    EXPECT_TRUE(Shown(0, "SkillInfo/DiamondTxt"));
    EXPECT_EQ(Text(0, "SkillInfo/UpgradeBtn/CostTxt"), "65.5k");
    EXPECT_TRUE(Shown(0, "SkillInfo"));
    EXPECT_FALSE(Shown(0, "SkillFirst"));
    EXPECT_TRUE(Shown(0, "SkillInfo/UpgradeBtn/TipImg")) << "affordable";
    EXPECT_FALSE(Shown(0, "SkillInfo/UpgradeBtn/grayImg"));
    // Drawing the row also writes the next price into the record. It is kept as a number and a
    // power of a thousand: 65.5 with unit 1 means 65.5 thousand.
    const MySkillInfo saved = bed.skills().getSkillInfo(1001);
    EXPECT_FLOAT_EQ(saved.nextLvUpCost, 65.5f) << "the main menu's arrow reads the next level's price";
    EXPECT_EQ(saved.newxtLvUpUnit, 1);
}

TEST_F(UISkillsTest, AnAttackBelowOneOfItsUnitReadsInTheUnitBelow) {
    Open();
    // 1003 gets a row only once 1002 is learnt, so this must come first for item 2 to exist.
    SetLevel(1002, 1);
    MySkillInfo info;
    info.skillLv = 1;
    info.isGet = true;
    info.curAtk = 0.04f;  // 1003 counts its attack in thousands
    info.costUnit = 1;
    bed.skills().saveSkillInfo(1003, info);
    Scroll().refreshSkillsScroll();
    bed.Frames(1);
    // The two numbers choose their units separately: 0.04 thousand reads as 40.0 without a suffix,
    // while the gain of 6 thousand keeps its k.
    EXPECT_EQ(Text(2, "SkillInfo/ATK_Txt"), "ATK:40.0/s+6.0k");
}

TEST_F(UISkillsTest, ARowAtTheTopLevelHasNothingLeftToBuy) {
    Open();
    SetLevel(1001, 300);
    EXPECT_EQ(Text(0, "SkillInfo/Tip_Txt"), "Level 300, the top level");
    EXPECT_EQ(Text(0, "SkillInfo/UpgradeBtn/tipText"), "Top level");
    EXPECT_EQ(Text(0, "SkillInfo/UpgradeBtn/CostTxt"), "Maxed");
    EXPECT_EQ(Text(0, "SkillInfo/ATK_Txt").find('+'), std::string::npos) << "no gain to show";
    EXPECT_FALSE(Shown(0, "SkillInfo/DiamondTxt")) << "no tier bonus is to come";
    EXPECT_FALSE(Shown(0, "SkillInfo/DiamondIcon"));
    EXPECT_TRUE(Shown(0, "SkillInfo/UpgradeBtn/grayImg"));
    // Gold is read before the press and compared after it, so the check holds whatever the bed
    // started with.
    const std::string gold = Gold();
    Press(0, "SkillInfo/UpgradeBtn");
    bed.Frames(2);
    EXPECT_EQ(bed.skills().getSkillInfo(1001).skillLv, 300);
    EXPECT_EQ(Gold(), gold);
}

TEST_F(UISkillsTest, UpgradesPayTheirLevelsInEveryModeAndATiersFirstLevelOpensTheDiamondPage) {
    Open();
    // Level 2 adds 2 to the 6 attack of level 1, which gives the 8 checked below.
    Press(0, "SkillInfo/UpgradeBtn");
    EXPECT_EQ(bed.skills().getSkillInfo(1001).skillLv, 2);
    EXPECT_EQ(Gold(), "999996") << "level 2 costs 2^2";
    EXPECT_FLOAT_EQ(bed.skills().getSkillInfo(1001).curAtk, 8);

    bed.Click(*PageFind("BgImg/tempImg/tenBtn"));
    EXPECT_EQ(bed.skills().skillLevelUpMode, SKILL_LEVELUP_MODE::TEN);
    EXPECT_EQ(Text(0, "SkillInfo/UpgradeBtn/tipText"), "Level Up x10");
    // Index 1 is the ten mode, so its image alone may be enabled among the four.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Page()->presenter()->view().modeImgs[i]->enabled(), i == 1) << "only the current mode is drawn";
    // The payment uses the rounded price that the button shows: 999996 - 16400 = 983596, not the
    // 16376 of the exact sum.
    Press(0, "SkillInfo/UpgradeBtn");
    EXPECT_EQ(bed.skills().getSkillInfo(1001).skillLv, 12);
    // Levels 3..12 cost 2^3 + ... + 2^12 with level 11 five times dearer: 16376, paid as 16.4 K.
    EXPECT_EQ(Gold(), "983596");
    // The page is looked for a few frames after the purchase, not straight after the press.
    bed.Frames(3);
    ASSERT_TRUE(ui().GetPageIsOpened(EUIPageID::UIGetDiamond)) << "level 11 starts a tier";

    ui().Close(EUIPageID::UIGetDiamond);
    bed.Frames(1);
    // Adds 10^40 gold, far more than levels up to 112 cost (2^112 is about 5 x 10^33), so that the
    // cap on MAX stops the purchase and not the gold: 12 + 100 = 112.
    bed.data().AddGold("1" + std::string(40, '0'));
    bed.Click(*PageFind("BgImg/tempImg/maxBtn"));
    bed.Frames(1);
    Press(0, "SkillInfo/UpgradeBtn");
    EXPECT_EQ(bed.skills().getSkillInfo(1001).skillLv, 112) << "MAX buys exactly 100 levels";
}

TEST_F(UISkillsTest, APurchaseDrawsEachRowOnScreenOnceWithItsGoldAndLevelsBothPaid) {
    Open();
    SetLevel(1001, 15);
    eng::ScrollList& list = *Scroll().gameObject().GetComponent<eng::ScrollList>();
    int draws = 0;
    // Wraps the list's own callback in a counter. The old callback is copied into the capture
    // before the assignment replaces it, so the cells are still drawn as usual.
    list.onUpdateCell = [&draws, draw = list.onUpdateCell](eng::GameObject& cell, int item) {
        ++draws;
        draw(cell, item);
    };
    Press(0, "SkillInfo/UpgradeBtn");
    // No frame runs between the press and this check, so the draw happens inside the press. The
    // two texts below show that this single draw already has the new level and the reduced gold:
    // 1000000 - 65500 = 934500.
    EXPECT_EQ(draws, 2) << "both rows once, not once for the gold and again for the level";
    EXPECT_EQ(Text(0, "SkillInfo/Tip_Txt"), "Level 16 Next boost at level 21");
    EXPECT_EQ(Gold(), "934500") << "65.5 K paid";

    draws = 0;
    bed.data().AddGold("1");
    EXPECT_EQ(draws, 2) << "a change of gold outside a purchase still draws at once";
}

// A refresh leaves a learnt row as it is when nothing it shows changed; each change here must
// still reach the cell.
TEST_F(UISkillsTest, AKeptRowIsDrawnAgainWhenAnythingItShowsChanges) {
    Open();
    SetLevel(1001, 15);
    ASSERT_EQ(Text(0, "SkillInfo/UpgradeBtn/CostTxt"), "65.5k");

    // Leaves 10 gold of the 1000000, below the 65.5k price. The checks follow without a frame in
    // between, so the gold change itself must redraw the row.
    bed.data().AddGold("-999990");
    EXPECT_TRUE(Shown(0, "SkillInfo/UpgradeBtn/grayImg")) << "the gold no longer pays";
    EXPECT_FALSE(In<eng::Button>(0, "SkillInfo/UpgradeBtn").interactable());

    // Only the attack in the record changes here; level, price and gold stay, so a row that
    // compared just those would keep its old text.
    MySkillInfo info = bed.skills().getSkillInfo(1001);
    info.curAtk = 60;
    bed.skills().saveSkillInfo(1001, info);
    Scroll().refreshSkillsScroll();
    EXPECT_EQ(Text(0, "SkillInfo/ATK_Txt"), "ATK:60.0/s+10.0") << "the attack kept in the record";

    // The notation is static state that outlives the fixture. It is set back to letters before the
    // check, so that later tests read their numbers in the usual form.
    LargeNumberModel::SetNotation(LargeNumberModel::Notation::Scientific);
    Scroll().refreshSkillsScroll();
    const std::string scientific = Text(0, "SkillInfo/UpgradeBtn/CostTxt");
    LargeNumberModel::SetNotation(LargeNumberModel::Notation::Letters);
    EXPECT_NE(scientific, "65.5k") << "the number notation";

    bed.Click(*PageFind("BgImg/tempImg/tenBtn"));
    bed.Frames(1);
    EXPECT_EQ(Text(0, "SkillInfo/UpgradeBtn/tipText"), "Level Up x10") << "the purchase mode";
}

// A refresh draws only the parts of a learnt row whose inputs changed; after each change the row
// must read as a page opened afresh draws it.
TEST_F(UISkillsTest, ARowRedrawnInPartsReadsAsAFreshlyDrawnOne) {
    // Joins what the first row shows into one string, so two drawings compare in one step and a
    // failure prints both. Texts are read from hidden labels too, so a part left out of date while
    // hidden also counts as a difference.
    auto look = [this] {
        std::string all;
        for (const char* path : {"SkillInfo/NameTxt", "SkillInfo/ATK_Txt", "SkillInfo/UpgradeBtn/tipText",
                                 "SkillInfo/UpgradeBtn/CostTxt", "SkillInfo/DiamondTxt", "SkillInfo/Tip_Txt"})
            all += Text(0, path) + "|";
        for (const char* path : {"SkillInfo", "SkillFirst", "SkillInfo/DiamondTxt", "SkillInfo/DiamondIcon",
                                 "SkillInfo/UpgradeBtn/grayImg", "SkillInfo/UpgradeBtn/TipImg"})
            all += Shown(0, path) ? "1" : "0";
        all += In<eng::Button>(0, "SkillInfo/UpgradeBtn").interactable() ? " usable " : " unusable ";
        return all + std::to_string(In<eng::Slider>(0, "SkillInfo/LevelProgress").value());
    };
    auto notation = [this](LargeNumberModel::Notation form) {
        LargeNumberModel::SetNotation(form);
        Scroll().refreshSkillsScroll();
    };
    // Changes the attack alone, leaving level and gold as the previous steps made them.
    auto atk = [this](float value) {
        MySkillInfo info = bed.skills().getSkillInfo(1001);
        info.curAtk = value;
        bed.skills().saveSkillInfo(1001, info);
        Scroll().refreshSkillsScroll();
    };
    // The order matters, as each change starts from the state the earlier ones left. The gold that
    // pays again needs the gold taken away before it, level 25 needs level 21 to stay within one
    // tier, and the last two entries bring back the letters and the single-level mode.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the mode", [this] { bed.Click(*PageFind("BgImg/tempImg/tenBtn")); bed.Frames(1); }},
        {"gold that no longer pays", [this] { bed.data().AddGold("-999990"); }},
        {"the top level", [this] { SetLevel(1001, 300); }},
        {"down from the top", [this] { SetLevel(1001, 21); }},
        {"the notation", [&notation] { notation(LargeNumberModel::Notation::Scientific); }},
        {"the attack", [&atk] { atk(60); }},
        {"gold that pays again", [this] { bed.data().AddGold("1000000000000"); }},
        {"the level within its tier", [this] { SetLevel(1001, 25); }},
        {"the notation back", [&notation] { notation(LargeNumberModel::Notation::Letters); }},
        {"the mode back", [this] { bed.Click(*PageFind("BgImg/tempImg/oneBtn")); bed.Frames(1); }},
    };
    Open();
    SetLevel(1001, 15);
    for (const auto& [what, change] : changes) {
        change();
        // The partly redrawn row must be read before the page closes. The row of the reopened page
        // then gives the expected look and is also the starting point for the next change.
        const std::string drawn = look();
        ui().Close(EUIPageID::UISkills);
        bed.Frames(1);
        Open();
        EXPECT_EQ(drawn, look()) << what;
    }
}

TEST_F(UISkillsTest, AnUpgradeOfSeveralLevelsIsRefusedWhenOnlyOneIsPaidFor) {
    Open();
    bed.data().AddGold("-999990");  // 10 gold: level 2 (4) is affordable, levels 2..11 are not
    bed.Click(*PageFind("BgImg/tempImg/tenBtn"));
    bed.Frames(1);
    // Levels 2..11 cost 2^2 + ... + 2^10 = 2044 plus 5 x 2^11 = 10240 for level 11, so 12284 in
    // all against 10 gold. The button must refuse the whole purchase and not buy the one level
    // that the gold covers.
    EXPECT_FALSE(In<eng::Button>(0, "SkillInfo/UpgradeBtn").interactable());
    EXPECT_TRUE(Shown(0, "SkillInfo/UpgradeBtn/grayImg"));
    EXPECT_FALSE(Shown(0, "SkillInfo/UpgradeBtn/TipImg"));
    Press(0, "SkillInfo/UpgradeBtn");
    EXPECT_EQ(bed.skills().getSkillInfo(1001).skillLv, 1);
    EXPECT_EQ(Gold(), "10");

    bed.Click(*PageFind("BgImg/tempImg/oneBtn"));
    bed.Frames(1);
    // Back in the single mode the price is 4 again, which the untouched 10 gold pays.
    EXPECT_TRUE(In<eng::Button>(0, "SkillInfo/UpgradeBtn").interactable());
}

// Needs no bed, as the function is static. Hours do not wrap at a day and may grow past two
// digits: 360000 s is 100 hours, shown as 100:00:00.
TEST(SkillInfoViewTest, CountdownsAreHoursMinutesAndSecondsOfTwoDigitsAtLeast) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    for (const Case& c : {Case{3600, "01:00:00"}, Case{3599, "00:59:59"}, Case{0, "00:00:00"}, Case{61, "00:01:01"},
                          Case{86399, "23:59:59"}, Case{360000, "100:00:00"}})
        EXPECT_EQ(SkillInfoView::calcuTime(c.seconds), c.text) << c.seconds;
}

// Follows learnTime through its states: the start second while the learning runs, -1 once it is
// over and waits for the unlock, and 0 after level 1 is bought. The price of 20 is taken at the
// unlock, not at the start.
TEST_F(UISkillsTest, ALearningCountsDownVideosShortenItAndTheUnlockBuysLevelOne) {
    Open();
    EXPECT_EQ(Text(1, "SkillFirst/LearnBtn/tipText"), "1h");
    EXPECT_EQ(Text(1, "SkillFirst/LearnBtn/CostTxt"), "20") << "5 x 2^1, twice as dear as the first of its tier";
    Press(1, "SkillFirst/LearnBtn");
    EXPECT_EQ(Gold(), "1000000") << "nothing is paid while learning";
    ASSERT_TRUE(Shown(1, "SkillFirst/TimeCount"));
    EXPECT_FALSE(Shown(1, "SkillFirst/LearnBtn"));
    EXPECT_FALSE(Shown(1, "SkillFirst/TimeCount/UnlockBtn"));
    EXPECT_EQ(Text(1, "SkillFirst/TimeCount/timeCountTxt"), "00:59:59") << "drawn at 01:00:00, and the first tick is at once";
    bed.RunFor(1);
    EXPECT_EQ(Text(1, "SkillFirst/TimeCount/timeCountTxt"), "00:59:58");

    // ADAbilityLearnTime is 1800 s: a video takes half an hour off at once, two take the whole hour.
    auto left = [&] {
        // Reads the clock at fixed positions, which works while the hours have two digits; a
        // learning here lasts one hour at most.
        const std::string t = Text(1, "SkillFirst/TimeCount/timeCountTxt");
        return std::stoi(t.substr(0, 2)) * 3600 + std::stoi(t.substr(3, 2)) * 60 + std::stoi(t.substr(6, 2));
    };
    const int before = left();
    Press(1, "SkillFirst/TimeCount/AccelerateBtn");
    bed.RunFor(5.5);  // the video gives its reward after 5 s
    // About six more seconds pass during the press and the 5.5 s run, hence the extra 6 and the
    // tolerance of one tick.
    EXPECT_NEAR(left(), before - 1800 - 6, 1);
    bed.RunFor(4);  // its end card closes
    Press(1, "SkillFirst/TimeCount/AccelerateBtn");
    // Nine seconds cover the second video's reward and its end card, so the unlock button can be
    // pressed next. With less than 1800 s left, the reward takes the count past its end, and it is
    // shown as zero.
    bed.RunFor(9);
    EXPECT_EQ(Text(1, "SkillFirst/TimeCount/timeCountTxt"), "00:00:00");
    EXPECT_EQ(bed.skills().getSkillInfo(1002).learnTime, -1);
    EXPECT_TRUE(Shown(1, "SkillFirst/TimeCount/UnlockBtn"));
    EXPECT_FALSE(Shown(1, "SkillFirst/TimeCount/AccelerateBtn"));
    Press(1, "SkillFirst/TimeCount/UnlockBtn");
    const MySkillInfo learnt = bed.skills().getSkillInfo(1002);
    EXPECT_EQ(learnt.skillLv, 1);
    EXPECT_EQ(learnt.learnTime, 0);
    EXPECT_EQ(Gold(), "999980");
    bed.Frames(3);
    EXPECT_TRUE(ui().GetPageIsOpened(EUIPageID::UIGetDiamond)) << "level 1 starts a tier: 5 diamonds";
}

TEST_F(UISkillsTest, TheLastTickOfACountdownTurnsItIntoTheUnlock) {
    Open();
    Press(1, "SkillFirst/LearnBtn");
    // The first tick comes at once and shows 3599 s, so 3599 further ticks bring the text to zero.
    // The learning ends only on the tick after that, which the run of 1.05 s below allows for.
    bed.RunFor(3599);
    EXPECT_EQ(Text(1, "SkillFirst/TimeCount/timeCountTxt"), "00:00:00");
    EXPECT_GT(bed.skills().getSkillInfo(1002).learnTime, 0) << "the count reached 0 and has not dropped below";
    bed.RunFor(1.05);
    EXPECT_EQ(bed.skills().getSkillInfo(1002).learnTime, -1);
    EXPECT_TRUE(Shown(1, "SkillFirst/TimeCount/UnlockBtn"));
}

class UISkillsEarlyClockTest : public UISkillsTest {
protected:
    // Starts the clock at 1000, smaller than the 1800 s a video takes off: one video moves the
    // start to -800. Such a start must not be confused with the -1 that marks a finished learning.
    UISkillsEarlyClockTest() : UISkillsTest("1000000", 1000) {}
};

// Started at second 1000 of 1970, the hour's learning has its start second pushed below 0 by the
// half-hour videos.
TEST_F(UISkillsEarlyClockTest, VideosThatBringTheStartBelowZeroLeaveAnUnlockThatWorks) {
    Open();
    Press(1, "SkillFirst/LearnBtn");
    // Plays at most two videos, and stops sooner if the unlock already shows, since the accelerate
    // button is then gone.
    for (int video = 0; video < 2 && !Shown(1, "SkillFirst/TimeCount/UnlockBtn"); ++video) {
        Press(1, "SkillFirst/TimeCount/AccelerateBtn");
        bed.RunFor(9.5);  // the reward after 5 s, the end card closed
    }
    ASSERT_TRUE(Shown(1, "SkillFirst/TimeCount/UnlockBtn"));
    Press(1, "SkillFirst/TimeCount/UnlockBtn");
    EXPECT_EQ(bed.skills().getSkillInfo(1002).skillLv, 1);
    EXPECT_EQ(bed.skills().getSkillInfo(1002).learnTime, 0);
}

// Level 1 of a timed learning is paid at the unlock, and the gold may have gone elsewhere since the
// learning started: the unlock waits until the gold pays for it, and gold never goes below zero.
TEST_F(UISkillsTest, TheUnlockWaitsForTheGoldThatPaysLevelOne) {
    Open();
    Press(1, "SkillFirst/LearnBtn");
    // Leaves 10 gold, half of the 20 that level 1 of 1002 costs.
    bed.data().AddGold("-999990");
    MySkillInfo learning = bed.skills().getSkillInfo(1002);
    // Moves the start back by an hour instead of running the clock. The refresh then finds the
    // time used up and writes the -1 checked below.
    learning.learnTime -= 3600;  // an hour has passed
    bed.skills().saveSkillInfo(1002, learning);
    Scroll().refreshSkillsScroll();
    bed.Frames(1);
    ASSERT_EQ(bed.skills().getSkillInfo(1002).learnTime, -1);
    ASSERT_TRUE(Shown(1, "SkillFirst/TimeCount/UnlockBtn"));
    EXPECT_FALSE(In<eng::Button>(1, "SkillFirst/TimeCount/UnlockBtn").interactable());
    EXPECT_TRUE(Shown(1, "SkillFirst/TimeCount/UnlockBtn/grayImg"));
    Press(1, "SkillFirst/TimeCount/UnlockBtn");
    EXPECT_EQ(bed.skills().getSkillInfo(1002).skillLv, 0);
    EXPECT_EQ(Gold(), "10");

    // 10 + 10 gives exactly the price of 20: an equal amount is enough, and the purchase ends at
    // 0.
    bed.data().AddGold("10");  // the gold event rebuilds the list
    bed.Frames(1);
    EXPECT_TRUE(In<eng::Button>(1, "SkillFirst/TimeCount/UnlockBtn").interactable());
    EXPECT_FALSE(Shown(1, "SkillFirst/TimeCount/UnlockBtn/grayImg"));
    Press(1, "SkillFirst/TimeCount/UnlockBtn");
    EXPECT_EQ(bed.skills().getSkillInfo(1002).skillLv, 1);
    EXPECT_EQ(Gold(), "0");
}

TEST_F(UISkillsTest, ALockedRowTellsTheStagesMissingOnlyWhenItsPriceIsPaidFor) {
    Open();
    // The level is set without payment, so the gold is still 1000000 and covers the 8k of the
    // locked row. The stage is then the one thing missing: 1000 - 30 = 970.
    SetLevel(1002, 1);
    ASSERT_EQ(Rows().size(), 3u);
    // 1003's first level: 2 K x 2^1 x BaseVal 2 = 8 K.
    EXPECT_EQ(Text(2, "SkillFirst/LearnBtn/CostTxt"), "8k");
    EXPECT_EQ(Text(2, "SkillFirst/LearnBtn/tipText"), "New Skill");
    EXPECT_TRUE(Shown(2, "SkillFirst/LearnTip"));
    EXPECT_EQ(Text(2, "SkillFirst/LearnTip"), "Still need break 970 walls to learn");
    EXPECT_FALSE(In<eng::Button>(2, "SkillFirst/LearnBtn").interactable());
    EXPECT_TRUE(Shown(2, "SkillFirst/LearnBtn/grayImg"));

    bed.data().AddGold("-995000");  // 5000 gold, below the price
    bed.Frames(1);
    // The button stays grey as before, but the reason is now the price, so the tip about stages is
    // hidden.
    EXPECT_FALSE(Shown(2, "SkillFirst/LearnTip"));
    EXPECT_FALSE(In<eng::Button>(2, "SkillFirst/LearnBtn").interactable());
    EXPECT_TRUE(Shown(2, "SkillFirst/LearnBtn/grayImg"));
}

// Gold or levels that change no row keep the rows; a stage that moves a locked row on changes it.
TEST_F(UISkillsTest, ALockedRowFollowsTheStageWhileTheScreenIsOpen) {
    Open();
    SetLevel(1002, 1);
    struct StageCase {
        int32_t stage;
        bool canLearn;
        const char* tip;  // nullptr: no tip shown
    };
    // The required stage itself is enough: 1000 unlocks and 999 is one short. Going back down in
    // the last case checks that the row can lock again. The gold stays above the price throughout,
    // so each missing stage shows its tip.
    const StageCase cases[] = {{500, false, "Still need break 500 walls to learn"}, {1000, true, nullptr}, {999, false, "Still need break 1 walls to learn"}};
    for (const StageCase& c : cases) {
        SCOPED_TRACE(c.stage);
        bed.data().setCurStageLevel(c.stage);
        bed.data().AddGold("1");  // a kill's gold refreshes the screen
        bed.Frames(1);
        ASSERT_EQ(Rows().size(), 3u);
        EXPECT_EQ(Row(2).isCanLearn, c.canLearn);
        EXPECT_EQ(In<eng::Button>(2, "SkillFirst/LearnBtn").interactable(), c.canLearn);
        EXPECT_EQ(Shown(2, "SkillFirst/LearnTip"), c.tip != nullptr);
        if (c.tip) {
            EXPECT_EQ(Text(2, "SkillFirst/LearnTip"), c.tip);
        }
    }
}

TEST_F(UISkillsTest, ThePanelSlidesUpOnOpenAndDownBeforeThePageCloses) {
    // Opens through the manager and not through Open(), which would wait until the slide is over;
    // two frames catch the panel still below its resting place.
    ui().Open(EUIPageID::UISkills);
    bed.Frames(2);
    ASSERT_NE(Page(), nullptr);
    auto y = [&](const char* path) { return eng::UiLayout::WorldPosition(*PageFind(path)).y; };
    EXPECT_LT(y("BgImg"), y("StopPos"));
    bed.RunFor(0.6);
    EXPECT_FLOAT_EQ(y("BgImg"), y("StopPos"));

    bed.Click(*PageFind("BgImg/tempImg/fiftyBtn"));
    bed.Click(*PageFind("BgImg/CloseBtn"));
    // The page has to stay open while its panel moves. The two runs add up to 0.7 s, long enough
    // for the slide to end and the page to close.
    bed.RunFor(0.3);
    EXPECT_TRUE(ui().GetPageIsOpened(EUIPageID::UISkills)) << "still sliding down";
    EXPECT_LT(y("BgImg"), y("StopPos"));
    bed.RunFor(0.4);
    EXPECT_FALSE(ui().GetPageIsOpened(EUIPageID::UISkills));

    Open();
    // The mode is kept in the skills data and not in the page, so the fifty chosen before the
    // close still applies to the new opening.
    EXPECT_EQ(Text(0, "SkillInfo/UpgradeBtn/tipText"), "Level Up x50") << "the mode stays as chosen";
}

TEST_F(UISkillsTest, AReopenedPageShowsNothingOfTheLastOpening) {
    Open();
    const std::string name = Text(0, "SkillInfo/NameTxt");
    const eng::Vec3 scale = In<eng::Label>(0, "SkillInfo/NameTxt").gameObject().transform().localScale();
    // Spoils a text, a scale and an active flag, three kinds of state that a reopened page has to
    // restore. The page is then closed through the manager, as its close button is switched off.
    In<eng::Label>(0, "SkillInfo/NameTxt").text = "stale";
    In<eng::Label>(0, "SkillInfo/NameTxt").gameObject().transform().SetLocalScale({3, 3, 3});
    PageFind("BgImg/CloseBtn")->gameObject().SetActive(false);
    ui().Close(EUIPageID::UISkills);
    bed.Frames(1);

    Open();
    EXPECT_EQ(Text(0, "SkillInfo/NameTxt"), name);
    EXPECT_EQ(In<eng::Label>(0, "SkillInfo/NameTxt").gameObject().transform().localScale(), scale);
    EXPECT_TRUE(PageFind("BgImg/CloseBtn")->gameObject().activeSelf());
    bed.Click(*PageFind("BgImg/CloseBtn"));
    bed.RunFor(0.7);
    EXPECT_FALSE(ui().GetPageIsOpened(EUIPageID::UISkills)) << "the close button of this opening closes it once";
}

// Reuses the skills bed for the reward page. Open(float) hides the base class's Open(), so these
// tests start without the skills screen.
class UIGetDiamondTest : public UISkillsTest {
protected:
    // Waits for the panel to pop in before handing out the presenter. The reference belongs to the
    // page, so the tests stop using it once the page closes.
    UIGetDiamondPresenter& Open(float bonus) {
        ui().Open(EUIPageID::UIGetDiamond, bonus);
        bed.RunFor(0.4);
        auto* page = dynamic_cast<UIGetDiamond*>(ui().GetPage(EUIPageID::UIGetDiamond)->m_ui.get());
        return *page->presenter();
    }
    std::string Value(UIGetDiamondPresenter& p) { return p.view.rewardValue->text; }
    int Diamonds() { return bed.data().GetTotalDiamondInt(); }
};

TEST_F(UIGetDiamondTest, ThePlainBonusIsPaidTruncatedWhenThePanelHasPoppedOut) {
    const int before = Diamonds();
    UIGetDiamondPresenter& page = Open(12.7f);
    // The label keeps one decimal while the payment drops the fraction: 12.7 is shown and 12 is
    // paid.
    EXPECT_EQ(Value(page), "12.7");
    EXPECT_EQ(page.view.collectTxt->text, "Collect x2");
    bed.Click(page.view.btnGray->transform());
    // A second press during the pop-out must not pay again, so the total below grows by 12 and not
    // by 24.
    bed.Click(page.view.btnGray->transform());  // pressed again while it pops out
    EXPECT_EQ(Diamonds(), before) << "paid only when the pop-out ends";
    bed.RunFor(0.3);
    EXPECT_EQ(Diamonds(), before + 12);
    EXPECT_FALSE(ui().GetPageIsOpened(EUIPageID::UIGetDiamond));
}

TEST_F(UIGetDiamondTest, AWatchedVideoPaysTheMultipliedBonusOnceAndOkOnlyCloses) {
    const int before = Diamonds();
    UIGetDiamondPresenter& page = Open(5);
    bed.Click(page.view.btnPurple->transform());
    // Runs past the reward at 5 s but not to the end of the ad. The bonus of 5 is doubled and paid
    // at this point, before OK is pressed, and the choices are hidden.
    bed.RunFor(6);
    EXPECT_EQ(Diamonds(), before + 10);
    EXPECT_EQ(Value(page), "10.0");
    EXPECT_FALSE(page.view.selectbtn->activeSelf());
    bed.RunFor(4);  // the end card closes the ad
    ASSERT_TRUE(page.view.okBtn->gameObject().activeInHierarchy());
    bed.Click(page.view.okBtn->transform());
    bed.RunFor(0.3);
    EXPECT_FALSE(ui().GetPageIsOpened(EUIPageID::UIGetDiamond));
    EXPECT_EQ(Diamonds(), before + 10);
    // The reward handler list outlives the page, so a callback left in it would still be called
    // for a later video.
    EXPECT_EQ(AdMgr::Instance().OnRewardSuccessHandler.size(), 0u);
}

TEST_F(UIGetDiamondTest, AVideoThatFailsLeavesBothChoices) {
    const int before = Diamonds();
    // Set before the press, so that the video closes without giving its reward. Both choices must
    // remain, and the plain bonus of 5 can still be collected.
    bed.engine().ads().SetMode(eng::AdMode::CloseEarly);
    UIGetDiamondPresenter& page = Open(5);
    bed.Click(page.view.btnPurple->transform());
    bed.RunFor(4);
    EXPECT_TRUE(page.view.selectbtn->activeSelf());
    EXPECT_EQ(Diamonds(), before);
    bed.Click(page.view.btnGray->transform());
    bed.RunFor(0.3);
    EXPECT_EQ(Diamonds(), before + 5);
    EXPECT_EQ(AdMgr::Instance().OnRewardSuccessHandler.size(), 0u) << "the page took its callback with it";
}

}  // namespace
}  // namespace FrameWork
