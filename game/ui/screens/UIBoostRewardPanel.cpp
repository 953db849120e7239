/*
 * Creates the panel's presenter on start and gives it the page root.
 */
#include "game/ui/screens/UIBoostRewardPanel.h"

namespace FrameWork {

void UIBoostRewardPanel::OnStart() {
    presenter_ = std::make_unique<UIBoostRewardPanelPresenter>();
    presenter_->Init(*m_PageRoot);
}

}  // namespace FrameWork
