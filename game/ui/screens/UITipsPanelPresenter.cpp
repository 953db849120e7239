/*
 * Shows a tip's text and hands its timing and closing to TipsPopup, then schedules the caller's
 * label handlers. InitUI must come before UIAni and SetData, which use popup_ unchecked.
 */
#include "game/ui/screens/UITipsPanelPresenter.h"

#include "engine/Engine.h"
#include "engine/core/Scheduler.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIBase.h"

namespace FrameWork {

void UITipsPanelPresenter::InitUI(eng::GameObject& root) {
    root_ = &root;
    text_ = UIBase::FindUI<eng::Label>(root.transform(), kTextPath);
    popup_.emplace(root, UIBase::FindTransform(root.transform(), kBubblePath), EUIPageID::UITipsPanel);
}

void UITipsPanelPresenter::UIAni() { popup_->UIAni(); }

void UITipsPanelPresenter::SetData(const UITipsVO& vo) {
    if (eng::Label* label = text_.get()) label->text = vo.Content;
    if (vo.OnStartHandler) vo.OnStartHandler();
    popup_->Start(vo);
    // Looked up only now, after the start handler and the popup have run; if the root is gone,
    // nothing is scheduled.
    eng::GameObject* root = root_.get();
    if (!root) return;
    // The label handlers need the label; without one there is nothing to hand them.
    eng::Scheduler& scheduler = eng::Engine::Get().scheduler();
    if (vo.OnPerSecondHander) {
        // The handler is copied because vo is only a reference, and the label is looked up on each
        // run, so a destroyed one is skipped.
        scheduler.Every(1, [this, fn = vo.OnPerSecondHander] {
            if (eng::Label* label = text_.get()) fn(*label);
        }).AddTo(*root);
    }
    if (vo.OnUpdateHandler) {
        scheduler.EveryFrame([this, fn = vo.OnUpdateHandler] {
            if (eng::Label* label = text_.get()) fn(*label);
        }).AddTo(*root);
    }
}

}  // namespace FrameWork
