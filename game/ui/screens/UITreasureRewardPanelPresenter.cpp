/*
 * Shows the chest's reward and pays it once, either plainly or multiplied after a video. Init
 * finds the elements, wires the buttons and then computes the reward, which both buttons later pay
 * from. The closed_ flag is shared by the two click handlers, so the first click on either one
 * settles the page.
 */
#include "game/ui/screens/UITreasureRewardPanelPresenter.h"

#include <exception>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/AdMgr.h"
#include "game/config/GlobalData.h"
#include "game/data/DataMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/AttackReward.h"

namespace FrameWork {

// InitUI has to come first: AddEvent and OnlyTheseReact both read the handles it fills, and a
// button not found by then gets no listener.
void UITreasureRewardPanelPresenter::Init(eng::Transform& root) {
    InitUI(root);
    AddEvent();
    AttackReward::OnlyTheseReact(root, {btn_gray_9.get(), btn_purple_11.get()}, maskBg_1.get());
    GetCurrentReward();
}

void UITreasureRewardPanelPresenter::InitUI(eng::Transform& root) {
    const std::string panel = kPanel;
    btn_gray_9 = UIBase::FindUI<eng::Button>(root, panel + "NormalCollect/btn_gray_9");
    btn_purple_11 = UIBase::FindUI<eng::Button>(root, panel + "VedioCollect/btn_purple_11");
    maskBg_1 = UIBase::FindUI<eng::Image>(root, "UITreasureRewardPanel/maskBg_1");
    reward_gold_value = UIBase::FindUI<eng::Label>(root, panel + "RewardInfo/number_ArtStatic_8/reward_gold_value");
    collect_12 = UIBase::FindUI<eng::Label>(root, panel + "VedioCollect/btn_purple_11/collect_12");
}

void UITreasureRewardPanelPresenter::AddEvent() {
    if (eng::Button* b = btn_gray_9.get()) b->AddListener([this] { Onbtn_gray_9Clicked(); });
    if (eng::Button* b = btn_purple_11.get()) b->AddListener([this] { Onbtn_purple_11Clicked(); });
}

// Computed once when the page opens, so the amount paid is the one held here even if the hero's
// attack changes meanwhile.
void UITreasureRewardPanelPresenter::GetCurrentReward() {
    currentReward_ = AttackReward::Of("UITreasureRewardPanel", "RewardChest", &GlobalData::RewardChest);
    if (eng::Label* l = reward_gold_value.get()) l->text = AttackReward::Text(currentReward_);
    try {
        if (eng::Label* l = collect_12.get()) l->text = "Collect x" + GlobalData::RewardChestAD();
    } catch (const std::exception&) {
        // Told when the video is asked for; the template's text stays.
    }
}

void UITreasureRewardPanelPresenter::Onbtn_gray_9Clicked() {
    if (closed_) return;
    closed_ = true;
    eng::log::Error("获得定时奖励");
    // A reward of zero adds nothing, but the page still closes.
    if (currentReward_ > 0) DataMgr::Instance().AddGold(currentReward_);
    UIMgr::Instance().Close(EUIPageID::UITreasureRewardPanel);
}

void UITreasureRewardPanelPresenter::Onbtn_purple_11Clicked() {
    if (closed_) return;
    // Set before the video is asked for, so a second tap can neither show another one nor collect
    // the plain reward as well.
    closed_ = true;
    eng::log::Error("打开广告奖励");
    AdMgr::Instance().ShowRewardedVideo();
    try {
        // A reward of 500 with a multiplier of "3" pays 1500. mpz_class throws
        // std::invalid_argument on text that is not a whole number; the catch keeps that from
        // skipping the Close below.
        AttackReward::PayAfterVideo(currentReward_ * mpz_class(GlobalData::RewardChestAD()));
    } catch (const std::exception& e) {
        eng::log::Error(std::string("UITreasureRewardPanel: Global 'RewardChestAD': ") + e.what() +
                        "; the video pays nothing");
    }
    UIMgr::Instance().Close(EUIPageID::UITreasureRewardPanel);
}

}  // namespace FrameWork
