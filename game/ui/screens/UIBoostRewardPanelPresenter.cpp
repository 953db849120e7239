/*
 * Takes the boost reward panel from a button press to the payout. Init finds the elements, draws
 * the current state and starts a one-second tick; the get button registers a callback and shows a
 * video, and OnVedioSuccess counts the video, pays and redraws. ShowRestTime loads totalTime and
 * totalMaxTime from the shop data, the tick lowers totalTime, and UpdateTime draws both, so a
 * reload has to come before a redraw.
 */
#include "game/ui/screens/UIBoostRewardPanelPresenter.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "game/ads/AdMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GlobalData.h"
#include "game/data/DataMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"

namespace FrameWork {

void UIBoostRewardPanelPresenter::Init(eng::GameObject& pageRoot) {
    // A setting that can't be read is logged, and the rest of the page, its close button included,
    // is still set up.
    try {
        configItemId = GlobalData::GetValue("ADItemID");
        rewardItemId = GlobalData::ADItemID();
    } catch (const std::exception& e) {
        eng::log::Error(std::string(e.what()) + "; the boost reward panel's video starts no boost");
    }
    const eng::Transform& root = pageRoot.transform();
    closeBtn_ = UIBase::FindUI<eng::Button>(root, "BoostPanel/close_btn");
    getBtn_ = UIBase::FindUI<eng::Button>(root, "BoostPanel/Get_btn");
    restTimeLabel_ = UIBase::FindUI<eng::Label>(root, "BoostPanel/restTimeLabel_15");
    slider_ = UIBase::FindUI<eng::Slider>(root, "BoostPanel/bg_loading_10/Slider");
    // The dots are kept in child order because ShowPoint lights them by index.
    if (const eng::Transform* dots = UIBase::FindTransform(root, "BoostPanel/dots/dot_gray_17"))
        for (size_t i = 0; i < dots->childCount(); ++i)
            dots_.emplace_back(dots->GetChild(i)->gameObject().GetComponent<eng::Image>());
    if (eng::Button* b = closeBtn_.get()) b->AddListener([this] { Onclose_btnClicked(); });
    if (eng::Button* b = getBtn_.get()) b->AddListener([this] { OnGet_btnClicked(); });
    ShowPoint();
    ShowRestTime(rewardItemId);
    UpdateTime();
    timer_ = eng::Engine::Get().scheduler().Every(1, [this] {
        // The tick counts down on its own without reading the clock again, and stops at 0 so that
        // the label never shows a negative time.
        totalTime = std::max(totalTime - 1, 0);
        UpdateTime();
    });
    // The callback holds this presenter, so the timer is tied to the page; the destructor disposes
    // of it too.
    timer_.AddTo(pageRoot);
}

void UIBoostRewardPanelPresenter::Onclose_btnClicked() { UIMgr::Instance().Close(EUIPageID::UIBoostRewardPanel); }

void UIBoostRewardPanelPresenter::OnGet_btnClicked() {
    UIMgr::Instance().Close(EUIPageID::UIEnergyDrinkRewardPanel);
    // One pending reward: pressing again after a video that did not pay must not pay twice.
    DropVideoReward();
    videoReward_ = AdMgr::Instance().OnRewardSuccessHandler.Add([this] { OnVedioSuccess(); });
    AdMgr::Instance().ShowRewardedVideo();
}

void UIBoostRewardPanelPresenter::OnVedioSuccess() {
    // Dropped before anything is paid, so one registration pays once.
    DropVideoReward();
    DataMgr& data = DataMgr::Instance();
    const int32_t watched = ++data.GetCharacterData().WatchVideoTime;
    // The count is raised before the test: going from 5 to 6 pays diamonds, from 6 to 7 does not.
    // A failure here is logged and the boost below is still added.
    if (watched % kVideosPerReward == 0) {
        try {
            data.AddFreeDiamond(GlobalData::ADReward());
        } catch (const std::exception& e) {
            eng::log::Error(std::string(e.what()) + "; the sixth video pays no diamonds");
        }
    }
    AddItem(rewardItemId);
    ShowRestTime(rewardItemId);
    UpdateTime();
    ShowPoint();
}

void UIBoostRewardPanelPresenter::AddItem(int32_t itemId) {
    // The table is searched by the text key, while the shop takes the number.
    if (!ConfigMgr::Instance().getLine(configItemId, "ADMultipleItem")) {
        eng::log::Error("Global ADItemID '" + configItemId + "' is not a key of ADMultipleItem; no boost is started");
        return;
    }
    DataMgr::Instance().AddShopItem(itemId);
}

void UIBoostRewardPanelPresenter::ShowRestTime(int32_t itemId) {
    // Cleared first, so a boost that is not in the shop data shows an empty bar and no time.
    totalTime = 0;
    totalMaxTime = 0;
    const ShopItemInfo* boost = DataMgr::Instance().GetShopData().shopDataDic().ShopDic.Find(itemId);
    if (!boost) return;
    totalTime = static_cast<int32_t>(boost->LeftAt(eng::Engine::Get().clock().SecondsNow()));
    totalMaxTime = boost->COUNTDOWN_TIME;
}

void UIBoostRewardPanelPresenter::UpdateTime() {
    // A length of 0 gives an empty bar instead of a division by zero. The casts keep the fraction:
    // 90 of 360 seconds gives 0.25.
    if (eng::Slider* s = slider_.get())
        s->SetValueWithoutNotify(totalMaxTime == 0 ? 0.0f : static_cast<float>(totalTime) / static_cast<float>(totalMaxTime));
    if (eng::Label* l = restTimeLabel_.get()) l->text = RestTimeText(totalTime);
}

void UIBoostRewardPanelPresenter::ShowPoint() {
    // After 8 videos the remainder is 2, so the first two dots are lit; after the sixth all go
    // out.
    const int32_t lit = DataMgr::Instance().GetCharacterData().WatchVideoTime % kVideosPerReward;
    for (size_t i = 0; i < dots_.size(); ++i)
        if (eng::Image* dot = dots_[i].get()) dot->SetEnabled(static_cast<int32_t>(i) < lit);
}

std::string UIBoostRewardPanelPresenter::RestTimeText(int32_t seconds) {
    char text[32];
    // 3725 seconds give 01:02:05. Whole days are dropped: 90000 seconds are 25 hours and read
    // 01:00:00.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600 % 24, seconds % 3600 / 60, seconds % 60);
    return text;
}

void UIBoostRewardPanelPresenter::DropVideoReward() {
    if (videoReward_ == 0) return;
    // Existing may give null, which matters because the destructor also comes through here. The id
    // is then cleared, so a second call does nothing.
    if (AdMgr* ads = AdMgr::Existing()) ads->OnRewardSuccessHandler.Remove(videoReward_);
    videoReward_ = 0;
}

}  // namespace FrameWork
