/*
 * Starts the skill pick page by passing the offers from the page's argument to its presenter.
 */
#include "game/ui/screens/UISkillPick.h"

#include <vector>

namespace FrameWork {

void UISkillPick::OnStart() {
    presenter_ = std::make_unique<UISkillPickPresenter>();
    // The pointer form of any_cast gives null for another type instead of throwing; the page then
    // opens with no cards.
    const auto* offers = std::any_cast<std::vector<SkillInfo>>(&m_Data);
    if (!offers) eng::log::Error("UISkillPick opened without its offers: nothing to pick");
    presenter_->Init(*PageUI(), offers ? *offers : std::vector<SkillInfo>{});
}

}  // namespace FrameWork
