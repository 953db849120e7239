#pragma once

#include <memory>

#include "game/ui/UIBase.h"
#include "game/ui/screens/UITreasureRewardPanelPresenter.h"

namespace FrameWork {

// Page 7: the reward of the main menu's timed chest.
class UITreasureRewardPanel : public UIBase {
public:
    static constexpr const char* kTypeName = "UITreasureRewardPanel";
    void OnStart() override;

    UITreasureRewardPanelPresenter* presenter() const { return presenter_.get(); }

private:
    std::unique_ptr<UITreasureRewardPanelPresenter> presenter_;
};

}  // namespace FrameWork
