/*
 * Checks the chest's and the drink's reward pages: the sum shown, which button pays it and when,
 * and that taps beside the buttons go nowhere. Each test starts the game through Start, which
 * fixes the hero's attack so that sums can be worked out by hand, and opens a page through UIMgr.
 * Some tests run on a copy of the content with one Global value changed. A GoldEvents made before
 * the clicks counts the payments of a given sum.
 */
#include <gtest/gtest.h>

#include <gmpxx.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/sdk/AdMode.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"
#include "game/ads/AdMgr.h"
#include "game/config/GlobalData.h"
#include "game/data/DataMgr.h"
#include "game/data/LargeNumberModel.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/game/ui/screens/ChangedContent.h"
#include "tests/game/ui/screens/GoldEvents.h"
#include "tests/game/ui/screens/MenuBed.h"

namespace FrameWork {
namespace {

// Paths start below the UI root, where MenuBed::Find searches.
constexpr const char* kChest = "UITreasureRewardPanel/UITreasureRewardPanel/TearsureReward/";
constexpr const char* kDrink = "UIEnergyDrinkRewardPanel/UIEnergyDrinkRewardPanel/EnergyDrinkReward/";

// The shipped content with one Global value changed.
std::string WithGlobal(const std::filesystem::path& where, const std::string& key, const std::string& value) {
    // The comma belongs to the match: without it the key RewardChest would also hit a line
    // beginning with RewardChestAD. Everything after the key is replaced by the new value, and
    // other lines pass through unchanged.
    return ChangedContent(where, "Global", [&](const std::string& line) -> std::optional<std::string> {
        return line.rfind(key + ",", 0) == 0 ? key + "," + value : line;
    });
}

class RewardPanelsTest : public ::testing::Test {
protected:
    // The main menu over the battle, the hero's attack set to atk per second.
    std::unique_ptr<MenuBed> Start(const std::string& content, float atk = 1500) {
        auto bed = std::make_unique<MenuBed>(data.path(), MenuBed::kNow, MenuBed::Seed{}, content);
        SkillData& skills = DataMgr::Instance().GetSkillData();
        // The skill is changed in a local variable and takes effect through saveSkillInfo. With
        // the default of 1500 the current attack reads "1500", which the chest test checks before
        // relying on it.
        MySkillInfo jab = skills.getSkillInfo(1001);
        jab.curAtk = atk;
        skills.saveSkillInfo(1001, jab);
        return bed;
    }
    static void OpenPage(MenuBed& bed, int page) {
        UIMgr::Instance().Open(page, 100);
        bed.RunFor(0.3);
        ASSERT_TRUE(UIMgr::Instance().GetPageIsOpened(page));
    }
    static eng::Transform& Element(MenuBed& bed, const std::string& path) {
        eng::Transform* t = bed.Find(path);
        if (!t) throw std::runtime_error("no element " + path);
        return *t;
    }
    static std::string Text(MenuBed& bed, const std::string& path) {
        return Element(bed, path).gameObject().GetComponent<eng::Label>()->text;
    }
    static bool Open(int page) { return UIMgr::Instance().GetPageIsOpened(page); }

