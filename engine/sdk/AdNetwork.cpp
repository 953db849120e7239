/*
 * Simulates ads frame by frame: calls from the game set state or queue an event, and Tick turns
 * that state into ads that open, play, take taps and close. Events are queued through Post, and
 * Deliver runs the queue at the end of the tick, so they go out in the order they were raised. An
 * accepted show waits in requested_ until Tick moves it to onScreen_, and further shows are
 * refused while either is set. Open takes the input capture and Close gives it back.
 */
#include "engine/sdk/AdNetwork.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/sdk/SdkSettings.h"

namespace eng {
namespace {

// Frame steps add up to a hair under a whole number of seconds.
constexpr double kEpsilon = 1e-6;

// What every rewarded video of the stand-in network pays.
AdPlacement Placement() { return {AdNetwork::kPlacement, "Reward", 1}; }

}  // namespace

// The reference is kept for every later touch read and capture, so input must outlive the network.
AdNetwork::AdNetwork(Input& input) : input_(input) {}

// Availability is compared before and after the change: Fill to NoFill posts false, while Fill to
// Fail posts nothing, since both count as available.
void AdNetwork::SetMode(AdMode mode) {
    const bool before = Available();
    mode_ = mode;
    log::Info("ad network: mode " + std::string(AdModeName(mode)));
    const bool now = Available();
    if (started_ && now != before) PostAvailability();
}

void AdNetwork::Init(std::string_view appKey) {
    if (started_) {
        log::Warning("ad network: already started");
        return;
    }
    if (!SdkSettings::IsAppKey(appKey)) {
        log::Error("ad network: app key '" + std::string(appKey) +
                   "' is not 8 lower-case hexadecimal digits; the network does not start and no ad will show");
        return;
    }
    started_ = true;
    log::Info("ad network: started with app key " + std::string(appKey) + ", mode " +
              std::string(AdModeName(mode_)));
    PostAvailability();
}

void AdNetwork::PostAvailability() {
    // The value is captured at posting, so two changes within one frame deliver both values in
    // order.
    Post([this, available = Available()] {
        events_.rewardedVideoAvailabilityChanged.Invoke("rewarded video availability", available);
    });
}

// Still true in Fail mode, where only the show reports the failure. It turns false from an
// accepted show until that ad closes.
bool AdNetwork::IsRewardedVideoAvailable() const { return Available() && !showing() && !requested_; }

void AdNetwork::ShowRewardedVideo() {
    auto fail = [this](int code, std::string description) {
        Post([this, error = AdError{code, std::move(description)}] {
            events_.rewardedVideoAdShowFailed.Invoke("rewarded video show failed", error);
        });
    };
    // The order of the checks picks the code: with an ad already up in NoFill mode the answer is
    // 511, not 509.
    if (!started_) return fail(AdError::kNotStarted, "the ad network is not started");
    if (showing() || requested_) return fail(AdError::kAlreadyShowing, "another ad is showing");
    if (mode_ == AdMode::NoFill) return fail(AdError::kNoFill, "no rewarded video to show");
    if (mode_ == AdMode::Fail) return fail(AdError::kPlaybackFailed, "the rewarded video could not be played");
    requested_ = AdFormat::RewardedVideo;
}

void AdNetwork::LoadInterstitial() {
    if (!started_) {
        Post([this] {
            events_.interstitialAdLoadFailed.Invoke("interstitial load failed",
                                                    AdError{AdError::kNotStarted, "the ad network is not started"});
        });
        return;
    }
    if (interstitialReady_) {
        Post([this] { events_.interstitialAdReady.Invoke("interstitial ready"); });
        return;
    }
    // A second call during a load does not restart the clock; one event answers both.
    if (!loadLeft_) loadLeft_ = kLoadSeconds;
}

void AdNetwork::ShowInterstitial() {
    auto fail = [this](int code, std::string description) {
        Post([this, error = AdError{code, std::move(description)}] {
            events_.interstitialAdShowFailed.Invoke("interstitial show failed", error);
        });
    };
    if (!started_) return fail(AdError::kNotStarted, "the ad network is not started");
    if (showing() || requested_) return fail(AdError::kAlreadyShowing, "another ad is showing");
    // NoFill is not checked here: an interstitial loaded earlier still shows after a switch to
    // that mode.
    if (!interstitialReady_) return fail(AdError::kNoFill, "no interstitial is loaded");
    // A loaded interstitial is used up by its show, whether it plays or not.
    interstitialReady_ = false;
    if (mode_ == AdMode::Fail) return fail(AdError::kPlaybackFailed, "the interstitial could not be played");
    requested_ = AdFormat::Interstitial;
}

void AdNetwork::Tick(double dt) {
    // Reading touches may close the ad, so onScreen_ is tested again before Play. Opening after
    // Play gives a new ad its first frame at 0 seconds, and delivering last sends its opened event
    // in the same tick.
    if (onScreen_) ReadTouches();
    if (onScreen_ && !paused_) Play(dt);
    if (requested_) {
        Open(*requested_);
        requested_.reset();
    }
    FinishLoad(dt);
    Deliver();
}

void AdNetwork::Draw(Renderer& renderer) const {
    if (auto v = view()) AdOverlay::Draw(renderer, *v);
}

std::optional<AdOverlay::View> AdNetwork::view() const {
    if (!onScreen_) return std::nullopt;
    const OnScreen& ad = *onScreen_;
    return AdOverlay::View{ad.format, ad.creative, ad.elapsed, ad.length, Closable(ad)};
}

bool AdNetwork::Closable(const OnScreen& ad) const {
    return ad.mode == AdMode::CloseEarly || ad.elapsed + kEpsilon >= ad.length;
}

void AdNetwork::Open(AdFormat format) {
    const bool video = format == AdFormat::RewardedVideo;
    // The mode is copied, so a later SetMode leaves this ad alone. shown_ may pass the number of
    // creatives because AdCreative::At takes it modulo the count.
    onScreen_ = OnScreen{format, mode_, shown_++, 0, video ? kRewardedSeconds : kInterstitialSeconds};
    input_.SetCaptured(true);
    if (video) {
        Post([this] { events_.rewardedVideoAdOpened.Invoke("rewarded video opened"); });
        Post([this] { events_.rewardedVideoAdStarted.Invoke("rewarded video started"); });
    } else {
        Post([this] { events_.interstitialAdOpened.Invoke("interstitial opened"); });
        Post([this] { events_.interstitialAdShowSucceeded.Invoke("interstitial show succeeded"); });
    }
}

// Needs an ad on screen. The reset ends the life of the OnScreen object, so a caller must not use
// its reference to it afterwards.
void AdNetwork::Close() {
    if (onScreen_->format == AdFormat::RewardedVideo)
        Post([this] { events_.rewardedVideoAdClosed.Invoke("rewarded video closed"); });
    else
        Post([this] { events_.interstitialAdClosed.Invoke("interstitial closed"); });
    onScreen_.reset();
    input_.SetCaptured(false);
}

// A control reacts to a finger that went down on it and comes up on it again, as a button does.
void AdNetwork::ReadTouches() {
    for (const Touch& t : input_.rawTouches()) {
        OnScreen& ad = *onScreen_;
        // Touches measure y from the bottom and the overlay from the top, so y = 0 becomes
        // kScreenHeight.
        const Vec2 point{t.position.x, Input::kScreenHeight - t.position.y};
        const AdOverlay::Control under = AdOverlay::HitTest(point, *view());
        // One finger is tracked at a time; others are ignored until it lifts or is cancelled.
        if (t.phase == TouchPhase::Began && ad.pressedFinger < 0 && under != AdOverlay::Control::None) {
            ad.pressedFinger = t.fingerId;
            ad.pressed = under;
        }
        if (t.fingerId != ad.pressedFinger || (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled))
            continue;
        // The press is forgotten before its outcome is judged, so a finger that slid off or was
        // cancelled does not block the next tap.
        const AdOverlay::Control pressed = ad.pressed;
        ad.pressedFinger = -1;
        ad.pressed = AdOverlay::Control::None;
        if (t.phase != TouchPhase::Ended || under != pressed) continue;
        // Must leave the loop: onScreen_ is now empty, and the next touch would dereference it.
        if (pressed == AdOverlay::Control::Close) return Close();
        if (ad.format == AdFormat::RewardedVideo)
            Post([this] { events_.rewardedVideoAdClicked.Invoke("rewarded video clicked", Placement()); });
        else
            Post([this] { events_.interstitialAdClicked.Invoke("interstitial clicked"); });
    }
}

void AdNetwork::Play(double dt) {
    OnScreen& ad = *onScreen_;
    ad.elapsed += dt;
    const bool video = ad.format == AdFormat::RewardedVideo;
    // The ended flag makes the reward pay once, as the time test stays true through the end card.
    // A video rewards at 5 seconds and closes itself at 8; an interstitial closes at 6, a
    // CloseEarly ad at 2. One long step past 8 still queues ended, rewarded and closed in that
    // order.
    if (video && !ad.ended && ad.mode != AdMode::CloseEarly && ad.elapsed + kEpsilon >= ad.length) {
        ad.ended = true;
        Post([this] { events_.rewardedVideoAdEnded.Invoke("rewarded video ended"); });
        Post([this] { events_.rewardedVideoAdRewarded.Invoke("rewarded video rewarded", Placement()); });
    }
    const double closesAt = ad.mode == AdMode::CloseEarly ? kEarlyCloseSeconds : ad.length + kEndCardSeconds;
    if (ad.elapsed + kEpsilon >= closesAt) Close();
}

// The mode counts when the load finishes, so a switch to NoFill halfway makes it fail. In Fail
// mode the load succeeds and the show fails. A pause does not stop this clock.
void AdNetwork::FinishLoad(double dt) {
    if (!loadLeft_) return;
    *loadLeft_ -= dt;
    if (*loadLeft_ > kEpsilon) return;
    loadLeft_.reset();
    if (mode_ == AdMode::NoFill) {
        Post([this] {
            events_.interstitialAdLoadFailed.Invoke("interstitial load failed",
                                                    AdError{AdError::kNoFill, "no interstitial to load"});
        });
        return;
    }
    interstitialReady_ = true;
    Post([this] { events_.interstitialAdReady.Invoke("interstitial ready"); });
}

void AdNetwork::Deliver() {
    // The queue is moved out first because a listener may call back and Post, which would grow the
    // vector being walked. Such events wait in pending_ for the next tick.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& event : due) event();
}

}  // namespace eng
