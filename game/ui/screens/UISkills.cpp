/*
 * Creates the skills presenter on start and forwards the page's event hooks to it; before OnStart
 * those hooks do nothing.
 */
#include "game/ui/screens/UISkills.h"

namespace FrameWork {

void UISkills::OnStart() {
    presenter_ = std::make_unique<UISkillsPresenter>();
    presenter_->Initialize(*m_PageRoot);
}

void UISkills::AddEventListener() {
    if (presenter_) presenter_->RegisterEvents();
}

void UISkills::RemoveEventListener() {
    if (presenter_) presenter_->RemoveEvents();
}

}  // namespace FrameWork
