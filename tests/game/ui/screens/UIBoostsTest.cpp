// The boosts screen and the boost reward panel on the skills content (nothing earns gold or starts
// a boost by itself), with boosts started at a chosen time left. "ADItemID" is 103 (twice the
// damage for 1800 s), "ADReward" pays 30 diamonds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameComponents.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/screens/BoostCountdown.h"
#include "game/ui/screens/UIBoostRewardPanel.h"
#include "game/ui/screens/UIBoosts.h"
#include "game/ui/screens/UIShop.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/game/GameBed.h"
#include "tests/game/ui/screens/ShopBoostsBed.h"
#include "tests/game/ui/screens/SkillsContent.h"

namespace FrameWork {
namespace {

class UIBoostsTest : public ::testing::Test {
protected:
    UIBoosts& Open() { return bed.Open<UIBoosts>(EUIPageID::UIBoosts); }
    UIBoostRewardPanelPresenter& OpenPanel() { return *bed.Open<UIBoostRewardPanel>(EUIPageID::UIBoostRewardPanel).presenter(); }
    std::string TopTime(UIBoosts& page) { return bed.Part<eng::Label>(bed.At(page, "BgImg/ActiveBoost/Image/activatedTime")).text; }
    bool Shown(UIBoosts& page, const std::string& path) { return bed.At(page, path).gameObject().activeSelf(); }
    // This is the number of items the list holds, which does not depend on how many cells fit on
    // the screen.
    int Rows(UIBoosts& page) { return bed.Part<eng::ScrollList>(bed.At(page, "BgImg/Scroll View")).itemCount(); }
    std::string RowTime(UIBoosts& page, int item) {
        return bed.Part<eng::Label>(bed.InCell(page, item, "BlackImg/bg/activatedTime")).text;
    }
    void Close(int pageID) {
        UIMgr::Instance().Close(pageID);
        bed.Frames(1);
    }
    // Plays the panel's video to its reward (after 5 s) and lets the ad close.
    void WatchVideo() {
        // The panel has to be open, since the button is looked up by its full path from the root
        // of the world.
        bed.Click(bed.engine().world().Find("GameMgr/UIRoot/UIBoostRewardPanel/BoostPanel/Get_btn")->transform());
        // The 11 s also run off any boost in progress, so the expected time left in the
        // lengthening test depends on this number.
        bed.RunFor(11);
    }

