#pragma once

#include <functional>

#include "game/core/UIComponentBase.h"

namespace FrameWork {

// Calls back when the primary button goes down outside the element (a panel that closes when the
// player taps elsewhere). A press that starts inside and is released this frame is not outside.
class ClickOutsideTriggerListener : public UIComponentBase {
public:
    bool _enter = false;
    std::function<void()> _onClickOutside;

    void onClickOutside(std::function<void()> callback);
    void Update() override;
};

}  // namespace FrameWork
