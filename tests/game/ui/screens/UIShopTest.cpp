// The shop on the skills content (level 1 of the first ability: 6 attack a second, nothing earns
// gold by itself), opened through the UI manager and pressed through the normal input path. The
// shipped Shop table: mystery brews (Item1, Item2), fixed boosts (Item3 Triple Strike 104 for 40,
// Item4, Item5) and gold (Item6 Pouch of Gold, 600 s for 10, ...).

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "game/config/ConfigMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/screens/ShopInfoView.h"
#include "game/ui/screens/UIShop.h"
#include "tests/game/ui/screens/ShopBoostsBed.h"

namespace FrameWork {
namespace {

class UIShopTest : public ::testing::Test {
protected:
    UIShop& Open() { return bed.Open<UIShop>(EUIPageID::UIShop); }
    // The offers all sit in cell 0, split into sections, while the item numbers run on across
    // them, so section and number have to match: Item3 is in SecondInfo and Item6 in ThirdInfo.
    // The 0.4 s that pass here count towards the note's two seconds.
    void Buy(UIShop& shop, int item, const std::string& section) {
        bed.Click(bed.InCell(shop, 0, section + "/Item" + std::to_string(item) + "/BuyBtn"));
        bed.RunFor(0.4);
    }
    bool DialogShown(UIShop& shop) { return bed.At(shop, "BgImg/TipPanel").gameObject().activeSelf(); }
    bool NoteShown(UIShop& shop) { return bed.At(shop, "BgImg/NotEnoughTip").gameObject().activeSelf(); }
    // Works on the open dialog, so a Buy that the player can afford has to come first.
    void Purchase(UIShop& shop) {
        bed.Click(bed.At(shop, "BgImg/TipPanel/PurchaseBtn"));
        bed.RunFor(0.1);
    }
    std::string Text(UIShop& shop, const std::string& path) { return bed.Part<eng::Label>(bed.At(shop, path)).text; }
    // Returns a row by value, which lets a test change its fields without touching the shop table.
    static ShopInfo Row(int id) { return ConfigMgr::DicToObject<ShopInfo>(ConfigMgr::Instance().getLine(id, "Shop")); }

