#pragma once

#include <gmpxx.h>

#include "engine/core/Object.h"

namespace eng {
class Button;
class Image;
class Label;
class Transform;
}  // namespace eng

namespace FrameWork {

// The energy drink's reward: the hero's attack per second times the Global "RewardJar", paid only
// after a video. The other two buttons close the page and pay nothing.
class UIEnergyDrinkRewardPanelPresenter {
public:
    static constexpr const char* kPanel = "UIEnergyDrinkRewardPanel/EnergyDrinkReward/";

    void Init(eng::Transform& root);
    void InitUI(eng::Transform& root);
    void AddEvent();
    void GetCurrentReward();
    void OnOkBtnClicked();
    void OnNormalClicked();
    void OnRewardClicked();

    const mpz_class& currentReward() const { return currentReward_; }

private:
    void Close();

    eng::Handle<eng::Button> OkBtn, btn_gray_1, btn_purple_3;
    eng::Handle<eng::Image> maskBg_1;
    eng::Handle<eng::Label> reward_gold_value;
    mpz_class currentReward_;
    bool closed_ = false;
};

}  // namespace FrameWork
