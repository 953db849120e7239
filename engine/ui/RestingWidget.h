#pragma once

#include "engine/core/Component.h"

namespace eng {

class Input;
class World;

// A widget that holds no finger and shows what it should has nothing to do until a finger comes
// down (a finger already down elsewhere, moving or lifting, is not its business) or the wheel
// turns. It rests out of the frame's updates, and every resting widget of its world is woken
// together at the start of the next frame in which a finger comes down or the wheel turns, or after
// a watched object changed parent or components (a group above a button may have locked or freed
// it). Enabling a widget wakes it too.
class RestingWidget : public Component {
public:
    static void WakeResting(const World& world);
    // Whether a finger goes down in this frame.
    static bool FingerComesDown(const Input& input);

    void OnEnable() override { TakeUpdates(true); }

protected:
    // Leaves the frame's updates until the input's frames, the world or the widget itself wake it.
    void Rest(Input& input);

private:
    bool listed_ = false;  // in the world's list of resting widgets
};

}  // namespace eng
