#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/sdk/AdEvents.h"
#include "engine/ui/ListenerList.h"
#include "game/core/SingletonComponent.h"
#include "game/data/NumUnitInfo.h"

// The game's one contact with advertising and the two analytics services. Screens ask it for
// rewarded videos; on its own it interrupts play at intervals with an offer of gold for watching an
// interstitial, once the player's skill has reached the level the Global table names.
//
// The rewarded-video contract: a screen adds its success callback to OnRewardSuccessHandler and
// calls ShowRewardedVideo, in either order. When the player earns a reward every callback in the
// list runs once; each grants its reward and removes itself (by the id Add gave it). A video that
// is not shown, fails or is closed early runs nothing: the callbacks wait for the next reward,
// whichever screen asks for it. The offline page replaces the whole list (Clear, then Add). A
// callback must not outlive what it captures: a screen removes its own when its page goes.
class AdMgr : public SingletonComponent<AdMgr> {
public:
    static constexpr const char* kTypeName = "AdMgr";
    // The offer's text, {0} the gold it gives.
    static constexpr const char* ADTIP = "({0})!";
    static constexpr const char* kAppId = "Brindlewick";
    static constexpr const char* kNoAdText = "Ads is loading! Please wait";

    // The SDK keys, from sdk.json in the content folder at each Init.
    static inline std::string appKey;
    static inline std::string uniqueUserId;  // a demo user id; nothing reads it

    bool hasInited = false;
    eng::Subscription _observable;  // the offer timer
    float adsCD = 0;                // the offer timer's current period, seconds
    int32_t skillId = 1100;         // offers unlock once this skill ...
    int32_t skillLevel = 10;        // ... reaches this level
    float TablePlaque_Text_CD = 3;  // seconds the offer stays before the ad starts by itself
    float TablePlaque_FirstIm_CD = 10;   // period of the second offer timer
    float TablePlaque_NoAds_CD = 300;    // offer period after a rewarded video
    float TablePlaque_NextAds_CD = 180;  // offer period after an interstitial, or when none is ready
    std::string TablePlaque_Text_Reward = "300";  // the offer's gold: total attack times this
    NumUnitInfo nui;                // the gold of the current offer
    int32_t hasAdFlag = 0;          // 1 after a rewarded video: the next offer tick is skipped
    bool hasFirstBreak = false;     // offers are unlocked
    float breakInterval = 300;
    float breakTimer = 290;
    eng::ListenerList<> OnRewardSuccessHandler;

    // Starts the ad network and the attribution service, listens to every ad event, reads the offer
    // settings and starts the offer timer. Called again (a second start-up) it listens afresh and
    // restarts the offer timer; the network is started only once.
    void Init() override;
    // The offer settings of the Global table. A key that is missing or not in its form is logged
    // (naming it) and its setting keeps the value it had: ads must never stop the game starting.
    void ReadCondition();
    void StartInterstitialAdInterval();
    bool CheckOpenCondition();
    void BreakAd();
    void GiveBreakAdReward();
    void NoADTip();
    void ShowRewardedVideo();
    void LoadInterstitial();
    void ShowInterstitial();

    void StartAttribution(const std::string& devKey);
    // A rewarded-video event to the social network, and through AddAttributionEvent to the
    // attribution service.
    void AddSocialEvent(const std::string& name);
    void AddAttributionEvent(const std::string& name);

    // The ad network's events.
    void OnInterstitialAdReady();
    void OnInterstitialAdLoadFailed(const eng::AdError& error);
    void OnInterstitialAdOpened();
    void OnInterstitialAdShowSucceeded();
    void OnInterstitialAdShowFailed(const eng::AdError& error);
    void OnInterstitialAdClicked();
    void OnInterstitialAdClosed();
    void OnRewardedVideoAvailabilityChanged(bool available);
    void OnRewardedVideoAdOpened();
    void OnRewardedVideoAdStarted();
    void OnRewardedVideoAdEnded();
    void OnRewardedVideoAdRewarded(const eng::AdPlacement& placement);
    void OnRewardedVideoAdClosed();
    void OnRewardedVideoAdShowFailed(const eng::AdError& error);
    void OnRewardedVideoAdClicked(const eng::AdPlacement& placement);

    void OnApplicationPause(bool paused) override;
    // The ad network outlives this object: it must never call it once it is gone.
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    template <class... Args>
    void Listen(eng::ListenerList<Args...>& list, void (AdMgr::*handler)(Args...));
    // A load of our own, so an offer finds an interstitial ready; its failure shows no tip, since
    // the player asked for nothing.
    void Preload();
    void RestartOfferTimer(float period);

    std::vector<std::function<void()>> unsubscribe_;
    eng::Subscription firstBreakTimer_;
    bool offerLoad_ = false;  // the pending load was asked for by an open offer
    bool attributionStarted_ = false;
};
