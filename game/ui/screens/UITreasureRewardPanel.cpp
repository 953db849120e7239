/*
 * Creates the presenter on start and hands it the page's transform.
 */
#include "game/ui/screens/UITreasureRewardPanel.h"

namespace FrameWork {

void UITreasureRewardPanel::OnStart() {
    presenter_ = std::make_unique<UITreasureRewardPanelPresenter>();
    presenter_->Init(*PageUI());
}

}  // namespace FrameWork
