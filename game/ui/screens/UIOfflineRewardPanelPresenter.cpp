/*
 * Pays out gold for the time the player was away. Init must run first, since it finds the labels
 * and buttons that SetData then fills; SetData works out the reward and keeps it in
 * currentReward_. The close button pays that amount directly, while the collect button waits for a
 * rewarded video and pays a multiple from its success handler. Both paths end in Pay, where paid_
 * lets only the first of them through before the page closes.
 */
#include "game/ui/screens/UIOfflineRewardPanelPresenter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "engine/Engine.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ads/AdMgr.h"
#include "game/assets/SOUND_NAME.h"
#include "game/assets/SoundMgr.h"
#include "game/config/GlobalData.h"
#include "game/data/DataMgr.h"
#include "game/data/LargeNumberModel.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"

namespace FrameWork {
namespace {

template <class T>
T* Find(eng::Transform& root, std::string_view element) {
    return UIBase::FindUI<T>(root, std::string(UIOfflineRewardPanelPresenter::kPanel) + std::string(element));
}

void SetText(const eng::Handle<eng::Label>& label, std::string text) {
    if (eng::Label* l = label.get()) l->text = std::move(text);
}

// The whole seconds away, never below 0; a clock far ahead (or not a number) stays within what a
// 64-bit count holds.
int64_t WholeSeconds(UIOfflineRewardPanelPresenter::TimeSpan span) {
    // A power of two is exact as a double; the largest int64_t would round up to 2^63, which the
    // cast below cannot hold.
    constexpr double kMost = 0x1p62;
    const double seconds = std::floor(span.count());
    // Written as a negation so that NaN, which is not greater than 0 either, also gives 0.
    if (!(seconds > 0)) return 0;
    return static_cast<int64_t>(std::min(seconds, kMost));
}

}  // namespace

UIOfflineRewardPanelPresenter::~UIOfflineRewardPanelPresenter() {
    // A video that never paid must not call a page that is gone.
    if (AdMgr* ads = AdMgr::Existing(); ads && videoHandler_ != 0) ads->OnRewardSuccessHandler.Remove(videoHandler_);
}

void UIOfflineRewardPanelPresenter::Init(eng::Transform& root) {
    closeBtn = Find<eng::Button>(root, "btn_guanbi_3");
    collectBtn = Find<eng::Button>(root, "CollectBtn");
    number_8 = Find<eng::Label>(root, "number_8");
    collect10_11 = Find<eng::Label>(root, "collect10_11");
    offlineTime_14 = Find<eng::Label>(root, "offlineTime_14");
    if (eng::Button* b = collectBtn.get()) b->AddListener([this] { OnCollectBtnClicked(); });
    if (eng::Button* b = closeBtn.get()) b->AddListener([this] { OnCloseBtnClicked(); });
    SetText(collect10_11, "Collect x" + GlobalData::ADOffline());
}

void UIOfflineRewardPanelPresenter::SetData(TimeSpan span) {
    const mpz_class cap(GlobalData::OfflineMaxTime());
    const mpz_class secs(static_cast<long>(WholeSeconds(span)));
    // The smaller of the two counts: with a cap of 7200, 10000 seconds away at 5 attack pay 5 *
    // 7200 = 36000.
    const mpz_class& t = cap <= secs ? cap : secs;
    currentReward_ = mpz_class(DataMgr::Instance().GetCurrentAtk()) * t;
    SetText(number_8, "+" + LargeNumberModel::GetAbbreviationNumber(currentReward_));
    // The label shows the full time away, even where the cap cut the paid seconds.
    SetText(offlineTime_14, TimeText(span));
}

std::string UIOfflineRewardPanelPresenter::TimeText(TimeSpan span) {
    const int64_t secs = WholeSeconds(span);
    // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds, shown as "1d 02h 03m".
    const int64_t days = secs / 86400, hours = secs / 3600 % 24, minutes = secs / 60 % 60, seconds = secs % 60;
    char text[48];
    // A day or more away: the seconds give way to the days.
    if (days > 0)
        std::snprintf(text, sizeof text, "%lldd %02lldh %02lldm", static_cast<long long>(days), static_cast<long long>(hours),
                      static_cast<long long>(minutes));
    else if (hours == 0)
        std::snprintf(text, sizeof text, "%02lldm %02llds", static_cast<long long>(minutes), static_cast<long long>(seconds));
    else
        std::snprintf(text, sizeof text, "%02lldh %02lldm %02llds", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(seconds));
    return text;
}

void UIOfflineRewardPanelPresenter::OnCollectBtnClicked() {
    SoundMgr::Instance().playEffect(SOUND_NAME::BTN_EFFECT);
    AdMgr& ads = AdMgr::Instance();
    // This page's video is the only one waiting: the list is replaced, not added to.
    ads.OnRewardSuccessHandler.Clear();
    // Added before the video starts, so a success reported during that call already finds it.
    videoHandler_ = ads.OnRewardSuccessHandler.Add([this] { OnVedioSuccess(); });
    ads.ShowRewardedVideo();
}

void UIOfflineRewardPanelPresenter::OnVedioSuccess() {
    // Removed before Pay closes the page, and the id set to 0 so the destructor has nothing left
    // to remove.
    AdMgr::Instance().OnRewardSuccessHandler.Remove(videoHandler_);
    videoHandler_ = 0;
    Pay(currentReward_ * mpz_class(GlobalData::ADOffline()));
}

void UIOfflineRewardPanelPresenter::OnCloseBtnClicked() {
    SoundMgr::Instance().playEffect(SOUND_NAME::BTN_EFFECT);
    Pay(currentReward_);
}

// The page pays once, whichever way it closes.
void UIOfflineRewardPanelPresenter::Pay(const mpz_class& amount) {
    // A video that succeeds after the close button has paid, or a second press, adds no gold.
    if (paid_) return;
    paid_ = true;
    // From the close button amount is currentReward_ itself, so this changes nothing; after a
    // video it stores the multiplied sum.
    currentReward_ = amount;
    DataMgr::Instance().AddGold(amount);
    UIMgr::Instance().Close(EUIPageID::UIOfflineRewardPanel);
}

}  // namespace FrameWork
