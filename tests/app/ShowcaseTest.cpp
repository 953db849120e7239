// Renders the showcase content (tests/fixtures/showcase) with the real binary, headless, and probes
// the screenshot. Every widget and world component sits in its own region of the 1080x1920 frame
// (x, y, w, h in pixels, origin top-left):
//
//   world (Camera, orthographic size 9.6: 100 px per unit, world origin at the screen centre)
//     sky gradient #7EC8F2 -> #D8F1FF    0, 220, 1080, 790     (camera background #7EC8F2 above)
//     clouds                            200, 505, 260, 110  and  810, 642, 180, 76
//     hills                               0, 790, 1080, 220
//     ground: grass #7CC04B               0, 995, 1080, 55;  soil #6B4F2A from y 1047 down
//     stone wall #9AA3AD                690, 558, 220, 452   (covers cloud B and the hills)
//     hero (5 sprites, Animator "Punch") 500, 715, 190, 290;  red belt 508..612 x 869..889
//     hit sparks (ParticleEmitter)       around 690, 818 (random: not probed)
//   UI canvas
//     currency bar panel                 16, 16, 1048, 184;  cream inner 22, 22, 1036, 172
//       coin icon / gold Label           36, 43, 130, 130 / 176, 58, 330, 100
//       diamond icon / glyph RichLabel  568, 43, 130, 130 / 706, 58, 300, 100 (3 glyphs, 44.8 px each)
//     boost dial, radial fill 0.25 from the top, clockwise   46, 250, 130, 130 (centre 111, 315)
//     stage title Label                 200, 250, 440, 80
//     HorizontalLayoutGroup, 3 icons    654, 240, 400, 120 (icons 120 wide, 20 apart)
//     wall HP bar (track #5A3A00)       600, 468, 400, 44;  fill 0.6 of 606, 474, 388, 32
//     damage number Label               470, 570, 250, 80
//     dock panel                         20, 1150, 1040, 715; cream inner 26, 1156, 1028, 703
//       upgrade Button (face / lip)      50, 1180, 310, 112 / 50, 1190, 310, 120
//       video Button + later badge      385, 1180, 310, 112; red badge centre 689, 1186, r 24
//       disabled Button                 720, 1180, 310, 112
//       Slider at 0.7                   230, 1340, 780, 60; track 230, 1352, 780, 36
//       ScrollList, 20 rows of 130 + 10 45, 1425, 650, 410 (rows 0..2 on screen)
//       CanvasGroup panel at alpha 0.5  715, 1425, 315, 410 (brown #8A5A2B over the cream)

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/RectF.h"
#include "engine/render/SdlHandles.h"
#include "tests/app/RunCommand.h"
#include "tests/engine/storage/TempDir.h"

namespace {

using eng::Color;
using eng::RectF;

constexpr Color Rgb(uint32_t hex) {
    return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8), static_cast<uint8_t>(hex), 255};
}

constexpr Color kSkyTop = Rgb(0x7EC8F2), kSkyBottom = Rgb(0xD8F1FF), kGrass = Rgb(0x7CC04B), kSoil = Rgb(0x6B4F2A),
                kStone = Rgb(0x9AA3AD), kGi = Rgb(0xF4F4F4), kBelt = Rgb(0xD64541), kCream = Rgb(0xFFF4D6),
                kBrown = Rgb(0x8A5A2B), kGreen = Rgb(0x4CAF50), kLip = Rgb(0x2E7D32), kGold = Rgb(0xFFD54A),
                kGoldOutline = Rgb(0x5A3A00), kDiamond = Rgb(0x3FD0E8), kWhite = Rgb(0xFFFFFF),
                kDialBack = Rgb(0x4A3418), kTrack = Rgb(0xC8A46E);

// The sky sprite's vertical gradient at screen row y.
Color SkyAt(int y) {
    const float t = static_cast<float>(y - 220) / 790.0f;
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t + 0.5f); };
    return {mix(kSkyTop.r, kSkyBottom.r), mix(kSkyTop.g, kSkyBottom.g), mix(kSkyTop.b, kSkyBottom.b), 255};
}

