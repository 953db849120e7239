#include "game/ui/screens/UIOfflineRewardPanel.h"

#include "engine/log/Log.h"

namespace FrameWork {

void UIOfflineRewardPanel::OnStart() {
    presenter_ = std::make_unique<UIOfflineRewardPanelPresenter>();
    presenter_->Init(*PageUI());
    const auto* span = std::any_cast<TimeSpan>(&m_Data);
    // Without a time away there is nothing to pay, but the page still closes as it should.
    if (!span) eng::log::Error(std::string(kTypeName) + ": the page argument is not the time away");
    presenter_->SetData(span ? *span : TimeSpan{});
}

}  // namespace FrameWork
