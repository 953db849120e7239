#pragma once

#include <memory>

#include "game/ui/UIBase.h"
#include "game/ui/screens/UIEnergyDrinkRewardPanelPresenter.h"

namespace FrameWork {

// Page 8: the reward of the energy drink that floats over the main menu.
class UIEnergyDrinkRewardPanel : public UIBase {
public:
    static constexpr const char* kTypeName = "UIEnergyDrinkRewardPanel";
    void OnStart() override;

    UIEnergyDrinkRewardPanelPresenter* presenter() const { return presenter_.get(); }

private:
    std::unique_ptr<UIEnergyDrinkRewardPanelPresenter> presenter_;
};

}  // namespace FrameWork
