/*
 * Builds the shop's presenter at start and passes event registration and removal on to it, once it
 * exists.
 */
#include "game/ui/screens/UIShop.h"

namespace FrameWork {

void UIShop::OnStart() {
    presenter_ = std::make_unique<UIShopPresenter>();
    presenter_->Initialize(*m_PageRoot);
}

void UIShop::AddEventListener() {
    if (presenter_) presenter_->RegisterEvents();
}

void UIShop::RemoveEventListener() {
    if (presenter_) presenter_->RemoveEvents();
}

}  // namespace FrameWork
