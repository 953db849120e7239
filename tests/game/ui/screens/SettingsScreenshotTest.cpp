// The settings page with every switch on and then off, and the privacy page, drawn headless on the
// shipped art. BRINDLEWICK_PAGE_SHOTS names a folder to keep the pictures in.

#include <gtest/gtest.h>

#include <string>

#include "game/data/LargeNumberModel.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"
#include "tests/engine/render/PixelCount.h"
#include "tests/engine/render/Picture.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/game/ui/screens/MenuBed.h"

namespace FrameWork {
namespace {

// The switches' rows, from the top of the 1080x1920 screen; each switch sits at the row's right end.
constexpr int kRows[] = {435, 607, 779};
constexpr int kNotationRow = 951;

class SettingsScreenshotTest : public ::testing::Test {
protected:
    ~SettingsScreenshotTest() override { LargeNumberModel::SetNotation(LargeNumberModel::Notation::Letters); }

    SDL_Surface* Shot(MenuBed& bed, const std::string& name) { return DrawPicture(bed.engine(), "BRINDLEWICK_PAGE_SHOTS", name); }
    static int Near(SDL_Surface* s, Uint32 rgb, SDL_Rect area) {
        return CountNear(s, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF, 12, area);
    }
    static SDL_Rect Switch(int row) { return SDL_Rect{700, row - 60, 250, 120}; }
    void Press(MenuBed& bed, const std::string& path) {
        bed.Click(*bed.Find("UISetting/" + path));
        bed.RunFor(0.3);
    }

    TempDir dir;
};

TEST_F(SettingsScreenshotTest, EverySwitchReadsOnThenOffAndThePrivacyPageOpensOverThePanel) {
    MenuBed bed(dir.path());
    UIMgr::Instance().Open(EUIPageID::UISetting);
    bed.RunFor(0.6);
    SDL_Surface* on = Shot(bed, "settings-on");
    ASSERT_NE(on, nullptr);
    EXPECT_GT(Near(on, 0xFFF4D6, SDL_Rect{0, 0, 1080, 1920}), 300000) << "the cream panel";
    for (const int row : kRows) {
        EXPECT_GT(Near(on, 0x4CAF50, Switch(row)), 8000) << "a green switch at " << row;
        EXPECT_LT(Near(on, 0xB9B2A5, Switch(row)), 500) << "no grey under it at " << row;
    }
    SDL_FreeSurface(on);

    for (const char* row : {"VirbrateBtn", "MusicBtn", "SoundBtn", "NotationBtn"}) Press(bed, std::string("Background/") + row);
    SDL_Surface* off = Shot(bed, "settings-off");
    ASSERT_NE(off, nullptr);
    for (const int row : kRows) {
        EXPECT_GT(Near(off, 0xB9B2A5, Switch(row)), 8000) << "a grey switch at " << row;
        EXPECT_LT(Near(off, 0x4CAF50, Switch(row)), 500) << "no green left at " << row;
    }
    // The notation's lit half moves from the letters (left) to scientific (right).
    EXPECT_GT(Near(off, 0x4CAF50, SDL_Rect{790, kNotationRow - 50, 150, 100}), 5000) << "scientific lit";
    EXPECT_LT(Near(off, 0x4CAF50, SDL_Rect{630, kNotationRow - 50, 150, 100}), 500) << "letters dark";
    SDL_FreeSurface(off);

    Press(bed, "Background/PrivacyBtn");
    SDL_Surface* privacy = Shot(bed, "settings-privacy");
    ASSERT_NE(privacy, nullptr);
    EXPECT_GT(Near(privacy, 0x8E44AD, SDL_Rect{220, 280, 640, 140}), 30000) << "the purple ribbon of the privacy page";
    EXPECT_GT(Near(privacy, 0x5A3A00, SDL_Rect{140, 450, 800, 700}), 5000) << "its text";
    SDL_FreeSurface(privacy);
}

}  // namespace
}  // namespace FrameWork
