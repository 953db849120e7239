#pragma once

#include <string>

#include "engine/ui/ListenerList.h"

namespace eng {

enum class AdFormat { RewardedVideo, Interstitial };

// Why a load or a show failed.
struct AdError {
    static constexpr int kNotStarted = 508;      // Init was not called, or its app key was refused
    static constexpr int kNoFill = 509;          // no ad to show
    static constexpr int kPlaybackFailed = 510;  // the ad loaded but could not be played
    static constexpr int kAlreadyShowing = 511;  // another ad is on screen

    int code = 0;
    std::string description;
};

// Where a rewarded video ran and what it pays.
struct AdPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

// The ad network's callbacks. Each list takes any number of listeners (Add returns the id that
// Remove takes). They are called on the main loop, inside the engine's frame, never from inside the
// call that caused them; a listener that throws is logged and the others still run.
struct AdEvents {
    ListenerList<bool> rewardedVideoAvailabilityChanged;
    ListenerList<> rewardedVideoAdOpened;
    ListenerList<> rewardedVideoAdStarted;
    ListenerList<> rewardedVideoAdEnded;
    ListenerList<const AdPlacement&> rewardedVideoAdRewarded;
    ListenerList<> rewardedVideoAdClosed;
    ListenerList<const AdError&> rewardedVideoAdShowFailed;
    ListenerList<const AdPlacement&> rewardedVideoAdClicked;

    ListenerList<> interstitialAdReady;
    ListenerList<const AdError&> interstitialAdLoadFailed;
    ListenerList<> interstitialAdOpened;
    ListenerList<> interstitialAdShowSucceeded;
    ListenerList<const AdError&> interstitialAdShowFailed;
    ListenerList<> interstitialAdClicked;
    ListenerList<> interstitialAdClosed;
};

}  // namespace eng
