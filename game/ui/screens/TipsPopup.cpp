/*
 * Runs a tip bubble from pop-in to close. UIAni animates it in, and Start arms a one-shot time-out
 * and, if the record asks for it, a per-frame tap check; both can end in PopOutAndClose. Read
 * supplies the record that Start takes.
 */
#include "game/ui/screens/TipsPopup.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "game/ui/UIAnimation.h"
#include "game/ui/UIMgr.h"

namespace FrameWork {

void TipsPopup::UIAni() {
    eng::GameObject* bubble = bubble_.get();
    if (!bubble) return;
    // The running tween is ended first, so that two never drive the same transform.
    pop_.Kill();
    bubble->SetActive(true);
    pop_ = UIAnimation::PopIn(bubble->transform());
}

void TipsPopup::PopOutAndClose() {
    // Once on its way out, a later tap or the time-out does not start the close again.
    if (closing_) return;
    closing_ = true;
    eng::GameObject* bubble = bubble_.get();
    // With no bubble left to animate, the page is closed directly.
    if (!bubble) {
        UIMgr::Instance().Close(pageID_);
        return;
    }
    pop_.Kill();
    pop_ = UIAnimation::PopOut(bubble->transform(), pageID_);
}

void TipsPopup::Start(const UITipsVO& vo) {
    eng::GameObject* root = root_.get();
    if (!root) return;
    eng::Scheduler& scheduler = eng::Engine::Get().scheduler();
    // The handler is copied into the lambda, so vo need not outlive this call.
    scheduler.After(vo.Duration, [this, onTimeOut = vo.OnTimeOutHandler] {
        if (onTimeOut) onTimeOut();
        PopOutAndClose();
    }).AddTo(*root);
    if (!vo.OnClickHandler && !vo.ClickToClose) return;
    scheduler.EveryFrame([this, onClick = vo.OnClickHandler, close = vo.ClickToClose] {
        if (!eng::Engine::Get().input().GetMouseButtonDown(0)) return;
        // Without ClickToClose the page stays open and the handler runs on each further tap.
        if (onClick) onClick();
        if (close) PopOutAndClose();
    }).AddTo(*root);
}

UITipsVO TipsPopup::Read(const std::any& data, std::string_view page) {
    if (const auto* vo = std::any_cast<UITipsVO>(&data)) return *vo;
    eng::log::Error(std::string(page) + ": the page argument is not a UITipsVO");
    return {};
}

}  // namespace FrameWork
