/*
 * Builds the prompt's presenter on start, calling InitUI before the two methods that depend on its
 * popup.
 */
#include "game/ui/screens/UIWatchAdsTip.h"

#include "game/ui/screens/TipsPopup.h"

namespace FrameWork {

void UIWatchAdsTip::OnStart() {
    presenter_ = std::make_unique<UIWatchAdsTipPresenter>();
    presenter_->InitUI(*m_PageRoot);
    presenter_->UIAni();
    presenter_->SetData(TipsPopup::Read(m_Data, kTypeName));
}

}  // namespace FrameWork
