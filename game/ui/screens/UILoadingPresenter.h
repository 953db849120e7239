#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/ui/screens/UILoadingView.h"

namespace FrameWork {

// Drives the loading bar on a fixed timeline: the game's real loading is short and uneven, so the
// bar fills steadily instead and the level flow closes the page when the battle is ready.
class UILoadingPresenter : public eng::Component {
public:
    static constexpr float kFillDelay = 0.2f;
    static constexpr float kFillSeconds = 1;
    static constexpr float kHoldSeconds = 1;

    void Initialize();
    // Announces the start of the level load (EID_LevelLoading with -1).
    void StartLoading();
    void FakeLoading();
    void PercentSetter(float x);
    void ForceComplete();
    void FinishLoading();
    void CompleteLoading() {}

    UILoadingView* view() const { return _view.get(); }

private:
    std::unique_ptr<UILoadingView> _view;
};

}  // namespace FrameWork
