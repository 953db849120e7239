// Draws the ad overlay with the software renderer over a bright stand-in for the game and probes
// the frame: the game dimmed all around, the white card with its colourful art, the countdown, and
// the close button only once the ad allows it.

#include <gtest/gtest.h>

#include "engine/sdk/AdCreative.h"
#include "engine/sdk/AdOverlay.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng {
namespace {

const Color kSky{0x7E, 0xC8, 0xF2, 255};

class AdOverlayTest : public RenderTest {
protected:
    Frame Shot(const AdOverlay::View& view) {
        Draw([&] {
            renderer->FillRect({0, 0, 1080, 1920}, kSky);
            AdOverlay::Draw(*renderer, view);
        });
        return Frame(*renderer);
    }
    static bool Dark(Color c) { return c.r + c.g + c.b < 3 * 70; }
    static bool White(Color c) { return c.r > 235 && c.g > 235 && c.b > 235; }
};

TEST_F(AdOverlayTest, AnAdBreakCoversTheGame) {
    const Frame f = Shot({AdFormat::RewardedVideo, 0, 1.2, 5, false});
    for (auto [x, y] : {std::pair{20, 20}, {20, 1000}, {1060, 1900}, {540, 1850}})
        EXPECT_TRUE(Dark(f.At(x, y))) << x << "," << y << " " << f.At(x, y);
    EXPECT_TRUE(White(f.At(1000, 1300))) << "the card's info panel";
    // The art is the advertiser's, bright and varied, and fills the card's top.
    const RectF art{80, 340, 920, 780};
    EXPECT_GT(f.Count(art, true, [](Color c) { return c.r > 200 && c.g < 170; }), 20000) << "warm soda colours";
    EXPECT_GT(f.Count(art, true, [](Color c) { return c.b > 180 && c.r < 80; }), 20000) << "the blue can";
    // The call to action in the advertiser's colour.
    const Color accent = AdCreative::At(0).accent;
    EXPECT_GT(f.Count(AdOverlay::kActionButton, true, [&](Color c) { return Near(c, accent, 20); }), 40000);
    // "Reward in 4": white text in the countdown pill at the top right.
    EXPECT_GT(f.Count({600, 140, 420, 88}, true, White), 1500);
    EXPECT_TRUE(Dark(f.At(964, 132))) << "no close button (its ring's top) during the countdown";
}

TEST_F(AdOverlayTest, TheCloseButtonComesUpWhenAllowed) {
    const Frame f = Shot({AdFormat::RewardedVideo, 0, 5.5, 5, true});
    EXPECT_TRUE(White(f.At(964, 132))) << "its white ring";
    EXPECT_GT(f.Count(AdOverlay::kCloseButton, true, White), 2000) << "its ring and cross";
    EXPECT_TRUE(Dark(f.At(964, 184 + 30))) << "its dark face";
}

TEST_F(AdOverlayTest, AdvertisersTakeTurns) {
    const Frame soda = Shot({AdFormat::Interstitial, 0, 0.5, 3, false});
    const Color sodaArt = soda.At(100, 700);
    const Frame tower = Shot({AdFormat::Interstitial, 1, 0.5, 3, false});
    EXPECT_FALSE(Near(sodaArt, tower.At(100, 700), 30)) << sodaArt << " vs " << tower.At(100, 700);
    EXPECT_GT(tower.Count({80, 340, 920, 780}, true, [](Color c) { return c.b > 60 && c.r < 120 && c.g < 60; }), 20000)
        << "the tower ad's night sky";
}

}  // namespace
}  // namespace eng
