#pragma once

#include <memory>

#include "game/ui/UIBase.h"
#include "game/ui/screens/UIBoostRewardPanelPresenter.h"

namespace FrameWork {

// Page 11: a boost for a rewarded video, opened from the main menu's free boost button.
class UIBoostRewardPanel : public UIBase {
public:
    static constexpr const char* kTypeName = "UIBoostRewardPanel";
    void OnStart() override;

    UIBoostRewardPanelPresenter* presenter() const { return presenter_.get(); }

private:
    std::unique_ptr<UIBoostRewardPanelPresenter> presenter_;
};

}  // namespace FrameWork
