/*
 * Offers gold at intervals for watching an interstitial, shows rewarded videos on request, and
 * turns the ad network's events into payments, tips, log lines and analytics records. Init loads
 * the settings, subscribes, starts the offer timer and preloads an ad. A timer tick passes through
 * CheckOpenCondition and BreakAd to a prompt, whose callbacks load and then show the ad. The
 * show-succeeded event pays the gold that BreakAd stored in nui and restarts the timer. hasAdFlag
 * lets a rewarded video cancel one tick, and offerLoad_ decides whether a failed load is shown to
 * the player.
 */
#include "game/ads/AdMgr.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/sdk/SdkSettings.h"
#include "game/config/GlobalData.h"
#include "game/data/DataMgr.h"
#include "game/data/FloatText.h"
#include "game/data/LargeNumberModel.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/UITipsVO.h"

using FrameWork::EUIPageID;
using FrameWork::UIMgr;
using FrameWork::UITipsVO;

namespace {

eng::AdNetwork& Ads() { return eng::Engine::Get().ads(); }

std::string Seconds(float value) { return FloatText::General(value); }

// A timer period of 0 or less would offer every frame.
float Positive(std::string_view key, float value) {
    // Written as a negated comparison so that NaN, for which every comparison is false, is
    // rejected along with zero and negative periods.
    if (!(value > 0))
        throw std::invalid_argument("[AdMgr] Global key '" + std::string(key) + "' must be above 0, not " +
                                    Seconds(value));
    return value;
}

// One setting: a failure is logged and the setting stays as it was.
template <class Fn>
void ReadSetting(Fn&& read) {
    // The old value survives only because each callback makes its throwing calls before its first
    // assignment; keep that order when adding a setting.
    try {
        read();
    } catch (const std::exception& e) {
        eng::log::Error(std::string(e.what()) + "; the ad offers keep their previous setting");
    }
}

void Record(std::string_view service, const std::string& name, const eng::AnalyticsSink::Params& params) {
    // The analytics sink is optional: with none installed the event is skipped silently.
    if (eng::AnalyticsSink* sink = eng::Engine::Get().analytics()) sink->Record(service, name, params);
}

std::string Describe(const eng::AdError& error) {
    return "code " + std::to_string(error.code) + ", " + error.description;
}

}  // namespace

void AdMgr::Init() {
    // The engine plays on in the background by itself: nothing to switch on here.
    SingletonComponent<AdMgr>::Init();
    const eng::SdkSettings settings = eng::SdkSettings::Load(eng::Engine::Get().options().contentDir);
    appKey = settings.adAppKey;
    uniqueUserId = settings.demoUserId;
    eng::AdNetwork& ads = Ads();
    // The network calls back on the main loop anyway, so client-side callbacks are the only kind.
    eng::log::Info("AdMgr: advertising id " + ads.advertisingId());
    // A second Init finds the network already started and goes on to renew only the listeners,
    // settings, timer and preload.
    if (!ads.started()) ads.Init(appKey);
    StartAttribution(settings.attributionDevKey);
    // Listeners go in before the Preload at the end, so its ready or failed event finds them.
    Subscribe();
    ReadCondition();
    // Copied after ReadCondition so that the first period is the configured one;
    // StartInterstitialAdInterval reads adsCD, not the setting itself.
    adsCD = TablePlaque_NextAds_CD;
    StartInterstitialAdInterval();
    // Without a load of our own no offer would ever find an interstitial ready.
    Preload();
    hasInited = true;
}

void AdMgr::ReadCondition() {
    ReadSetting([this] {
        // Both halves come from one call, so a malformed condition leaves the old skill and the
        // old level together, never a mix.
        const GlobalData::SkillCondition condition = GlobalData::TablePlaque_OpenCondition();
        skillId = condition.skillId;
        skillLevel = condition.skillLevel;
    });
    ReadSetting([this] { TablePlaque_Text_CD = Positive("TablePlaque_Text_CD", GlobalData::TablePlaque_Text_CD()); });
    ReadSetting([this] {
        constexpr std::string_view key = "TablePlaque_Text_Reward";
        const std::string& text = GlobalData::GetValue(key);
        // The text is parsed and checked before it is stored, so a rejected value changes neither
        // field. BreakAd parses the stored text again as the gold factor: "300" gives a period of
        // 300 seconds here and a factor of 300 there.
        TablePlaque_FirstIm_CD = Positive(key, GlobalData::ParseFloat(key, text));
        TablePlaque_Text_Reward = text;
    });
    ReadSetting([this] {
        TablePlaque_NoAds_CD = Positive("TablePlaque_NoAds_CD", GlobalData::TablePlaque_NoAds_CD());
    });
    ReadSetting([this] {
        TablePlaque_NextAds_CD = Positive("TablePlaque_NextAds_CD", GlobalData::TablePlaque_NextAds_CD());
    });
}

