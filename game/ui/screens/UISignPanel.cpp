/*
 * Creates the sign-in presenter on start and hands it the page root.
 */
#include "game/ui/screens/UISignPanel.h"

namespace FrameWork {

void UISignPanel::OnStart() {
    presenter_ = std::make_unique<UISignPanelPresenter>();
    presenter_->Initialize(*m_PageRoot);
}

}  // namespace FrameWork
