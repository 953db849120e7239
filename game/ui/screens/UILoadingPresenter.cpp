/*
 * Announces the level load and runs the bar on a timeline of its own, not tied to real progress.
 * Initialize must run before the other methods, as they go through the view it creates.
 */
#include "game/ui/screens/UILoadingPresenter.h"

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Slider.h"
#include "game/core/CoreEvent.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"

namespace FrameWork {

void UILoadingPresenter::Initialize() {
    _view = std::make_unique<UILoadingView>();
    _view->InitUI(transform());
    _view->AddEvent();
}

void UILoadingPresenter::StartLoading() {
    EventMgr::DispatchEvent(CoreEvent<int>(ECoreEventType::EID_LevelLoading, -1));
}

void UILoadingPresenter::FakeLoading() {
    // Sent before the bar is looked up, so the level load starts even on a page without one.
    StartLoading();
    eng::Slider* bar = _view->loadingSlider.get();
    if (!bar) return;
    eng::TweenManager& tweens = eng::Engine::Get().tweens();
    eng::TweenHandle fill = tweens.To([bar] { return bar->value(); }, [this](float x) { PercentSetter(x); }, 1,
                                      kFillSeconds);
    // The delay, fill and hold add up to 0.2 + 1 + 1 = 2.2 seconds. The link ends the sequence
    // with the bar, which the getter above holds by plain pointer.
    tweens.Sequence().Append(fill).AppendInterval(kHoldSeconds).SetDelay(kFillDelay).SetLink(*bar);
}

void UILoadingPresenter::PercentSetter(float x) {
    if (eng::Slider* bar = _view->loadingSlider.get()) bar->SetValue(x);
}

void UILoadingPresenter::ForceComplete() { PercentSetter(1); }

void UILoadingPresenter::FinishLoading() { PercentSetter(1); }

}  // namespace FrameWork