void AdMgr::StartInterstitialAdInterval() {
    // Ends the running timer first, so a restart leaves one offer timer, counting a full period
    // from now. Changing adsCD alone does nothing to a timer already running.
    _observable.Dispose();
    eng::log::Info("ADs CD:" + Seconds(adsCD));
    _observable = eng::Engine::Get()
                      .scheduler()
                      .Every(adsCD,
                             [this] {
                                 eng::log::Info("ADs START");
                                 if (!CheckOpenCondition()) return;
                                 eng::log::Info("ADs hasAdFlag = " + std::to_string(hasAdFlag));
                                 // The flag costs exactly one tick. With a period of 300 after a
                                 // rewarded video, the tick at 300 seconds only clears the flag
                                 // and the one at 600 makes an offer. BreakAd may restart this
                                 // very timer, so it is the last thing the tick does.
                                 if (hasAdFlag == 1)
                                     hasAdFlag = 0;
                                 else
                                     BreakAd();
                             })
                      .AddTo(gameObject());
}

void AdMgr::RestartOfferTimer(float period) {
    adsCD = period;
    StartInterstitialAdInterval();
}

// More than a query: the first call that finds the skill high enough also starts the second offer
// timer. hasFirstBreak then keeps the answer true and prevents that timer from being started
// again.
bool AdMgr::CheckOpenCondition() {
    if (hasFirstBreak) return true;
    DataMgr* data = DataMgr::Existing();
    // Until the player's data is ready the answer is no, and the next tick asks again.
    if (!data || !data->initialized()) return false;
    const MySkillInfo* skill = data->GetSkillData().skillDataDic().SkillDic.Find(skillId);
    // The level is inclusive: with a required level of 10, a skill at 9 keeps offers locked and
    // one at 10 unlocks them. A skill the player doesn't have counts as locked.
    if (!skill || skill->skillLv < skillLevel) return false;
    firstBreakTimer_ = eng::Engine::Get()
                           .scheduler()
                           .Every(TablePlaque_FirstIm_CD,
                                  [this] {
                                      // Goes straight to BreakAd, so hasAdFlag doesn't hold back
                                      // offers from this timer.
                                      BreakAd();
                                      breakTimer = 0;
                                  })
                           .AddTo(gameObject());
    hasFirstBreak = true;
    return true;
}

void AdMgr::BreakAd() {
    // Without a loaded ad there is no prompt: a new load is requested quietly and the offer timer
    // starts over with the next-ad period.
    if (!Ads().IsInterstitialReady()) {
        Preload();
        RestartOfferTimer(TablePlaque_NextAds_CD);
        return;
    }
    const MySkillAtk atk = DataMgr::Instance().GetSkillData().getAllSkillAtk();
    const float factor = GlobalData::ParseFloat("TablePlaque_Text_Reward", TablePlaque_Text_Reward);
    // The amount is fixed when the offer is made, so the payment matches the prompt even if the
    // player's attack changes meanwhile. An attack of 2.5 with a factor of 300 passes 750 on,
    // together with the attack's unit.
    nui = DataMgr::converCostAndUnit(atk.atk * factor, atk.unit);
    std::string content = ADTIP;
    // ADTIP must contain {0}: a failed find would make replace throw. A gold text of 750 turns
    // "({0})!" into "(750)!".
    content.replace(content.find("{0}"), 3, LargeNumberModel::WithUnit(nui, FloatText::General(nui.num)));
    // The prompt may outlive this manager; its callbacks then do nothing.
    const eng::Handle<AdMgr> self(this);
    auto show = [self] {
        if (AdMgr* mgr = self.get()) mgr->ShowInterstitial();
    };
    UITipsVO vo;
    vo.Content = content;
    vo.Duration = TablePlaque_Text_CD;
    vo.ClickToClose = true;
    // A click and a timeout both lead to the ad; the click merely brings it sooner.
    vo.OnClickHandler = show;
    vo.OnTimeOutHandler = show;
    // The load made as the prompt starts goes through LoadInterstitial rather than Preload, so its
    // failure is reported to the player.
    vo.OnStartHandler = [self] {
        if (AdMgr* mgr = self.get()) mgr->LoadInterstitial();
    };
    UIMgr::Instance().Open(EUIPageID::UIWatchAdsTip, vo);
}

void AdMgr::GiveBreakAdReward() { DataMgr::Instance().AddGold(nui.num, nui.index); }

