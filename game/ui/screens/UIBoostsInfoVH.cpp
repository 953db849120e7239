/*
 * Ties a list cell to a BoostInfoView. CollectViews builds and wires the view, and UpdateViews
 * gives it the row before asking it to redraw.
 */
#include "game/ui/screens/UIBoostsInfoVH.h"

namespace FrameWork {

void UIBoostsInfoVH::CollectViews() {
    BaseVH::CollectViews();
    eng::GameObject* cell = root.get();
    if (!cell) return;
    view_ = std::make_unique<BoostInfoView>();
    view_->InitUI(cell->transform());
    view_->AddEvent();
}

// Only rows of exactly this model type are accepted.
bool UIBoostsInfoVH::CanPresentModelType(std::type_index type) const { return type == typeid(UIBoostsModel); }

void UIBoostsInfoVH::UpdateViews(BaseModel* model) {
    BaseVH::UpdateViews(model);
    const UIBoostsModel* row = As<UIBoostsModel>(model);
    if (!row || !view_) return;
    view_->SetModel(*row);
    view_->RefreshUI();
}

}  // namespace FrameWork
