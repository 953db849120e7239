/*
 * Connects the shop list's cell to its view: CollectViews builds the view, and UpdateViews then
 * fills it from the UIShopModel row it is given.
 */
#include "game/ui/screens/UIShopInfoVH.h"

namespace FrameWork {

void UIShopInfoVH::CollectViews() {
    BaseVH::CollectViews();
    eng::GameObject* cell = root.get();
    if (!cell) return;
    view_ = std::make_unique<ShopInfoView>();
    view_->InitUI(cell->transform());
    view_->AddEvent();
}

bool UIShopInfoVH::CanPresentModelType(std::type_index type) const { return type == typeid(UIShopModel); }

void UIShopInfoVH::UpdateViews(BaseModel* model) {
    BaseVH::UpdateViews(model);
    const UIShopModel* row = As<UIShopModel>(model);
    // Without a cell no view was made, so there is nothing to fill.
    if (!row || !view_) return;
    view_->SetModel(*row);
    view_->RefreshUI();
}

}  // namespace FrameWork