    ShopBoostsBed bed;
};

TEST(BoostCountdownTest, TheRowsAndTheTopPanelCountHoursPastADay) {
    // 3724 s is 1 h, 2 min and 4 s. 89999 s is one second short of 25 h and must read 24:59:59, so
    // the hours do not wrap at 24.
    for (auto [seconds, text] : {std::pair{0, "00:00:00"}, {3724, "01:02:04"}, {89999, "24:59:59"}})
        EXPECT_EQ(BoostCountdown::calcuTime(seconds), text) << seconds;
}

// The screen has already counted one second off when it is read, while the panel still shows the
// full time. From 3725 s they read 01:02:04 and 01:02:05. From 90000 s the screen keeps 24 hours
// and shows 24:59:59, but the panel drops 86400 s and shows the remaining 3600 s as 01:00:00.
TEST_F(UIBoostsTest, TheListAndTheTopPanelTickAtOnceWhileTheRewardPanelDropsWholeDays) {
    struct Case {
        int32_t left;
        const char* screen;  // boosts screen: row and top panel, one tick in
        const char* panel;   // boost reward panel
    };
    for (const Case& c : {Case{3725, "01:02:04", "01:02:05"}, Case{90000, "24:59:59", "01:00:00"}}) {
        // The total of 100000 s is larger than both times left, so neither case starts with more
        // time left than its boost has in all.
        bed.StartBoost(103, 100000, c.left);
        UIBoosts& page = Open();
        EXPECT_EQ(RowTime(page, 0), c.screen) << c.left;
        EXPECT_EQ(TopTime(page), c.screen) << c.left;
        Close(EUIPageID::UIBoosts);
        UIBoostRewardPanelPresenter& panel = OpenPanel();
        EXPECT_EQ(panel.restTimeLabel()->text, c.panel) << c.left;
        Close(EUIPageID::UIBoostRewardPanel);
        // The boost is taken out so that the second case starts its own and does not meet the one
        // left by the first.
        bed.data().GetShopData().removeShopItemInfo(103);
    }
}

TEST_F(UIBoostsTest, WithNoBoostTheTopPanelShowsTheTipAndTheListIsEmpty) {
    UIBoosts& page = Open();
    EXPECT_TRUE(Shown(page, "BgImg/ActiveBoost/ActivatedTip"));
    EXPECT_FALSE(Shown(page, "BgImg/ActiveBoost/ItemIcon"));
    EXPECT_EQ(Rows(page), 0);
}

// The rows follow the order of starting: 104 is row 0 and 105 is row 1. With nothing chosen the
// top panel takes the first, and a click on a row stores that boost's id in the prefs and moves
// the panel to it.
TEST_F(UIBoostsTest, ChoosingARowShowsItOnTopAfterTheScreenWasClosedAndOpenedAgain) {
    bed.StartBoost(104, 1800, 1000, 3);
    bed.StartBoost(105, 3600, 3000, 5);
    Close(EUIPageID::UIBoosts);
    Open();
    Close(EUIPageID::UIBoosts);  // its listener must go with it
    UIBoosts& page = Open();
    ASSERT_EQ(Rows(page), 2);
    // A second or two has gone by since the boosts were started.
    EXPECT_EQ(TopTime(page).substr(0, 6), "00:16:") << "none chosen: the first started";
    EXPECT_FALSE(Shown(page, "BgImg/ActiveBoost/ActivatedTip"));
    bed.Click(bed.InCell(page, 1, "BlackImg"));
    bed.Frames(1);
    EXPECT_EQ(bed.engine().prefs()->GetInt("ActivatedItemID", 0), 105);
    // 3000 s is exactly 00:50:00, so this prefix appears once a second has been counted off and
    // then holds for a minute.
    EXPECT_EQ(TopTime(page).substr(0, 6), "00:49:");
}

TEST_F(UIBoostsTest, TheShopButtonLeavesForTheShop) {
    UIBoosts& page = Open();
    bed.Click(bed.At(page, "BgImg/ShopImage/OpenBtn"));
    bed.RunFor(0.5);
    EXPECT_FALSE(UIMgr::Instance().GetPageIsOpened(EUIPageID::UIBoosts));
    EXPECT_TRUE(UIMgr::Instance().GetPageIsOpened(EUIPageID::UIShop));
}

TEST_F(UIBoostsTest, AVideoLengthensTheRunningBoostAndTheBarFollows) {
    bed.StartBoost(103, 600, 100);
    UIBoostRewardPanelPresenter& panel = OpenPanel();
    // The bar shows the time left as a share of the boost's total, here 100 of 600 s.
    EXPECT_FLOAT_EQ(panel.slider()->value(), 100.0f / 600);
    WatchVideo();
    // 100 s left and 1800 s more, less the 11 s the video and its end card took.
    EXPECT_EQ(panel.totalMaxTime, 2400);
    EXPECT_NEAR(panel.totalTime, 100 + 1800 - 11, 1);
    EXPECT_FLOAT_EQ(panel.slider()->value(), static_cast<float>(panel.totalTime) / 2400);
    // Still one entry: the video lengthened boost 103 and did not add a second one beside it.
    EXPECT_EQ(bed.data().GetShopData().shopDataDic().ShopDic.size(), 1u);
}

TEST_F(UIBoostsTest, EverySixthVideoPaysTheDiamondsOnceAndClearsTheDots) {
    const int before = bed.Diamonds();
    UIBoostRewardPanelPresenter& panel = OpenPanel();
    // Counts the dots whose image is enabled, one for each video watched towards the next
    // diamonds.
    auto lit = [&panel] {
        int n = 0;
        for (const auto& dot : panel.dots()) n += dot->enabled() ? 1 : 0;
        return n;
    };
    ASSERT_EQ(panel.dots().size(), 6u);
    EXPECT_EQ(lit(), 0);
    for (int video = 1; video <= 5; ++video) WatchVideo();
    EXPECT_EQ(lit(), 5);
    EXPECT_EQ(bed.Diamonds(), before);
    WatchVideo();
    // The dots start again from none while WatchVideoTime goes on to 6, so the count itself is not
    // reset by the payment.
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(bed.Diamonds(), before + 30);
    EXPECT_EQ(bed.data().GetCharacterData().WatchVideoTime, 6);
    // No reward listener may outlive its video. One left behind could answer the next reward as
    // well and pay twice.
    EXPECT_EQ(AdMgr::Instance().OnRewardSuccessHandler.size(), 0u);
}

// The skills content with the panel's two settings out of their form: a boost key that is no
// number and a reward with no second field.
class MalformedPanelContent {
public:
    // The content is copied again into a folder of its own because the one from SkillsContent is
    // shared by the whole test program, and a broken table there would reach other tests.
    MalformedPanelContent() {
        namespace fs = std::filesystem;
        fs::copy(SkillsContent::DirWithoutBattle(), dir.path() / "content", fs::copy_options::recursive);
        const fs::path global = dir.path() / "content" / "tables" / "Global.csv";
        std::ifstream in(global);
        std::ostringstream out;
        // The comma is part of the match, so a longer key that begins with the same letters is
        // left alone. Lines that match neither key are written back as they were.
        for (std::string line; std::getline(in, line);)
            out << (line.rfind("ADItemID,", 0) == 0 ? "ADItemID,brew" : line.rfind("ADReward,", 0) == 0 ? "ADReward,30" : line) << "\n";
        // The whole table is in memory by now. The file is closed before it is opened for writing,
        // which empties it.
        in.close();
        std::ofstream(global) << out.str();
    }
    std::string content() const { return (dir.path() / "content").string(); }
    std::filesystem::path data() const { return dir.path() / "data"; }

private:
    TempDir dir;
};

TEST(UIBoostRewardPanelContentTest, SettingsOutOfTheirFormAreNamedAndPayNothing) {
    // The order of these locals matters: they are destroyed in reverse, so the game is gone before
    // its folder is deleted. The capture also begins before the game starts and so covers what is
    // logged during loading.
    MalformedPanelContent made;
    eng::log::Capture log;
    GameBed bed({.contentDir = made.content(),
                 .dataDir = made.data(),
                 .registerComponents = brindlewick::RegisterGameComponents,
                 .seed = {}});
    // At most 300 frames are given to the start. The assertion below then tells a start that never
    // settled from a fault of the panel.
    for (int frame = 0; frame < 30 * 10 && !GameBed::LevelIdle(); ++frame) bed.Frame();
    ASSERT_TRUE(GameBed::LevelIdle());
    // With five videos already counted, the next one is the sixth, which would pay the diamonds. A
    // single video thus puts both broken settings to use.
    DataMgr::Instance().GetCharacterData().WatchVideoTime = 5;
    const int before = DataMgr::Instance().GetTotalDiamondInt();
    UIMgr::Instance().Open(EUIPageID::UIBoostRewardPanel);
    bed.RunFor(0.5);
    bed.Click(bed.engine().world().Find("GameMgr/UIRoot/UIBoostRewardPanel/BoostPanel/Get_btn")->transform());
    bed.RunFor(11);
    EXPECT_TRUE(log.Contains("key 'ADItemID'")) << log.text();
    EXPECT_TRUE(log.Contains("Global ADItemID 'brew' is not a key of ADMultipleItem; no boost is started")) << log.text();
    EXPECT_TRUE(log.Contains("key 'ADReward'")) << log.text();
    EXPECT_EQ(DataMgr::Instance().GetTotalDiamondInt(), before);
    EXPECT_EQ(DataMgr::Instance().GetCharacterData().WatchVideoTime, 6) << "the video still counts";
    EXPECT_TRUE(DataMgr::Instance().GetShopData().shopDataDic().ShopDic.empty());
}

}  // namespace
}  // namespace FrameWork
