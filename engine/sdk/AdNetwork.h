#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/AdEvents.h"
#include "engine/sdk/AdMode.h"
#include "engine/sdk/AdOverlay.h"

namespace eng {

class Input;
class Renderer;

// The desktop stand-in for the ad mediation SDK: rewarded videos and interstitials, played as an
// overlay above the whole game, with the SDK's events. The engine owns one and ticks it every
// frame, right after input, so its events arrive on the main loop: a call never answers from
// inside itself, and an event raised while events are being delivered waits for the next frame.
//
// A rewarded video (fill): opened and started in the frame after the show, "Reward in 5" counts
// down, then ended and rewarded; the close button comes up and closed follows its tap (or, left
// alone, the end card closes itself). An interstitial is loaded first (ready one second later),
// and its show raises opened and show-succeeded; it may be closed after three seconds.
// nofill: nothing is ever available, loads fail. fail: shows fail. close-early: the close button is
// up from the start and the viewer taps it two seconds in, before any reward.
//
// While an ad is up the overlay holds the input capture: the game below gets no touch. A tap on
// the call-to-action reports a click; every other touch is swallowed.
class AdNetwork {
public:
    static constexpr double kLoadSeconds = 1.0;          // an interstitial load, in game time
    static constexpr double kRewardedSeconds = 5.0;      // a rewarded video, start to reward
    static constexpr double kInterstitialSeconds = 3.0;  // an interstitial, until it may be closed
    static constexpr double kEarlyCloseSeconds = 2.0;    // close-early: when the viewer gives up
    static constexpr double kEndCardSeconds = 3.0;       // an unattended closable ad closes itself
    static constexpr const char* kPlacement = "DefaultRewardedVideo";

    explicit AdNetwork(Input& input);
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    AdEvents& events() { return events_; }

    // The behaviour of the next requests (an ad already on screen plays on as it started). Once
    // started, a change of rewarded-video availability is reported.
    void SetMode(AdMode mode);
    AdMode mode() const { return mode_; }

    // --- The SDK surface ---
    // Starts the network with the app key (8 lower-case hexadecimal digits). A malformed key is
    // logged and the network stays unstarted: nothing is available, every show and load fails.
    void Init(std::string_view appKey);
    bool started() const { return started_; }
    // The desktop has no advertising id: this is the all-zero id a phone reports when the player
    // limits ad tracking.
    std::string advertisingId() const { return "00000000-0000-0000-0000-000000000000"; }
    // The application went to the background (true) or came back: an ad on screen holds still.
    void OnApplicationPause(bool paused) { paused_ = paused; }
    bool IsRewardedVideoAvailable() const;
    void ShowRewardedVideo();
    void LoadInterstitial();
    bool IsInterstitialReady() const { return interstitialReady_; }
    void ShowInterstitial();

    // --- The engine's side ---
    // One frame of dt game seconds: the overlay reads its touches and plays on, requested shows
    // open, loads finish, and the events raised since the last frame are delivered.
    void Tick(double dt);
    // Draws the ad on screen, if any, over whatever is drawn already.
    void Draw(Renderer& renderer) const;
    bool showing() const { return onScreen_.has_value(); }
    // What is on screen (for the overlay and tests); empty when no ad shows.
    std::optional<AdOverlay::View> view() const;

private:
    struct OnScreen {
        AdFormat format;
        AdMode mode;  // as it was when the ad opened
        int creative;
        double elapsed = 0;
        double length = 0;
        bool ended = false;  // a rewarded video ran to its end
        int pressedFinger = -1;
        AdOverlay::Control pressed = AdOverlay::Control::None;
    };

    bool Available() const { return started_ && mode_ != AdMode::NoFill; }
    bool Closable(const OnScreen& ad) const;
    void Post(std::function<void()> event) { pending_.push_back(std::move(event)); }
    void PostAvailability();
    void Open(AdFormat format);
    void Close();
    void ReadTouches();
    void Play(double dt);
    void FinishLoad(double dt);
    void Deliver();

    Input& input_;
    AdEvents events_;
    AdMode mode_ = AdMode::Fill;
    bool started_ = false;
    bool paused_ = false;
    bool interstitialReady_ = false;
    std::optional<double> loadLeft_;        // seconds until the interstitial being loaded is in
    std::optional<AdFormat> requested_;     // a show accepted since the last frame
    std::optional<OnScreen> onScreen_;
    int shown_ = 0;                         // ads opened so far: the advertisers take turns
    std::vector<std::function<void()>> pending_;  // events to deliver in the next frame
};

}  // namespace eng
