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

// The chest's reward: the hero's attack per second times the Global "RewardChest", taken at once
// or "RewardChestAD" times over after a video. Either button closes the page.
class UITreasureRewardPanelPresenter {
public:
    static constexpr const char* kPanel = "UITreasureRewardPanel/TearsureReward/";

    void Init(eng::Transform& root);
    void InitUI(eng::Transform& root);
    void AddEvent();
    void GetCurrentReward();
    void Onbtn_gray_9Clicked();
    void Onbtn_purple_11Clicked();

    const mpz_class& currentReward() const { return currentReward_; }

private:
    eng::Handle<eng::Button> btn_gray_9, btn_purple_11;
    eng::Handle<eng::Image> maskBg_1;
    eng::Handle<eng::Label> reward_gold_value, collect_12;  // the reward; the video's multiplier
    mpz_class currentReward_;
    bool closed_ = false;
};

}  // namespace FrameWork
