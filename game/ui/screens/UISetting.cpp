/*
 * Starts the settings page by building its presenter on the page root.
 */
#include "game/ui/screens/UISetting.h"

namespace FrameWork {

void UISetting::OnStart() {
    presenter_ = std::make_unique<UISettingPresenter>();
    presenter_->Initialize(*m_PageRoot);
}

}  // namespace FrameWork
