// The shop, its purchase dialog and not-enough note, the boosts screen with two running boosts and
// the boost reward panel drawn headless on the shipped art. BRINDLEWICK_SHOP_SHOTS names a folder to
// keep the pictures in.

#include <gtest/gtest.h>

#include <string>

#include "game/ui/EUIPageID.h"
#include "game/ui/screens/UIBoostRewardPanel.h"
#include "game/ui/screens/UIBoosts.h"
#include "game/ui/screens/UIShop.h"
#include "tests/engine/render/PixelCount.h"
#include "tests/engine/render/Picture.h"
#include "tests/game/ui/screens/ShopBoostsBed.h"

namespace FrameWork {
namespace {

class ShopBoostsScreenshotTest : public ::testing::Test {
protected:
    // The picture of this frame, kept when asked for; the caller frees it.
    SDL_Surface* Shot(const std::string& name) { return DrawPicture(bed.engine(), "BRINDLEWICK_SHOP_SHOTS", name); }

    ShopBoostsBed bed;
};

TEST_F(ShopBoostsScreenshotTest, TheShopItsDialogAndNoteTheBoostsAndTheRewardPanelAreDrawnInTheGamesColours) {
    bed.SetDiamonds(60);
    UIShop& shop = bed.Open<UIShop>(EUIPageID::UIShop);
    bed.RunFor(0.5);  // the offers' icons arrive
    SDL_Surface* page = Shot("shop");
    ASSERT_NE(page, nullptr);
    EXPECT_GT(CountNear(page, 0xFF, 0xF4, 0xD6, 10), 100000) << "the cream panel";
    EXPECT_GT(CountNear(page, 0x4C, 0xAF, 0x50, 10), 50000) << "eight green buy buttons";
    EXPECT_GT(CountNear(page, 0x3F, 0xD0, 0xE8, 24), 3000) << "diamonds on the prices";
    SDL_FreeSurface(page);

    bed.Click(bed.InCell(shop, 0, "FirstInfo/Item1/BuyBtn"));
    bed.RunFor(0.5);
    SDL_Surface* dialog = Shot("shop-purchase-dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_GT(CountNear(dialog, 0x4C, 0xAF, 0x50, 10), 40000) << "the dialog's buy button over the dimmed shop";
    SDL_FreeSurface(dialog);

    bed.Click(bed.At(shop, "BgImg/TipPanel/CloseBtn"));
    bed.Click(bed.InCell(shop, 0, "ThirdInfo/Item8/BuyBtn"));
    bed.RunFor(0.5);
    SDL_Surface* note = Shot("shop-not-enough");
    ASSERT_NE(note, nullptr);
    EXPECT_GT(CountNear(note, 0xD6, 0x45, 0x41, 24), 2000) << "the red note";
    SDL_FreeSurface(note);
    UIMgr::Instance().Close(EUIPageID::UIShop);

    bed.StartBoost(104, 1800, 1500, 3);
    bed.StartBoost(106, 14400, 9000, 2);
    bed.Open<UIBoosts>(EUIPageID::UIBoosts);
    bed.RunFor(0.5);
    SDL_Surface* boosts = Shot("boosts-two-running");
    ASSERT_NE(boosts, nullptr);
    EXPECT_GT(CountNear(boosts, 0xFF, 0xD5, 0x4A, 24), 3000) << "the top panel's time";
    SDL_FreeSurface(boosts);
    UIMgr::Instance().Close(EUIPageID::UIBoosts);

    bed.StartBoost(103, 1800, 1200);
    bed.data().GetCharacterData().WatchVideoTime = 4;
    bed.Open<UIBoostRewardPanel>(EUIPageID::UIBoostRewardPanel);
    bed.RunFor(0.5);
    SDL_Surface* panel = Shot("boost-reward-panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(CountNear(panel, 0x8E, 0x44, 0xAD, 16), 20000) << "the purple title and video button, the bar";
    EXPECT_GT(CountNear(panel, 0x4C, 0xAF, 0x50, 10), 15000) << "four green dots";
    SDL_FreeSurface(panel);
}

}  // namespace
}  // namespace FrameWork
