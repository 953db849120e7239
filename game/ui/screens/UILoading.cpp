/*
 * Adds the loading presenter to the page root, sets it up and starts the bar.
 */
#include "game/ui/screens/UILoading.h"

#include "game/ui/screens/UILoadingPresenter.h"

namespace FrameWork {

void UILoading::OnStart() {
    auto* presenter = m_PageRoot->AddComponent<UILoadingPresenter>();
    presenter->Initialize();
    presenter->FakeLoading();
}

}  // namespace FrameWork
