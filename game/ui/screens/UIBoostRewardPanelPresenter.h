#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace FrameWork {

// The boost reward panel: a video starts or lengthens the "ADItemID" boost, every sixth video
// watched here pays the "ADReward" diamonds (six dots count the videos towards it), and a bar and a
// label show how long the boost still runs.
class UIBoostRewardPanelPresenter {
public:
    static constexpr int kVideosPerReward = 6;

    UIBoostRewardPanelPresenter() = default;
    UIBoostRewardPanelPresenter(const UIBoostRewardPanelPresenter&) = delete;
    UIBoostRewardPanelPresenter& operator=(const UIBoostRewardPanelPresenter&) = delete;
    // A video still due must not pay into a page that is gone.
    ~UIBoostRewardPanelPresenter() {
        timer_.Dispose();
        DropVideoReward();
    }

    std::string configItemId;
    int32_t rewardItemId = 0;
    int32_t totalTime = 0;     // seconds the boost still runs, as shown
    int32_t totalMaxTime = 0;  // its whole length

    void Init(eng::GameObject& pageRoot);
    void Onclose_btnClicked();
    void OnGet_btnClicked();
    void OnVedioSuccess();
    void AddItem(int32_t itemId);
    void ShowRestTime(int32_t itemId);
    void UpdateTime();
    void ShowPoint();

    // "{0}:{1}:{2}" of the hours within the day, minutes and seconds, two digits each.
    static std::string RestTimeText(int32_t seconds);

    const eng::Label* restTimeLabel() const { return restTimeLabel_.get(); }
    const eng::Slider* slider() const { return slider_.get(); }
    const std::vector<eng::Handle<eng::Image>>& dots() const { return dots_; }

private:
    void DropVideoReward();

    eng::Handle<eng::Button> closeBtn_;
    eng::Handle<eng::Button> getBtn_;
    eng::Handle<eng::Label> restTimeLabel_;
    eng::Handle<eng::Slider> slider_;
    std::vector<eng::Handle<eng::Image>> dots_;
    eng::Subscription timer_;
    int videoReward_ = 0;  // id of the pending video callback, 0 when none
};

}  // namespace FrameWork
