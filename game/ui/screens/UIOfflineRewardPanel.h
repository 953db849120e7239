#pragma once

#include <chrono>
#include <memory>

#include "game/ui/UIBase.h"
#include "game/ui/screens/UIOfflineRewardPanelPresenter.h"

namespace FrameWork {

// Page 12: the gold earned while the player was away, opened by the main menu with the time away
// (a TimeSpan) as its argument. Either button pays and closes it.
class UIOfflineRewardPanel : public UIBase {
public:
    static constexpr const char* kTypeName = "UIOfflineRewardPanel";
    using TimeSpan = UIOfflineRewardPanelPresenter::TimeSpan;
    void OnStart() override;

    UIOfflineRewardPanelPresenter* presenter() const { return presenter_.get(); }

private:
    std::unique_ptr<UIOfflineRewardPanelPresenter> presenter_;
};

}  // namespace FrameWork
