/*
 * Builds the presenter on start; InitUI must run first, because it creates the popup the other
 * calls use.
 */
#include "game/ui/screens/UITipsPanel.h"

#include "game/ui/screens/TipsPopup.h"

namespace FrameWork {

void UITipsPanel::OnStart() {
    presenter_ = std::make_unique<UITipsPanelPresenter>();
    presenter_->InitUI(*m_PageRoot);
    presenter_->UIAni();
    presenter_->SetData(TipsPopup::Read(m_Data, kTypeName));
}

}  // namespace FrameWork
