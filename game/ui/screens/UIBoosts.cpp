/*
 * Creates the boosts presenter on start and forwards the page's event hooks to it, provided there
 * is one.
 */
#include "game/ui/screens/UIBoosts.h"

namespace FrameWork {

void UIBoosts::OnStart() {
    presenter_ = std::make_unique<UIBoostsPresenter>();
    presenter_->Initialize(*m_PageRoot);
}

void UIBoosts::AddEventListener() {
    if (presenter_) presenter_->RegisterEvents();
}

void UIBoosts::RemoveEventListener() {
    if (presenter_) presenter_->RemoveEvents();
}

}  // namespace FrameWork