void AdMgr::NoADTip() {
    UITipsVO vo;
    vo.Content = kNoAdText;
    vo.ClickToClose = true;
    UIMgr::Instance().Open(EUIPageID::UITipsPanel, vo);
}

// Returns without a result: success, failure and reward arrive later through the event handlers.
// When no video is available the waiting success callbacks stay in their list.
void AdMgr::ShowRewardedVideo() {
    eng::AdNetwork& ads = Ads();
    if (ads.IsRewardedVideoAvailable())
        ads.ShowRewardedVideo();
    else
        NoADTip();
}

void AdMgr::LoadInterstitial() {
    // Set before the request, so a failure reported during the call itself is already credited to
    // the offer.
    offerLoad_ = true;
    Ads().LoadInterstitial();
}

void AdMgr::Preload() {
    // One flag serves both kinds of load, so the latest request decides whether a failure shows a
    // tip.
    offerLoad_ = false;
    Ads().LoadInterstitial();
}

void AdMgr::ShowInterstitial() {
    eng::AdNetwork& ads = Ads();
    if (ads.IsInterstitialReady())
        ads.ShowInterstitial();
    else
        eng::log::Info("AdMgr: no interstitial is ready to show");
}

void AdMgr::StartAttribution(const std::string& devKey) {
    // Init may run again, but the start event is recorded once per object. An unusable key leaves
    // the flag false, so a later Init can still start the service.
    if (attributionStarted_) return;
    // The settings have already named sdk.json and its key when the key is missing or malformed.
    if (!eng::SdkSettings::IsDevKey(devKey)) {
        eng::log::Warning("attribution SDK: no usable developer key; attribution stays off");
        return;
    }
    attributionStarted_ = true;
    eng::log::Info(std::string("attribution SDK: started for app ") + kAppId);
    Record(eng::AnalyticsSink::kAttribution, "start", {{"app_id", kAppId}});
}

void AdMgr::AddSocialEvent(const std::string& name) {
    eng::log::Info("social SDK: app event " + name);
    // Recorded whether or not attribution is running; only the attribution copy of the event can
    // be dropped.
    Record(eng::AnalyticsSink::kSocial, name, {{eng::AnalyticsSink::kDescription, "Clicked 'Log AppEvent' button"}});
    AddAttributionEvent(name);
}

void AdMgr::AddAttributionEvent(const std::string& name) {
    if (!attributionStarted_) {
        eng::log::Warning("attribution SDK: not started; event " + name + " dropped");
        return;
    }
    eng::log::Info("attribution SDK: event " + name);
    // The parameters are the same for every event; only the name tells them apart.
    Record(eng::AnalyticsSink::kAttribution, name,
           {{eng::AnalyticsSink::kRevenue, "1"},
            {eng::AnalyticsSink::kContentType, "category_a"},
            {eng::AnalyticsSink::kContentId, "1234567"},
            {eng::AnalyticsSink::kCurrency, "USD"}});
}

template <class... Args>
void AdMgr::Listen(eng::ListenerList<Args...>& list, void (AdMgr::*handler)(Args...)) {
    // Args is deduced from both the list and the handler, so a handler with the wrong signature
    // doesn't compile. The remover holds the list by reference, so the list must live until
    // Unsubscribe has run.
    const int id = list.Add([this, handler](Args... args) { (this->*handler)(args...); });
    unsubscribe_.push_back([&list, id] { list.Remove(id); });
}

void AdMgr::Subscribe() {
    // Old listeners go first: after a second Init, a doubled show-succeeded handler would pay the
    // gold twice for one ad.
    Unsubscribe();
    eng::AdEvents& events = Ads().events();
    Listen(events.interstitialAdReady, &AdMgr::OnInterstitialAdReady);
    Listen(events.interstitialAdLoadFailed, &AdMgr::OnInterstitialAdLoadFailed);
    Listen(events.interstitialAdOpened, &AdMgr::OnInterstitialAdOpened);
    Listen(events.interstitialAdShowSucceeded, &AdMgr::OnInterstitialAdShowSucceeded);
    Listen(events.interstitialAdShowFailed, &AdMgr::OnInterstitialAdShowFailed);
    Listen(events.interstitialAdClicked, &AdMgr::OnInterstitialAdClicked);
    Listen(events.interstitialAdClosed, &AdMgr::OnInterstitialAdClosed);
    Listen(events.rewardedVideoAvailabilityChanged, &AdMgr::OnRewardedVideoAvailabilityChanged);
    Listen(events.rewardedVideoAdOpened, &AdMgr::OnRewardedVideoAdOpened);
    Listen(events.rewardedVideoAdStarted, &AdMgr::OnRewardedVideoAdStarted);
    Listen(events.rewardedVideoAdEnded, &AdMgr::OnRewardedVideoAdEnded);
    Listen(events.rewardedVideoAdRewarded, &AdMgr::OnRewardedVideoAdRewarded);
    Listen(events.rewardedVideoAdClosed, &AdMgr::OnRewardedVideoAdClosed);
    Listen(events.rewardedVideoAdShowFailed, &AdMgr::OnRewardedVideoAdShowFailed);
    Listen(events.rewardedVideoAdClicked, &AdMgr::OnRewardedVideoAdClicked);
}

