// An ad break in a running engine: drawn by the display over the world and the UI of the showcase
// content, and holding the taps that would land on the buttons below while it shows.

#include <gtest/gtest.h>

#include <optional>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/input/Input.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/SdkSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFinder.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng {
namespace {

constexpr const char* kShowcase = BRINDLEWICK_FIXTURES_DIR "/showcase";

class AdBreakTest : public ::testing::Test {
protected:
    AdBreakTest() : engine({.contentDir = kShowcase, .documentsDir = {}, .now = {}, .headless = true, .seed = 7}) {
        log::SetQuiet(true);
        renderer = SdlRenderer::CreateSoftware({});
        display.emplace(engine, *renderer, false);
        // Hooked in before the first step, so each StepFixed from here on also draws a frame.
        engine.AddFrameHook([this] { display->Frame(); });
        engine.assets().LoadCatalog(kShowcase);
        engine.assets().LoadScene("Start", [] {});
        RunTo(0.2);
    }
    ~AdBreakTest() override { log::SetQuiet(false); }

    // Runs to an absolute engine time, not for a duration: RunTo(1.0) after RunTo(0.2) adds about
    // 0.8 s. The small tolerance keeps rounding in the summed time from costing an extra step.
    void RunTo(double seconds) {
        while (engine.time().time() < seconds - 1e-9) engine.StepFixed();
    }
    // A tap on the showcase's upgrade button (drawn at 50, 1180, 310 x 112).
    void TapUpgrade() {
        // The button's centre: 50 + 310 / 2 = 205 across and 1180 + 112 / 2 = 1236 down, flipped
        // because input counts y from the bottom. Press and release fall in separate steps.
        engine.input().Down(0, {205, Input::kScreenHeight - 1236});
        engine.StepFixed();
        engine.input().Up(0);
        engine.StepFixed();
    }
    // The step between the request and the read draws the frame that both the file and the
    // returned pixels show.
    Frame Screenshot() {
        display->RequestScreenshot(dir / "shot.png");
        engine.StepFixed();
        return Frame(*renderer);
    }

    TempDir dir;
    // The display is built on the engine and the renderer, so it is declared after them and
    // destroyed first.
    Engine engine;
    std::unique_ptr<SdlRenderer> renderer;
    std::optional<Display> display;
};

TEST_F(AdBreakTest, TheAdIsDrawnOverEverythingAndTakesTheTapsMeantForTheGame) {
    GameObject* face = UiFinder::FindByPathSuffix(engine.world(), "UpgradeButton/Face");
    ASSERT_NE(face, nullptr);
    int clicks = 0;
    face->GetComponent<Button>()->AddListener([&] { ++clicks; });
    // Proves that the tap reaches the button, or the unchanged count under the ad would mean
    // nothing.
    TapUpgrade();
    ASSERT_EQ(clicks, 1) << "the button works before the ad";
    const Color cream{0xFF, 0xF4, 0xD6, 255};
    ASSERT_TRUE(Near(Screenshot().At(545, 35), cream)) << "the currency bar";

    engine.ads().Init(SdkSettings::Load(BRINDLEWICK_CONTENT_DIR).adAppKey);
    ASSERT_TRUE(engine.ads().IsRewardedVideoAvailable());
    engine.ads().ShowRewardedVideo();
    RunTo(1.0);
    ASSERT_TRUE(engine.ads().showing());
    ASSERT_TRUE(engine.input().captured());
    TapUpgrade();
    EXPECT_EQ(clicks, 1) << "the ad took the tap";

    const Frame f = Screenshot();
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
    const Color bar = f.At(545, 35);
    // The cream seen before sums to 255 + 244 + 214 = 713; under the backdrop the sum must fall
    // below 240.
    EXPECT_LT(bar.r + bar.g + bar.b, 3 * 80) << "the currency bar is dimmed under the backdrop: " << bar;
    EXPECT_TRUE(Near(f.At(1000, 1300), kWhite)) << "the ad's card";
    EXPECT_GT(f.Count({600, 140, 420, 88}, true, [](Color c) { return Near(c, kWhite, 20); }), 1500)
        << "the countdown";

    // Counted from 1.0 although the ad began earlier, so the wait outlasts the video and its end
    // card by more than half a second.
    RunTo(1.0 + AdNetwork::kRewardedSeconds + AdNetwork::kEndCardSeconds + 0.5);
    ASSERT_FALSE(engine.ads().showing());
    TapUpgrade();
    EXPECT_EQ(clicks, 2) << "the game has its taps back";
}

}  // namespace
}  // namespace eng