    eng::log::Capture capture;
    // Changed content and saved data go in separate folders.
    TempDir content, data;
};

TEST_F(RewardPanelsTest, TheChestPaysAttackTimesRewardChestOrRewardChestADTimesThatAfterAVideo) {
    // An attack of 1500 times a RewardChest of 60 gives 90000, shown as +90k. After a video the
    // sum is three times that, 270000.
    auto bed = Start(WithGlobal(content.path(), "RewardChest", "60"));
    ASSERT_EQ(DataMgr::Instance().GetCurrentAtk(), "1500");
    const std::string reward = std::string(kChest) + "RewardInfo/number_ArtStatic_8/reward_gold_value";
    GoldEvents gold;

    OpenPage(*bed, EUIPageID::UITreasureRewardPanel);
    EXPECT_EQ(Text(*bed, reward), "+90k");
    bed->Click(Element(*bed, std::string(kChest) + "NormalCollect/btn_gray_9"));
    EXPECT_FALSE(Open(EUIPageID::UITreasureRewardPanel));
    EXPECT_EQ(gold.Count(90000), 1u);

    // The ad mode is set before the click that asks for the video.
    bed->engine().ads().SetMode(eng::AdMode::Fill);
    OpenPage(*bed, EUIPageID::UITreasureRewardPanel);
    bed->Click(Element(*bed, std::string(kChest) + "VedioCollect/btn_purple_11"));
    EXPECT_FALSE(Open(EUIPageID::UITreasureRewardPanel)) << "closed at once; the video pays later";
    // The page is gone but the video still runs, so nothing may be paid yet.
    EXPECT_EQ(gold.Count(270000), 0u);
    bed->RunFor(eng::AdNetwork::kRewardedSeconds + 0.5);
    EXPECT_EQ(gold.Count(270000), 1u);
    // Still the one payment from the plain button: the video pays 270000 in place of 90000, not on
    // top of it.
    EXPECT_EQ(gold.Count(90000), 1u);
    // The next video asked for elsewhere pays the chest nothing more.
    AdMgr::Instance().ShowRewardedVideo();
    // Runs this second video to its end, so a request left over from the chest would have been
    // paid by now.
    bed->RunFor(eng::AdNetwork::kRewardedSeconds + 0.5);
    EXPECT_EQ(gold.Count(270000), 1u);
}

TEST_F(RewardPanelsTest, TheDrinkPaysOnlyAfterAVideoAndItsOtherButtonsJustClose) {
    auto bed = Start(BRINDLEWICK_CONTENT_DIR);
    // Taken from the loaded content, so it is worked out after Start and follows a change of
    // RewardJar.
    const mpz_class reward = mpz_class(1500) * mpz_class(GlobalData::RewardJar());
    GoldEvents gold;
    // Neither button may pay, so the count is taken after both have been clicked.
    for (const char* button : {"OkBtn", "Selectbtn/btn_gray_1"}) {
        OpenPage(*bed, EUIPageID::UIEnergyDrinkRewardPanel);
        bed->Click(Element(*bed, std::string(kDrink) + button));
        EXPECT_FALSE(Open(EUIPageID::UIEnergyDrinkRewardPanel)) << button;
    }
    EXPECT_EQ(gold.Count(reward), 0u);

    bed->engine().ads().SetMode(eng::AdMode::Fill);
    OpenPage(*bed, EUIPageID::UIEnergyDrinkRewardPanel);
    EXPECT_EQ(Text(*bed, std::string(kDrink) + "number_ArtStatic_6/reward_gold_value"),
              "+" + LargeNumberModel::GetAbbreviationNumber(reward));
    bed->Click(Element(*bed, std::string(kDrink) + "Selectbtn/btn_purple_3"));
    EXPECT_FALSE(Open(EUIPageID::UIEnergyDrinkRewardPanel));
    // The page closed on the click, so the payment has to arrive without it once the video ends.
    bed->RunFor(eng::AdNetwork::kRewardedSeconds + 0.5);
    EXPECT_EQ(gold.Count(reward), 1u);
}

TEST_F(RewardPanelsTest, ATapBesideTheButtonsReachesNeitherThePageNorTheMenuBeneath) {
    auto bed = Start(BRINDLEWICK_CONTENT_DIR);
    for (int page : {EUIPageID::UITreasureRewardPanel, EUIPageID::UIEnergyDrinkRewardPanel}) {
        OpenPage(*bed, page);
        // The main menu's map button lies under the mask; the panel's own decoration lies under
        // the middle of the screen.
        bed->Tap(eng::UiLayout::ScreenCenter(bed->Menu("QHCJ")));
        // Hits the panel's decoration, which must neither close the page nor pass the tap on.
        bed->Tap({540, 1100});
        EXPECT_TRUE(Open(page)) << page;
        // An open tips page would show that the tap on the map button had got through to the menu.
        EXPECT_FALSE(Open(EUIPageID::UITipsPanel)) << page;
        // Closed by hand, since the taps must have left it open, so that the second page is tested
        // alone.
        UIMgr::Instance().Close(page);
        bed->Frame();
    }
}

TEST_F(RewardPanelsTest, AChestFactorThatIsNoNumberIsToldAndThePagePaysNothing) {
    // The word "lots" cannot be read as a number, so the factor counts as nothing: the page still
    // opens, shows +0 and names the key in the log.
    auto bed = Start(WithGlobal(content.path(), "RewardChest", "lots"));
    GoldEvents gold;
    OpenPage(*bed, EUIPageID::UITreasureRewardPanel);
    EXPECT_TRUE(capture.Contains("UITreasureRewardPanel: Global 'RewardChest'")) << capture.text();
    EXPECT_EQ(Text(*bed, std::string(kChest) + "RewardInfo/number_ArtStatic_8/reward_gold_value"), "+0");
    bed->Click(Element(*bed, std::string(kChest) + "NormalCollect/btn_gray_9"));
    EXPECT_FALSE(Open(EUIPageID::UITreasureRewardPanel));
    // Not even a payment of zero is sent, so listeners hear nothing from the click.
    EXPECT_EQ(gold.Count(0), 0u);
}

}  // namespace
}  // namespace FrameWork