// Straight alpha "over", as a faded panel lands on what is under it.
Color Over(Color top, float alpha, Color under) {
    auto mix = [alpha](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * alpha + b * (1 - alpha) + 0.5f); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255};
}

// Screen x of a fraction of a horizontal span.
int Along(int x, int w, float fraction) { return x + static_cast<int>(static_cast<float>(w) * fraction); }
int HpBarX(float fraction) { return Along(606, 388, fraction); }
int SliderX(float fraction) { return Along(230, 780, fraction); }

bool Near(Color a, Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Show(Color c) {
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// The screenshot's pixels.
class Shot {
public:
    explicit Shot(const std::filesystem::path& png) {
        eng::SurfacePtr read(IMG_Load(png.c_str()));
        if (!read) return;
        pixels_.reset(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    bool loaded() const { return pixels_ != nullptr; }
    int width() const { return pixels_->w; }
    int height() const { return pixels_->h; }

    Color At(int x, int y) const {
        const uint32_t p = static_cast<const uint32_t*>(pixels_->pixels)[y * pixels_->pitch / 4 + x];
        return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
    }
    // The mean of the 5x5 pixels around (x, y): one stray edge pixel does not decide a probe.
    Color Around(int x, int y) const {
        int sum[3] = {0, 0, 0};
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                Color c = At(x + dx, y + dy);
                sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
            }
        return {static_cast<uint8_t>(sum[0] / 25), static_cast<uint8_t>(sum[1] / 25), static_cast<uint8_t>(sum[2] / 25), 255};
    }
    int Count(RectF box, Color ink, int tolerance) const {
        int n = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x)
                if (Near(At(x, y), ink, tolerance)) ++n;
        return n;
    }

private:
    eng::SurfacePtr pixels_;
};

// Runs the binary on the showcase content and loads its screenshot (once per test: about a second).
class ShowcaseTest : public ::testing::Test {
protected:
    ShowcaseTest() {
        const auto png = dir / "showcase.png";
        const std::string cmd = std::string(BRINDLEWICK_BINARY) + " --headless --seconds 1 --seed 7 --data-dir " +
                                (dir / "data").string() + " --content " BRINDLEWICK_FIXTURES_DIR "/showcase --screenshot " +
                                png.string() + " 2>/dev/null";
        status = RunCommand(cmd).status;
        shot = std::make_unique<Shot>(png);
    }

    void SetUp() override {
        ASSERT_EQ(status, 0);
        ASSERT_TRUE(shot->loaded()) << IMG_GetError();
        ASSERT_EQ(shot->width(), 1080);
        ASSERT_EQ(shot->height(), 1920);
    }

    TempDir dir;
    int status = -1;
    std::unique_ptr<Shot> shot;
};

TEST_F(ShowcaseTest, EveryElementShowsItsColourInItsPlace) {
    struct Probe {
        int x, y;
        Color expected;
        const char* what;
        int tolerance = 12;
    };
    // Luminance grey of the face #4CAF50 (135), times the button's default disabled tint (200/255).
    const Color disabledGrey = Rgb(0x6A6A6A);
    const Probe probes[] = {
        // World: camera background, sky gradient, ground, wall, hero.
        {540, 8, kSkyTop, "camera background above the currency bar"},
        {540, 228, kSkyTop, "sky sprite's top at the top of the world band"},
        {100, 600, SkyAt(600), "sky gradient half way down"},
        {924, 300, SkyAt(300), "sky between the second and third side icons"},
        {100, 1025, kGrass, "grass strip"},
        {1000, 1030, kGrass, "grass strip, right side"},
        {100, 1100, kSoil, "soil under the grass"},
        {760, 760, kStone, "stone block of the wall"},
        {880, 705, kStone, "wall drawn over cloud B (higher sorting order)"},
        {590, 880, kBelt, "hero's red belt"},
        {540, 845, kGi, "hero's white gi"},
        // Currency bar.
        {540, 19, kBrown, "currency bar's brown border"},
        {560, 100, kCream, "currency bar's cream panel between the pills"},
        {633, 114, kDiamond, "diamond icon"},
        // Radial fill 0.25 from the top, clockwise: the top-right quadrant only.
        {143, 283, kGold, "boost dial filled, top-right quadrant"},
        {79, 283, kDialBack, "boost dial empty, top-left quadrant"},
        {79, 347, kDialBack, "boost dial empty, bottom-left quadrant"},
        {143, 347, kDialBack, "boost dial empty, bottom-right quadrant"},
        // Horizontal fill 0.6: the fill colour up to 60 % of the bar, then the track.
        {HpBarX(0.10f), 490, kBelt, "HP bar filled at 10 %"},
        {HpBarX(0.30f), 490, kBelt, "HP bar filled at 30 %"},
        {HpBarX(0.56f), 490, kBelt, "HP bar filled at 56 %"},
        {HpBarX(0.64f), 490, kGoldOutline, "HP bar empty at 64 %"},
        {HpBarX(0.80f), 490, kGoldOutline, "HP bar empty at 80 %"},
        {HpBarX(0.95f), 490, kGoldOutline, "HP bar empty at 95 %"},
        // The layout group spreads its three icons 140 px apart from the group's left edge.
        {714, 340, Rgb(0xFF8C1A), "first side icon (orange) at x 654..774"},
        {854, 340, Rgb(0x8E44AD), "second side icon (purple) at x 794..914"},
        {994, 340, kGreen, "third side icon (green) at x 934..1054"},
        // Dock and buttons.
        {540, 1325, kCream, "dock's cream panel between the buttons and the slider"},
        {75, 1236, kGreen, "upgrade button's face"},
        {205, 1301, kLip, "upgrade button's darker lip under the face"},
        {395, 1236, Rgb(0x8E44AD), "video button's face"},
        {676, 1198, kBelt, "badge, a later sibling, covers the video button's corner"},
        {745, 1236, disabledGrey, "disabled button's face greyed"},
        // Slider at 0.7.
        {SliderX(0.20f), 1370, kGreen, "slider fill at 20 %"},
        {SliderX(0.50f), 1370, kGreen, "slider fill at 50 %"},
        {SliderX(0.70f), 1370, kWhite, "slider handle centred at 70 %"},
        {SliderX(0.90f), 1370, kTrack, "slider track past the value"},
        // Scroll list: three rows of 130 with 10 px gaps, nothing past the viewport.
        {170, 1433, kWhite, "row 0"},
        {170, 1560, kCream, "gap between rows 0 and 1"},
        {170, 1573, kWhite, "row 1"},
        {170, 1700, kCream, "gap between rows 1 and 2"},
        {170, 1713, kWhite, "row 2"},
        {170, 1847, kCream, "no row 3 below the viewport"},
        // CanvasGroup alpha 0.5.
        {760, 1800, Over(kBrown, 0.5f, kCream), "half-faded chest panel blended with the cream"},
        {900, 1790, Over(kBrown, 0.5f, kCream), "half-faded chest panel, right side"},
    };
    for (const Probe& p : probes) {
        const Color got = shot->Around(p.x, p.y);
        EXPECT_TRUE(Near(got, p.expected, p.tolerance))
            << p.what << " at (" << p.x << ", " << p.y << "): " << Show(got) << ", expected " << Show(p.expected);
    }
}

TEST_F(ShowcaseTest, TextAndGlyphsInkTheirBoxes) {
    struct Ink {
        RectF box;
        Color ink;
        int atLeast, atMost;
        const char* what;
    };
    constexpr int kAny = 1 << 30;
    const Ink inks[] = {
        {{176, 58, 330, 100}, kGold, 1000, kAny, "gold amount's fill"},
        {{176, 58, 330, 100}, kGoldOutline, 800, kAny, "gold amount's outline"},
        {{706, 58, 134, 100}, kWhite, 500, kAny, "diamond count's three digit glyphs"},
        {{706, 58, 134, 100}, kGoldOutline, 500, kAny, "digit glyphs' outlines"},
        {{850, 58, 150, 100}, kWhite, 0, 0, "nothing past the third glyph"},
        {{200, 250, 440, 80}, kWhite, 1500, kAny, "stage title"},
        {{470, 570, 250, 80}, kBelt, 500, kAny, "damage number's red outline"},
        {{50, 1180, 310, 112}, kWhite, 800, kAny, "upgrade button's label"},
        {{173, 1437, 330, 60}, kGoldOutline, 1000, kAny, "row 0 name"},
        {{173, 1717, 330, 60}, kGoldOutline, 1000, kAny, "row 2 name"},
        {{173, 1857, 330, 30}, kGoldOutline, 0, 0, "no row 3 name below the viewport"},
    };
    for (const Ink& i : inks) {
        const int n = shot->Count(i.box, i.ink, 12);
        EXPECT_GE(n, i.atLeast) << i.what << ": " << n << " pixels of " << Show(i.ink);
        EXPECT_LE(n, i.atMost) << i.what << ": " << n << " pixels of " << Show(i.ink);
    }
}

// The same scene in a real window: it never runs faster than the frame rate and draws what the
// headless run draws. (How many frames a busy machine manages is not the window's doing: the pacing
// itself is checked on a clock of its own in RealTimeDriverTest.) Needs a display (make test
// provides a virtual one when there is none).
TEST(WindowModeTest, NeverOutrunsThirtyFramesASecondAndMatchesTheHeadlessFrame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    TempDir dir;
    const std::string common = std::string(BRINDLEWICK_BINARY) + " --seconds 2 --seed 7 --content " BRINDLEWICK_FIXTURES_DIR
                               "/showcase --data-dir " + (dir / "data").string();
    // The software renderer on a plain framebuffer keeps GPU drivers (and their own leaks) out.
    const std::string window = "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy " + common +
                               " --status --screenshot " + (dir / "window.png").string() + " 2>/dev/null";
    const Outcome run = RunCommand(window);
    const std::string& out = run.out;
    ASSERT_EQ(run.status, 0) << out;
    const size_t at = out.find("\"frames\":");
    ASSERT_NE(at, std::string::npos) << out;
    const int frames = std::atoi(out.c_str() + at + 9);
    EXPECT_LE(frames, 61) << "paced to 30 frames a second, never faster";
    EXPECT_GE(frames, 1);

    ASSERT_EQ(RunCommand(common + " --headless --screenshot " + (dir / "headless.png").string() + " 2>/dev/null").status, 0);
    Shot win(dir / "window.png"), headless(dir / "headless.png");
    ASSERT_TRUE(win.loaded() && headless.loaded());
    ASSERT_EQ(win.width(), 540);
    ASSERT_EQ(win.height(), 960);
    // Compared block by block (4x4 window pixels against the 8x8 headless pixels they show), so a
    // one-pixel difference in where an edge is rounded to does not count. The fighting hero and his
    // sparks move with real time in the window, so their blocks are left out.
    auto mean = [](const Shot& shot, int x0, int y0, int side) {
        int sum[3] = {0, 0, 0};
        for (int y = y0; y < y0 + side; ++y)
            for (int x = x0; x < x0 + side; ++x) {
                Color c = shot.At(x, y);
                sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
            }
        const int n = side * side;
        return std::array<int, 3>{sum[0] / n, sum[1] / n, sum[2] / n};
    };
    const RectF moving{224, 336, 140, 188};
    long total = 0, far = 0, compared = 0;
    for (int by = 0; by < 960 / 4; ++by)
        for (int bx = 0; bx < 540 / 4; ++bx) {
            const float x = static_cast<float>(bx * 4), y = static_cast<float>(by * 4);
            if (x >= moving.x && x < moving.x + moving.w && y >= moving.y && y < moving.y + moving.h) continue;
            auto w = mean(win, bx * 4, by * 4, 4), h = mean(headless, bx * 8, by * 8, 8);
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(w[static_cast<size_t>(c)] - h[static_cast<size_t>(c)]));
            total += d;
            ++compared;
            if (d > 32) ++far;
        }
    const double pixels = static_cast<double>(compared);
    EXPECT_LT(static_cast<double>(total) / pixels, 5.0) << "mean difference per block";
    EXPECT_LT(static_cast<double>(far) / pixels, 0.03) << "blocks far apart";
}

}  // namespace