void AdMgr::Unsubscribe() {
    for (auto& remove : unsubscribe_) remove();
    // Cleared so that a repeated call removes nothing a second time.
    unsubscribe_.clear();
}

void AdMgr::OnInterstitialAdReady() {
    offerLoad_ = false;
    eng::log::Info("ad SDK: interstitial ready");
}

void AdMgr::OnInterstitialAdLoadFailed(const eng::AdError& error) {
    eng::log::Info("ad SDK: interstitial load failed, " + Describe(error));
    // Reads and clears the flag in one step, so an offer's load gives at most one tip and a failed
    // preload is only logged.
    if (!std::exchange(offerLoad_, false)) return;
    NoADTip();
}

void AdMgr::OnInterstitialAdOpened() { eng::log::Info("ad SDK: interstitial opened"); }

void AdMgr::OnInterstitialAdShowSucceeded() {
    eng::log::Info("ad SDK: interstitial show succeeded");
    // Gold is paid when the ad is actually shown, not when the prompt is clicked or the ad closed.
    GiveBreakAdReward();
    RestartOfferTimer(TablePlaque_NextAds_CD);
}

void AdMgr::OnInterstitialAdShowFailed(const eng::AdError& error) {
    eng::log::Info("ad SDK: interstitial show failed, " + Describe(error));
    // Nothing is paid and the offer timer isn't restarted, so its current period simply runs on.
    NoADTip();
}

void AdMgr::OnInterstitialAdClicked() { eng::log::Info("ad SDK: interstitial clicked"); }

void AdMgr::OnInterstitialAdClosed() {
    eng::log::Info("ad SDK: interstitial closed");
    // The next offer is due a whole period from now: time enough to have the next ad in.
    Preload();
}

void AdMgr::OnRewardedVideoAvailabilityChanged(bool available) {
    eng::log::Info(std::string("ad SDK: rewarded video availability changed: ") + (available ? "true" : "false"));
}

void AdMgr::OnRewardedVideoAdOpened() {
    AddSocialEvent("RewardedVideoAdOpenedEvent");
    eng::log::Info("ad SDK: rewarded video opened");
}

void AdMgr::OnRewardedVideoAdStarted() {
    AddSocialEvent("RewardedVideoAdStartedEvent");
    eng::log::Info("ad SDK: rewarded video started");
}

void AdMgr::OnRewardedVideoAdEnded() {
    AddSocialEvent("RewardedVideoAdEndedEvent");
    eng::log::Info("ad SDK: rewarded video ended");
}

void AdMgr::OnRewardedVideoAdRewarded(const eng::AdPlacement& placement) {
    AddSocialEvent("RewardedVideoAdRewardedEvent");
    eng::log::Info("ad SDK: rewarded video rewarded " + std::to_string(placement.rewardAmount) + " " +
                   placement.rewardName);
    // The flag and the restart work together: the timer begins a new no-ads period, and its first
    // tick is then skipped. The placement's amount is only logged; what the player receives is up
    // to the callbacks.
    hasAdFlag = 1;
    if (OnRewardSuccessHandler.size() > 0) OnRewardSuccessHandler.Invoke("AdMgr.OnRewardSuccessHandler");
    RestartOfferTimer(TablePlaque_NoAds_CD);
}

void AdMgr::OnRewardedVideoAdClosed() {
    AddSocialEvent("RewardedVideoAdClosedEvent");
    eng::log::Info("ad SDK: rewarded video closed");
}

void AdMgr::OnRewardedVideoAdShowFailed(const eng::AdError& error) {
    AddSocialEvent("RewardedVideoAdShowFailedEvent");
    eng::log::Info("ad SDK: rewarded video show failed, " + Describe(error));
    NoADTip();
}

void AdMgr::OnRewardedVideoAdClicked(const eng::AdPlacement& placement) {
    AddSocialEvent("RewardedVideoAdClickedEvent");
    eng::log::Info("ad SDK: rewarded video clicked, " + placement.rewardName);
}

void AdMgr::OnApplicationPause(bool paused) {
    // Before Init has finished, the network may not have been started, so pause changes are not
    // passed on.
    if (hasInited) Ads().OnApplicationPause(paused);
}

void AdMgr::OnDestroy() { Unsubscribe(); }