    ShopBoostsBed bed;
};

TEST(ShopInfoViewTest, TheRefreshCountdownReadsHoursMinutesAndSeconds) {
    // The hours run on past a day, so 90000 s reads 25h and not 1h.
    for (auto [seconds, text] : {std::pair{0, "00h 00m 00s"}, {3725, "01h 02m 05s"}, {90000, "25h 00m 00s"}})
        EXPECT_EQ(ShopInfoView::calcuTime(seconds), text) << seconds;
}

TEST_F(UIShopTest, TheCellNumbersOffersOverTheWholeTableAndFillsEachKind) {
    UIShop& shop = Open();
    EXPECT_EQ(bed.Part<eng::Label>(bed.InCell(shop, 0, "FirstInfo/Item2/ItemName")).text, "Grand Mystery Brew");
    EXPECT_EQ(bed.Part<eng::Label>(bed.InCell(shop, 0, "SecondInfo/Item3/BuyBtn/PriceTxt")).text, "40");
    // Gold worth 600 s of 6 a second.
    EXPECT_EQ(bed.Part<eng::Label>(bed.InCell(shop, 0, "ThirdInfo/Item6/ItemTip")).text, "+3.6k");
    EXPECT_EQ(Text(shop, "BgImg/PlayerInfo/diamondImg/diamondTxt"), std::to_string(bed.Diamonds()));
}

TEST_F(UIShopTest, TheRefreshCountdownShowsZeroForASecondThenTheNextPeriod) {
    // The period (ShopFlashTime 21600 s) started 21598 s ago: 2 s are left.
    bed.engine().prefs()->SetInt("BoostsRefreshTime", static_cast<int>(bed.Now() - 21598));
    UIShop& shop = Open();
    const auto& countdown = bed.Part<eng::RichLabel>(bed.InCell(shop, 0, "FirstInfo/TipImg/Image/BoostsRefreshTime"));
    EXPECT_EQ(countdown.text(), "00h 00m 01s") << "the first tick comes at once";
    bed.RunFor(1);
    EXPECT_EQ(countdown.text(), "00h 00m 00s");
    bed.RunFor(1);
    // Zero stays up for its own second and the new period is then one second in: 21600 - 1 = 21599
    // s, which is 05h 59m 59s. A full 06h 00m 00s is never shown at this change.
    EXPECT_EQ(countdown.text(), "05h 59m 59s");
    bed.RunFor(1);
    EXPECT_EQ(countdown.text(), "05h 59m 58s");
}

TEST_F(UIShopTest, AFixedBoostTakesItsPriceMultipliesTheAttackAndIsLengthenedWhenBoughtAgain) {
    // 80 diamonds pay for exactly two purchases at 40, so the second also tests a balance equal to
    // the price.
    bed.SetDiamonds(80);
    UIShop& shop = Open();
    Buy(shop, 3, "SecondInfo");
    ASSERT_TRUE(DialogShown(shop));
    Purchase(shop);
    EXPECT_FALSE(DialogShown(shop));
    EXPECT_EQ(bed.Diamonds(), 40);
    EXPECT_EQ(bed.data().atkMultiple, 3);
    // The attack of 6 times 3. Buying the boost again must leave it there, where stacking would
    // give 54.
    EXPECT_EQ(bed.data().GetCurrentAtk(), "18");
    EXPECT_EQ(Text(shop, "BgImg/PlayerInfo/diamondImg/diamondTxt"), "40");
    // Kept to show that buying again adds to the running boost's length and does not restart it.
    const int64_t started = bed.data().GetShopData().getShopItemInfo(104).itemActiveTime;

    Buy(shop, 3, "SecondInfo");
    ASSERT_TRUE(DialogShown(shop)) << "40 diamonds pay a price of 40";
    Purchase(shop);
    EXPECT_EQ(bed.Diamonds(), 0);
    const ShopItemInfo boost = bed.data().GetShopData().getShopItemInfo(104);
    // Two purchases of 1800 s each, held in one entry with the first start time.
    EXPECT_EQ(boost.COUNTDOWN_TIME, 3600);
    EXPECT_EQ(boost.itemActiveTime, started);
    EXPECT_EQ(bed.data().GetShopData().shopDataDic().ShopDic.size(), 1u);
    EXPECT_EQ(bed.data().atkMultiple, 3) << "lengthened, not stacked";
}

TEST_F(UIShopTest, GoldIsWorthTheOffersSecondsOfTheBoostedAttack) {
    bed.SetDiamonds(100);
    bed.StartBoost(102, 300, 300);  // twice the damage: 12 a second
    UIShop& shop = Open();
    Buy(shop, 6, "ThirdInfo");
    Purchase(shop);
    // The bed's 1000 gold plus 600 s at the boosted 12 a second makes 8200. At the plain attack of
    // 6 it would be 4600.
    EXPECT_EQ(bed.data().GoldValue().get_str(), std::to_string(1000 + 12 * 600));
    EXPECT_EQ(bed.Diamonds(), 90);
    EXPECT_EQ(Text(shop, "BgImg/PlayerInfo/coinImg/coinTxt"), bed.data().GetCurrentGold());
}

TEST_F(UIShopTest, TooFewDiamondsShowTheNoteForTwoSecondsAndBuyNothing) {
    // One diamond short of the price of 40, the closest balance that must be refused.
    bed.SetDiamonds(39);
    UIShop& shop = Open();
    Buy(shop, 3, "SecondInfo");
    EXPECT_FALSE(DialogShown(shop));
    EXPECT_TRUE(NoteShown(shop));
    // With the 0.4 s inside Buy this is 1.9 s after the click, just before the note goes. The next
    // half second reaches 2.4 s.
    bed.RunFor(1.5);
    EXPECT_TRUE(NoteShown(shop));
    bed.RunFor(0.5);
    EXPECT_FALSE(NoteShown(shop));
    EXPECT_EQ(bed.Diamonds(), 39);
    EXPECT_TRUE(bed.data().GetShopData().shopDataDic().ShopDic.empty());
}

// The dialog is opened and dismissed three times for the boost, then used once for gold. If an
// earlier opening left its listener on the purchase button, this one press would also buy Triple
// Strike and cost more than the 10 diamonds.
TEST_F(UIShopTest, ADialogOpenedAgainAndAgainBuysOnlyTheLastOfferOnce) {
    bed.SetDiamonds(100);
    UIShop& shop = Open();
    for (int i = 0; i < 3; ++i) {
        Buy(shop, 3, "SecondInfo");
        bed.Click(bed.At(shop, "BgImg/TipPanel/CloseBtn"));
        bed.RunFor(0.1);
        EXPECT_FALSE(DialogShown(shop));
    }
    Buy(shop, 6, "ThirdInfo");
    Purchase(shop);
    EXPECT_EQ(bed.Diamonds(), 90) << "one pouch of gold, no boost";
    EXPECT_TRUE(bed.data().GetShopData().shopDataDic().ShopDic.empty());
}

TEST_F(UIShopTest, EveryKeyOfAMysteryBrewCanComeOut) {
    bed.SetDiamonds(1000);
    UIShop& shop = Open();
    std::set<int32_t> drawn;
    // The draw is random, so 30 tries make a missed key very unlikely: about 2 in 100000 if the
    // three are equally likely. They cost 20 each, 600 in all, which the 1000 diamonds cover.
    for (int i = 0; i < 30; ++i) {
        // Calls the presenter directly, so the purchases need neither dialog nor waiting time.
        shop.presenter()->buyItem(Row(1));  // 103;104;105
        // Boosts from earlier rounds are still in the dictionary and are inserted again, which the
        // set ignores.
        for (const auto& [id, boost] : bed.data().GetShopData().shopDataDic().ShopDic) drawn.insert(id);
    }
    EXPECT_EQ(drawn, (std::set<int32_t>{103, 104, 105}));
    EXPECT_EQ(bed.Diamonds(), 1000 - 30 * 20);
}

TEST_F(UIShopTest, AnOfferNamingNoBoostRowIsRefusedBeforeTheDiamondsGo) {
    bed.SetDiamonds(100);
    UIShop& shop = Open();
    struct Case {
        int32_t type;
        const char* itemID;
        const char* logged;
    };
    for (const Case& c : {Case{2, "999", "Shop row 3: ItemID '999' is not a key of ADMultipleItem; nothing is bought"},
                          Case{1, "", "Shop row 3: ItemID '' is not a key of ADMultipleItem"},
                          Case{4, "104", "Shop row 3: Type 4 is not an offer kind; nothing is bought"}}) {
        // A fresh copy of a sound row for every case, so the fields set below are the sole
        // difference. In the last case the boost key 104 is good and the type alone is wrong.
        ShopInfo row = Row(3);
        row.Type = c.type;
        row.ItemID = c.itemID;
        // A new capture for each case, so that a message from the case before cannot satisfy the
        // check.
        eng::log::Capture log;
        shop.presenter()->buyItem(row);
        EXPECT_TRUE(log.Contains(c.logged)) << log.text();
        // An unchanged balance shows that the offer is checked before the price is taken, not
        // refunded afterwards with a boost missing.
        EXPECT_EQ(bed.Diamonds(), 100) << c.itemID;
    }
    EXPECT_TRUE(bed.data().GetShopData().shopDataDic().ShopDic.empty());
}

TEST_F(UIShopTest, TheCloseButtonShrinksThePageAndClosesIt) {
    UIShop& shop = Open();
    bed.Click(bed.At(shop, "BgImg/CloseBtn"));
    // The page is still shrinking for a moment after the click, so it is looked for only once that
    // has had time to finish.
    bed.RunFor(0.3);
    EXPECT_FALSE(UIMgr::Instance().GetPageIsOpened(EUIPageID::UIShop));
}

}  // namespace
}  // namespace FrameWork
