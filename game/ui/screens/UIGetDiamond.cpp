#include "game/ui/screens/UIGetDiamond.h"

#include "engine/log/Log.h"

namespace FrameWork {

void UIGetDiamond::OnStart() {
    presenter_ = std::make_unique<UIGetDiamondPresenter>();
    presenter_->Initialize(*m_PageRoot);
    const float* bonus = std::any_cast<float>(&m_Data);
    if (!bonus) eng::log::Error("UIGetDiamond: the page argument is not a diamond bonus (float)");
    // Without a bonus the page still opens and closes, paying nothing.
    presenter_->SetData(bonus ? *bonus : 0);
}

}  // namespace FrameWork
