#pragma once

#include <gmpxx.h>

#include <chrono>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class Label;
class Transform;
}  // namespace eng

namespace FrameWork {

// The offline reward: the hero's attack per second times the seconds away, capped by the Global
// "OfflineMaxTime". The close button pays it; a watched video pays it times "ADOffline". Either one
// closes the page.
class UIOfflineRewardPanelPresenter {
public:
    using TimeSpan = std::chrono::duration<double>;
    static constexpr const char* kPanel = "UIOfflineRewardPanel/OfflineRewardPanel/";

    UIOfflineRewardPanelPresenter() = default;
    ~UIOfflineRewardPanelPresenter();
    UIOfflineRewardPanelPresenter(const UIOfflineRewardPanelPresenter&) = delete;
    UIOfflineRewardPanelPresenter& operator=(const UIOfflineRewardPanelPresenter&) = delete;

    void Init(eng::Transform& root);
    void SetData(TimeSpan span);
    void OnCollectBtnClicked();
    void OnVedioSuccess();
    void OnCloseBtnClicked();

    const mpz_class& currentReward() const { return currentReward_; }
    // "45m 07s", with hours "02h 03m 04s", from a day on "1d 00h 10m".
    static std::string TimeText(TimeSpan span);

private:
    void Pay(const mpz_class& amount);

    eng::Handle<eng::Button> closeBtn, collectBtn;
    eng::Handle<eng::Label> number_8, collect10_11, offlineTime_14;
    mpz_class currentReward_;
    int videoHandler_ = 0;  // id in the ad manager's success list, 0: none
    bool paid_ = false;
};

}  // namespace FrameWork
