#include "game/ui/ClickOutsideTriggerListener.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiLayout.h"

namespace FrameWork {

void ClickOutsideTriggerListener::onClickOutside(std::function<void()> callback) {
    _onClickOutside = std::move(callback);
    _enter = false;
}

void ClickOutsideTriggerListener::Update() {
    const eng::Input& input = eng::Engine::Get().input();
    // The engine has no pointer enter and leave events: the pointer's place each frame stands in,
    // a finger's while it touches, the hovering mouse's otherwise.
    const bool touching = input.GetMouseButton(0) || input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0);
    const eng::Vec2 pointer = touching ? input.mousePosition() : input.pointerPosition();
    _enter = eng::UiLayout::PlacementOf(transform()).Contains(pointer);
    if (_enter) {
        if (_onClickOutside && input.GetMouseButtonUp(0)) _enter = false;
    } else if (_onClickOutside && input.GetMouseButtonDown(0)) {
        _onClickOutside();
    }
}

}  // namespace FrameWork
