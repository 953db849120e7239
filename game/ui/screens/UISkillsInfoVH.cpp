/*
 * Ties a list cell to its SkillInfoView: the view is built and wired once when the cell's views
 * are collected, then given a new model on each update.
 */
#include "game/ui/screens/UISkillsInfoVH.h"

#include "game/ui/screens/UISkillsModle.h"

namespace FrameWork {

void UISkillsInfoVH::CollectViews() {
    BaseVH::CollectViews();
    eng::GameObject* cell = root.get();
    if (!cell) return;
    view_ = std::make_unique<SkillInfoView>();
    view_->SetList(list_.get());
    view_->InitUI(cell->transform());
    view_->AddEvent();
}

bool UISkillsInfoVH::CanPresentModelType(std::type_index type) const { return type == typeid(UISkillsModle); }

void UISkillsInfoVH::UpdateViews(BaseModel* model) {
    BaseVH::UpdateViews(model);
    const UISkillsModle* row = As<UISkillsModle>(model);
    // Nothing is drawn for a model of another type or a cell whose view was not made.
    if (!row || !view_) return;
    view_->SetModel(*row);
    view_->RefreshUI();
}

}  // namespace FrameWork
