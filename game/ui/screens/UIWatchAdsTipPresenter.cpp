/*
 * Fills the watch-ad prompt's rich text and leaves its animation, timing and taps to TipsPopup.
 * InitUI creates that popup, so it must precede UIAni and SetData.
 */
#include "game/ui/screens/UIWatchAdsTipPresenter.h"

#include "game/ui/EUIPageID.h"
#include "game/ui/UIBase.h"

namespace FrameWork {

void UIWatchAdsTipPresenter::InitUI(eng::GameObject& root) {
    text_ = UIBase::FindUI<eng::RichLabel>(root.transform(), kTextPath);
    popup_.emplace(root, UIBase::FindTransform(root.transform(), kPanelPath), EUIPageID::UIWatchAdsTip);
}

void UIWatchAdsTipPresenter::UIAni() { popup_->UIAni(); }

void UIWatchAdsTipPresenter::SetData(const UITipsVO& vo) {
    if (eng::RichLabel* label = text_.get()) label->SetText(vo.Content);
    // Runs before popup_->Start, with the text already in place.
    if (vo.OnStartHandler) vo.OnStartHandler();
    popup_->Start(vo);
}

}  // namespace FrameWork
