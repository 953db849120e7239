// The sign-in calendar, its reward note, the chest's and the drink's pages and the battle overlay
// drawn headless on the shipped art. BRINDLEWICK_PAGE_SHOTS names a folder to keep the pictures in.

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Prefs.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/SignInClock.h"
#include "game/ui/screens/UISignPanelPresenter.h"
#include "tests/engine/render/PixelCount.h"
#include "tests/engine/render/Picture.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/game/ui/screens/MenuBed.h"

namespace FrameWork {
namespace {

// Twelve days collected, the thirteenth due.
void MidCalendar(eng::Prefs& prefs) {
    // The last sign-in is put two days before the bed's start, stored as text in whole seconds, so
    // the next day can be claimed. Both keys have to be in the store before start-up, which is why
    // this runs as the bed's seed.
    prefs.SetString(SignInClock::kSignTimeKey, std::to_string(static_cast<int64_t>(MenuBed::kNow) - 2 * 86400));
    prefs.SetInt(UISignPanelPresenter::kDayKey, 12);
}

class RewardPagesScreenshotTest : public ::testing::Test {
protected:
    // The caller frees the returned surface with SDL_FreeSurface, after checking it for null.
    SDL_Surface* Shot(MenuBed& bed, const std::string& name) {
        return DrawPicture(bed.engine(), "BRINDLEWICK_PAGE_SHOTS", name);
    }
    // Pixels near a colour, in a band of the screen (y from the top).
    static int Near(SDL_Surface* s, Uint32 rgb, int top = 0, int height = 1920) {
        // The colour is split into its bytes: 0xFFD54A gives 255, 213 and 74. The band spans the
        // full width of 1080.
        return CountNear(s, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF, 12, SDL_Rect{0, top, 1080, height});
    }
    // The path must exist, as the result of Find is dereferenced unchecked. The half second lets
    // the page settle before the next picture.
    void Click(MenuBed& bed, const std::string& path) {
        bed.Click(*bed.Find(path));
        bed.RunFor(0.5);
    }

    TempDir dir;
};

// One bed goes through all the pages, and the calendar steps build on each other: the claim brings
// up the note, and confirming the note leaves the countdown.
TEST_F(RewardPagesScreenshotTest, TheCalendarItsNoteTheRewardPagesAndTheBattleOverlay) {
    MenuBed bed(dir.path(), MenuBed::kNow, MidCalendar);
    UIMgr::Instance().Open(EUIPageID::UISignPanel);
    bed.RunFor(0.6);
    SDL_Surface* calendar = Shot(bed, "sign-mid-calendar");
    ASSERT_NE(calendar, nullptr);
    EXPECT_GT(Near(calendar, 0xFFF4D6), 100000) << "the cream panel";
    // The band from y 1550 to 1800 holds the buttons, so the same colour elsewhere does not count.
    EXPECT_GT(Near(calendar, 0x4CAF50, 1550, 250), 20000) << "the green claim button";
    EXPECT_GT(Near(calendar, 0x8E44AD, 1550, 250), 20000) << "the purple video button";
    // About a thousand pixels are asked for each of the twelve collected days.
    EXPECT_GT(Near(calendar, 0x335C26, 300, 1200), 12 * 1000) << "twelve collected marks under their shade";
    SDL_FreeSurface(calendar);

    Click(bed, "UISignPanel/BgImg/SignBtn");
    SDL_Surface* note = Shot(bed, "sign-reward-note");
    ASSERT_NE(note, nullptr);
    EXPECT_GT(Near(note, 0xFFD54A, 900, 300), 2000) << "the amount in gold";
    SDL_FreeSurface(note);

    Click(bed, "UISignPanel/TipPanel/bg/SureBtn");
    SDL_Surface* countdown = Shot(bed, "sign-countdown");
    ASSERT_NE(countdown, nullptr);
    // An upper limit, not zero, leaves room for a few stray pixels of a similar green.
    EXPECT_LT(Near(countdown, 0x4CAF50, 1550, 250), 2000) << "no green claim button";
    EXPECT_GT(Near(countdown, 0x8C8C8C, 1550, 250), 30000) << "both buttons grey";
    SDL_FreeSurface(countdown);
    // Each page is closed before the next opens, so its purple and green cannot be counted in the
    // following picture.
    UIMgr::Instance().Close(EUIPageID::UISignPanel);

    UIMgr::Instance().Open(EUIPageID::UITreasureRewardPanel, 100);
    bed.RunFor(0.3);
    SDL_Surface* chest = Shot(bed, "treasure-reward");
    ASSERT_NE(chest, nullptr);
    // Without a band the whole screen is counted, so the button may lie anywhere on it.
    EXPECT_GT(Near(chest, 0x8E44AD), 20000) << "the video button";
    EXPECT_GT(Near(chest, 0x4CAF50), 20000) << "the plain button";
    SDL_FreeSurface(chest);
    UIMgr::Instance().Close(EUIPageID::UITreasureRewardPanel);

    UIMgr::Instance().Open(EUIPageID::UIEnergyDrinkRewardPanel, 100);
    bed.RunFor(0.3);
    SDL_Surface* drink = Shot(bed, "energy-drink-reward");
    ASSERT_NE(drink, nullptr);
    EXPECT_GT(Near(drink, 0x8E44AD), 20000) << "the video button";
    SDL_FreeSurface(drink);
    UIMgr::Instance().Close(EUIPageID::UIEnergyDrinkRewardPanel);

    UIMgr::Instance().Open(EUIPageID::UIBattle);
    bed.RunFor(0.5);
    SDL_Surface* hud = Shot(bed, "battle-hud");
    ASSERT_NE(hud, nullptr);
    // The band covers y 1100 to 1500, and the limit is for both buttons together.
    EXPECT_GT(Near(hud, 0x4CAF50, 1100, 400), 30000) << "the two control buttons";
    SDL_FreeSurface(hud);
}

}  // namespace
}  // namespace FrameWork
