/*
 * Asks an ad network for ads, ticks it frame by frame and compares the events it raises, and the
 * frames they arrive in, with what is expected. The fixture turns each event into a short string
 * in a log that the tests read. A request does not raise its events inside the call; they come out
 * in a later tick, so a test has to run a frame before it looks. Touches go through the same Input
 * that the network captures while an ad shows, so the tests can also check what the game still
 * sees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/sdk/AdNetwork.h"

namespace eng {
namespace {

constexpr double kStep = 1.0 / 30;
// Has the form Init accepts. The malformed keys tested further down differ from it in letter case,
// in length or by a letter that is not a hex digit.
constexpr const char* kAppKey = "0a1b2c3d";

// An ad network over a bare input, ticked the way the engine does, with every event written down
// as "<name>" or "<name>:<detail>", together with the frame it arrived in.
class AdNetworkTest : public ::testing::Test {
protected:
    AdNetworkTest() {
        log::SetQuiet(true);
        AdEvents& e = net.events();
        e.rewardedVideoAvailabilityChanged.Add([this](bool on) { Note(on ? "available" : "unavailable"); });
        e.rewardedVideoAdOpened.Add([this] { Note("rv.opened"); });
        e.rewardedVideoAdStarted.Add([this] { Note("rv.started"); });
        e.rewardedVideoAdEnded.Add([this] { Note("rv.ended"); });
        e.rewardedVideoAdRewarded.Add([this](const AdPlacement& p) {
            Note("rv.rewarded:" + p.name + "/" + p.rewardName + "x" + std::to_string(p.rewardAmount));
        });
        e.rewardedVideoAdClosed.Add([this] { Note("rv.closed"); });
        e.rewardedVideoAdShowFailed.Add([this](const AdError& err) { Note("rv.failed:" + std::to_string(err.code)); });
        e.rewardedVideoAdClicked.Add([this](const AdPlacement& p) { Note("rv.clicked:" + p.name); });
        e.interstitialAdReady.Add([this] { Note("is.ready"); });
        e.interstitialAdLoadFailed.Add(
            [this](const AdError& err) { Note("is.loadFailed:" + std::to_string(err.code)); });
        e.interstitialAdOpened.Add([this] { Note("is.opened"); });
        e.interstitialAdShowSucceeded.Add([this] { Note("is.succeeded"); });
        e.interstitialAdShowFailed.Add([this](const AdError& err) { Note("is.failed:" + std::to_string(err.code)); });
        e.interstitialAdClicked.Add([this] { Note("is.clicked"); });
        e.interstitialAdClosed.Add([this] { Note("is.closed"); });
    }
    ~AdNetworkTest() override { log::SetQuiet(false); }

    // Entry i of frameOf belongs to entry i of seen, so the two are filled and cleared together.
    void Note(std::string what) {
        seen.push_back(what);
        frameOf.push_back(frame);
    }
    // A started network in `mode`, its first availability report taken.
    void Start(AdMode mode) {
        // The mode is set before Init so that the first availability report already fits it. The
        // frame count is not reset here, so tests that measure a delay note the frame of their own
        // request.
        net.SetMode(mode);
        net.Init(kAppKey);
        Frame();
        seen.clear();
        frameOf.clear();
    }
    void Frame() {
        ++frame;
        input.BeginFrame();
        net.Tick(kStep);
        input.EndFrame();
    }
    void Run(double seconds) {
        // Rounds instead of truncating, so a quotient that lands just under a whole number, such
        // as 299.999 for 10 s, still gives 300 frames.
        for (long i = std::lround(seconds / kStep); i > 0; --i) Frame();
    }
    // The frame at which `what` arrived, counted from frame `from`; -1 when it never did.
    long ArrivedAfter(const std::string& what, long from) const {
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i] == what) return frameOf[i] - from;
        return -1;
    }
    // A touch at a point of the drawing (origin top-left), lifted the frame after.
    void Tap(Vec2 drawn, int finger = 0) {
        // Input counts y from the bottom of the screen and the drawing from the top, so y is
        // flipped. The frame between Down and Up lets the press be seen before the release.
        input.Down(finger, {drawn.x, Input::kScreenHeight - drawn.y});
        Frame();
        input.Up(finger);
        Frame();
    }
    static Vec2 Centre(RectF r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

    // Declared before net, which is built on it, and so destroyed after it.
    Input input;
    AdNetwork net{input};
    std::vector<std::string> seen;
    std::vector<long> frameOf;
    long frame = 0;
};

struct ModeCase {
    AdMode mode;
    std::vector<std::string> rewarded;
    std::vector<std::string> interstitial;
    friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << AdModeName(c.mode); }
};

class AdModes : public AdNetworkTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AdModes, RewardedVideoRaisesItsEventsInOrder) {
    Start(GetParam().mode);
    net.ShowRewardedVideo();
    Run(10);
    EXPECT_EQ(seen, GetParam().rewarded);
    EXPECT_FALSE(net.showing());
    EXPECT_FALSE(input.captured());
}

// The readiness check at the end holds for Fail as well: a show that fails with 510 uses the
// interstitial up, unlike one refused with 511 because another ad is on screen.
TEST_P(AdModes, InterstitialLoadsThenShows) {
    Start(GetParam().mode);
    net.LoadInterstitial();
    Run(2);
    net.ShowInterstitial();
    Run(10);
    EXPECT_EQ(seen, GetParam().interstitial);
    EXPECT_FALSE(net.IsInterstitialReady()) << "a show uses the loaded interstitial up";
    EXPECT_FALSE(net.showing());
}

// NoFill fails both the load and the show with 509. Fail lets the load succeed and then fails the
// show with 510. CloseEarly differs from Fill only in the video, which closes without the ended
// and rewarded events.
INSTANTIATE_TEST_SUITE_P(
    Modes, AdModes,
    ::testing::Values(
        ModeCase{AdMode::Fill,
                 {"rv.opened", "rv.started", "rv.ended", "rv.rewarded:DefaultRewardedVideo/Rewardx1", "rv.closed"},
                 {"is.ready", "is.opened", "is.succeeded", "is.closed"}},
        ModeCase{AdMode::NoFill, {"rv.failed:509"}, {"is.loadFailed:509", "is.failed:509"}},
        ModeCase{AdMode::Fail, {"rv.failed:510"}, {"is.ready", "is.failed:510"}},
        ModeCase{AdMode::CloseEarly, {"rv.opened", "rv.started", "rv.closed"},
                 {"is.ready", "is.opened", "is.succeeded", "is.closed"}}),
    [](const auto& info) {
        std::string name(AdModeName(info.param.mode));
        // GoogleTest allows no hyphens in parameter names, so they are taken out of a copy of the
        // mode's name.
        std::erase(name, '-');
        return name;
    });

TEST_F(AdNetworkTest, AVideoPaysAfterItsCountdownAndItsEndCardClosesItself) {
    Start(AdMode::Fill);
    net.ShowRewardedVideo();
    const long shown = frame;
    Run(10);
    const long second = std::lround(1 / kStep);
    EXPECT_EQ(ArrivedAfter("rv.opened", shown), 1) << "the frame after the show";
    // The countdown starts when the ad opens, one frame after the request, hence the extra 1: a
    // countdown of N seconds pays 30 * N + 1 frames after the show.
    EXPECT_EQ(ArrivedAfter("rv.rewarded:DefaultRewardedVideo/Rewardx1", shown),
              1 + std::lround(AdNetwork::kRewardedSeconds * second));
    EXPECT_EQ(ArrivedAfter("rv.closed", shown),
              1 + std::lround((AdNetwork::kRewardedSeconds + AdNetwork::kEndCardSeconds) * second));
}

TEST_F(AdNetworkTest, CloseEarlyViewerLeavesBeforeTheReward) {
    Start(AdMode::CloseEarly);
    net.ShowRewardedVideo();
    const long shown = frame;
    Run(1);
    ASSERT_TRUE(net.view());
    EXPECT_TRUE(net.view()->closable) << "the close button is up from the start";
    Run(4);
    EXPECT_EQ(ArrivedAfter("rv.closed", shown), 1 + std::lround(AdNetwork::kEarlyCloseSeconds / kStep));
}

TEST_F(AdNetworkTest, NothingArrivesInsideTheCallThatCausedIt) {
    net.Init(kAppKey);
    net.ShowRewardedVideo();
    net.LoadInterstitial();
    EXPECT_TRUE(seen.empty());
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"available", "rv.opened", "rv.started"}));

    // A listener that asks for the next video when one closes hears of it only a frame later.
    net.events().rewardedVideoAdClosed.Add([this] {
        // The fixture's listener was added earlier and has already noted rv.closed when this one
        // runs. If the show raised anything inside the call, that entry would no longer be the
        // last.
        net.ShowRewardedVideo();
        EXPECT_EQ(seen.back(), "rv.closed");
    });
    Run(10);
    const long closed = ArrivedAfter("rv.closed", 0);
    ASSERT_GT(closed, 0);
    long reopened = -1;
    // ArrivedAfter would return the first video's opening, so this looks for the first one later
    // than the close.
    for (size_t i = 0; i < seen.size() && reopened < 0; ++i)
        if (seen[i] == "rv.opened" && frameOf[i] > closed) reopened = frameOf[i];
    EXPECT_EQ(reopened, closed + 1) << "the second video opens in the next frame";
}

TEST_F(AdNetworkTest, AnUnstartedNetworkFailsEveryRequest) {
    EXPECT_FALSE(net.IsRewardedVideoAvailable());
    net.ShowRewardedVideo();
    net.LoadInterstitial();
    net.ShowInterstitial();
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"rv.failed:508", "is.loadFailed:508", "is.failed:508"}));
}

TEST_F(AdNetworkTest, AMalformedAppKeyIsLoggedAndKeepsTheNetworkDown) {
    for (const char* bad : {"", "0A1B2C3D", "0a1b2c3", "0a1b2c3d4", "0a1b2c3g"}) {
        // A fresh capture for each key, so a message about an earlier key cannot satisfy the
        // check.
        log::Capture capture;
        net.Init(bad);
        EXPECT_TRUE(capture.Contains(std::string("app key '") + bad + "'")) << capture.text();
        EXPECT_FALSE(net.started()) << bad;
    }
    net.Init(kAppKey);
    EXPECT_TRUE(net.started());
}

// A requested ad already counts as busy, before it opens. The second request is therefore refused
// with 511, and that refusal is delivered ahead of the first video's rv.opened.
TEST_F(AdNetworkTest, OnlyOneAdShowsAtATime) {
    Start(AdMode::Fill);
    net.ShowRewardedVideo();
    EXPECT_FALSE(net.IsRewardedVideoAvailable()) << "requested";
    net.ShowRewardedVideo();
    Frame();
    net.LoadInterstitial();
    Run(2);
    EXPECT_FALSE(net.IsRewardedVideoAvailable()) << "on screen";
    net.ShowInterstitial();
    Frame();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"rv.failed:511", "rv.opened", "rv.started", "is.ready", "is.failed:511"}));
    EXPECT_TRUE(net.IsInterstitialReady()) << "a refused show keeps the loaded interstitial";
}

// Two requests during one load give a single is.ready. The run stops one frame short of the load
// time, so the next frame completes it. Asking again once loaded reports ready in the following
// frame, with no second load time.
TEST_F(AdNetworkTest, LoadingWhenLoadedReportsReadyAgain) {
    Start(AdMode::Fill);
    net.LoadInterstitial();
    net.LoadInterstitial();  // already loading: one load
    Run(AdNetwork::kLoadSeconds - kStep);
    EXPECT_FALSE(net.IsInterstitialReady());
    Frame();
    EXPECT_TRUE(net.IsInterstitialReady());
    net.LoadInterstitial();
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"is.ready", "is.ready"}));
}

// Init reports "unavailable" for NoFill. Fail counts as available, because it fails only at the
// show, so CloseEarly after it changes nothing, and NoFill flips the state back. The three reports
// arrive in one frame and are not merged into the latest state.
TEST_F(AdNetworkTest, ModeChangesReportAvailabilityOnceStarted) {
    net.SetMode(AdMode::NoFill);
    Frame();
    EXPECT_TRUE(seen.empty()) << "not started: nothing to report";
    net.Init(kAppKey);
    net.SetMode(AdMode::Fail);
    net.SetMode(AdMode::CloseEarly);  // still available: no report
    net.SetMode(AdMode::NoFill);
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"unavailable", "available", "unavailable"}));
    EXPECT_FALSE(net.IsRewardedVideoAvailable());
}

// A video opened in CloseEarly would close unpaid, so the reward shows that the switch after 1 s
// did not reach the running ad.
TEST_F(AdNetworkTest, AnAdOnScreenPlaysOnInTheModeItOpenedWith) {
    Start(AdMode::Fill);
    net.ShowRewardedVideo();
    Run(1);
    net.SetMode(AdMode::CloseEarly);
    Run(9);
    EXPECT_NE(ArrivedAfter("rv.rewarded:DefaultRewardedVideo/Rewardx1", 0), -1);
}

// The 10 paused seconds are longer than the whole ad takes, yet it is still up and has not ended.
// The second before the pause and the 4.5 s after it together outlast the countdown.
TEST_F(AdNetworkTest, PauseHoldsTheAdStill) {
    Start(AdMode::Fill);
    net.ShowRewardedVideo();
    Run(1);
    net.OnApplicationPause(true);
    Run(10);
    EXPECT_TRUE(net.showing());
    EXPECT_EQ(ArrivedAfter("rv.ended", 0), -1);
    net.OnApplicationPause(false);
    Run(4.5);
    EXPECT_NE(ArrivedAfter("rv.ended", 0), -1);
}

TEST_F(AdNetworkTest, TheOverlayTakesEveryTouchFromTheGame) {
    Start(AdMode::Fill);
    input.Down(1, {300, 300});
    Frame();
    ASSERT_EQ(input.touchCount(), 1) << "the game has finger 1";
    net.ShowRewardedVideo();
    Frame();  // the ad opens, drawn at the end of this frame
    input.Down(0, {540, 960});
    input.Wheel(2);
    Frame();
    ASSERT_EQ(input.touchCount(), 1) << "finger 0 went down on the ad";
    // GetTouch takes an index into the touches the game sees, not a finger id, so entry 0 is
    // finger 1.
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled) << "the game lets go of finger 1";
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.wheelDelta(), 0);
    EXPECT_EQ(input.rawTouches().size(), 2u) << "the overlay sees both";
    input.Up(0);
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(net.showing()) << "a tap on the ad's body does not close it";

    // The ad closes by itself in this time while finger 1 is still held. That finger was canceled
    // for the game and must not come back to it halfway through a touch; a finger put down
    // afterwards begins normally.
    Run(10);
    ASSERT_FALSE(net.showing());
    Frame();
    EXPECT_EQ(input.touchCount(), 0) << "finger 1 stays the ad's until it lifts";
    input.Up(1);
    Frame();
    input.Down(2, {10, 10});
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(AdNetworkTest, TheCloseButtonClosesOnlyOnceTheAdAllowsIt) {
    Start(AdMode::Fill);
    net.ShowRewardedVideo();
    Run(1);
    ASSERT_FALSE(net.view()->closable);
    Tap(Centre(AdOverlay::kCloseButton));
    EXPECT_TRUE(net.showing()) << "no close button during the countdown";

    // The first second, the two frames of the tap and this run take the ad past its countdown and
    // into the end card. The rest of the test has to finish before the end card closes by itself.
    Run(AdNetwork::kRewardedSeconds);
    ASSERT_TRUE(net.view()->closable);
    // Down on the button, lifted elsewhere: no close.
    input.Down(0, {AdOverlay::kCloseButton.x + 10, Input::kScreenHeight - AdOverlay::kCloseButton.y - 10});
    Frame();
    input.Move(0, {540, 960});
    input.Up(0);
    Frame();
    EXPECT_TRUE(net.showing());

    Tap(Centre(AdOverlay::kCloseButton));
    EXPECT_FALSE(net.showing());
    EXPECT_EQ(seen.back(), "rv.closed");
    EXPECT_EQ(input.touchCount(), 0) << "the closing tap ends on the ad, not on the game";
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(AdNetworkTest, CloseEarlyCloseButtonWorksAtOnce) {
    Start(AdMode::CloseEarly);
    // A show with nothing loaded fails with 509, the same code as a load without fill.
    net.ShowInterstitial();  // nothing loaded
    net.LoadInterstitial();
    Run(AdNetwork::kLoadSeconds + kStep);
    net.ShowInterstitial();
    Frame();
    Tap(Centre(AdOverlay::kCloseButton));
    EXPECT_EQ(seen, (std::vector<std::string>{"is.failed:509", "is.ready", "is.opened", "is.succeeded", "is.closed"}));
}

TEST_F(AdNetworkTest, TappingTheCallToActionReportsAClick) {
    Start(AdMode::Fill);
    net.ShowRewardedVideo();
    Frame();
    Tap(Centre(AdOverlay::kActionButton));
    EXPECT_EQ(seen.back(), "rv.clicked:DefaultRewardedVideo");
    EXPECT_TRUE(net.showing());
    EXPECT_EQ(input.touchCount(), 0);
}

// Names have to match exactly: letter case, hyphens and trailing spaces all count.
TEST(AdMode, NamesReadBack) {
    for (AdMode m : {AdMode::Fill, AdMode::NoFill, AdMode::Fail, AdMode::CloseEarly})
        EXPECT_EQ(AdModeFromName(AdModeName(m)), m);
    for (const char* bad : {"", "Fill", "no-fill", "closeearly", "fill "}) EXPECT_FALSE(AdModeFromName(bad)) << bad;
}

}  // namespace
}  // namespace eng
