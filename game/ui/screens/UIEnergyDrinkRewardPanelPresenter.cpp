/*
 * Shows the reward, wires the three buttons and pays only on the video button. Init finds the
 * elements, attaches the handlers and then works out the amount. Each button ends in Close, which
 * also blocks a later payment.
 */
#include "game/ui/screens/UIEnergyDrinkRewardPanelPresenter.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/AdMgr.h"
#include "game/config/GlobalData.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/AttackReward.h"

namespace FrameWork {

// InitUI must come first: the steps after it use the handles it fills.
void UIEnergyDrinkRewardPanelPresenter::Init(eng::Transform& root) {
    InitUI(root);
    AddEvent();
    AttackReward::OnlyTheseReact(root, {OkBtn.get(), btn_gray_1.get(), btn_purple_3.get()}, maskBg_1.get());
    GetCurrentReward();
}

void UIEnergyDrinkRewardPanelPresenter::InitUI(eng::Transform& root) {
    const std::string panel = kPanel;
    maskBg_1 = UIBase::FindUI<eng::Image>(root, panel + "maskBg_1");
    OkBtn = UIBase::FindUI<eng::Button>(root, panel + "OkBtn");
    btn_gray_1 = UIBase::FindUI<eng::Button>(root, panel + "Selectbtn/btn_gray_1");
    btn_purple_3 = UIBase::FindUI<eng::Button>(root, panel + "Selectbtn/btn_purple_3");
    reward_gold_value = UIBase::FindUI<eng::Label>(root, panel + "number_ArtStatic_6/reward_gold_value");
}

void UIEnergyDrinkRewardPanelPresenter::AddEvent() {
    if (eng::Button* b = OkBtn.get()) b->AddListener([this] { OnOkBtnClicked(); });
    if (eng::Button* b = btn_gray_1.get()) b->AddListener([this] { OnNormalClicked(); });
    if (eng::Button* b = btn_purple_3.get()) b->AddListener([this] { OnRewardClicked(); });
}

void UIEnergyDrinkRewardPanelPresenter::GetCurrentReward() {
    // Worked out once, on opening, so the amount paid is the amount shown even if the hero's
    // attack changes while the page is up.
    currentReward_ = AttackReward::Of("UIEnergyDrinkRewardPanel", "RewardJar", &GlobalData::RewardJar);
    if (eng::Label* l = reward_gold_value.get()) l->text = AttackReward::Text(currentReward_);
}

void UIEnergyDrinkRewardPanelPresenter::OnOkBtnClicked() { Close(); }

void UIEnergyDrinkRewardPanelPresenter::OnNormalClicked() { Close(); }

void UIEnergyDrinkRewardPanelPresenter::OnRewardClicked() {
    // Close sets this flag, so a press that arrives after the page was told to close neither shows
    // a video nor pays.
    if (closed_) return;
    AdMgr::Instance().ShowRewardedVideo();
    AttackReward::PayAfterVideo(currentReward_);
    Close();
}

void UIEnergyDrinkRewardPanelPresenter::Close() {
    closed_ = true;
    UIMgr::Instance().Close(EUIPageID::UIEnergyDrinkRewardPanel);
}

}  // namespace FrameWork
