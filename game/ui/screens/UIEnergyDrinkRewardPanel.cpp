/*
 * Creates the page's presenter on start and hands it the page's element tree.
 */
#include "game/ui/screens/UIEnergyDrinkRewardPanel.h"

namespace FrameWork {

void UIEnergyDrinkRewardPanel::OnStart() {
    presenter_ = std::make_unique<UIEnergyDrinkRewardPanelPresenter>();
    presenter_->Init(*PageUI());
}

}  // namespace FrameWork
