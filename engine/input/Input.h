#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;        // screen pixels of the 1080x1920 reference screen, origin bottom-left
    Vec2 deltaPosition;   // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Touches as the game sees them each frame. The window, the script runner, the bot and tests all
// feed it through the same three calls; events land in the frame that follows them. The mouse is
// finger 0, so the primary button is finger 0 going down or up.
class Input {
public:
    static constexpr float kScreenWidth = 1080;
    static constexpr float kScreenHeight = 1920;

    // Injection (any time between frames).
    void Down(int finger, Vec2 position);
    void Move(int finger, Vec2 position);
    void Up(int finger);
    void Cancel(int finger);
    // Mouse wheel notches (positive: away from the user), seen in the next frame.
    void Wheel(float notches) { queuedWheel_ += notches; }

    // This frame's touches as the game sees them, in the order the fingers went down.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)]; }
    const std::vector<Touch>& touches() const { return touches_; }

    // Finger 0 seen as the mouse.
    bool GetMouseButtonDown(int button) const;  // went down this frame
    bool GetMouseButtonUp(int button) const;    // went up this frame
    bool GetMouseButton(int button) const;      // is held
    Vec2 mousePosition() const { return mousePosition_; }
    // The pointer as the mouse wheel sees it: where the mouse last was, down or not.
    Vec2 pointerPosition() const { return pointerPosition_; }
    float wheelDelta() const { return wheelDelta_; }
    void Hover(Vec2 position) { pointerPosition_ = position; }

    // The UI layer finds the element that takes a touch at a screen point (nullptr: none).
    void SetUiPicker(std::function<GameObject*(Vec2)> pick) { uiPick_ = std::move(pick); }
    bool hasUiPicker() const { return static_cast<bool>(uiPick_); }
    bool IsPointerOverUI(int fingerId) const;
    bool IsPointOverUI(Vec2 position) const { return uiPick_ && uiPick_(position); }
    // The element this frame's touch lands on, looked for once a frame however many ask (every
    // button does when a finger goes down); nullptr without a picker.
    GameObject* UiElementUnder(const Touch& touch) const;

    // An overlay drawn above the whole game (an ad break) takes every touch while it holds the
    // capture. From the next frame on the game sees the fingers it held as cancelled and none that go
    // down while captured; such a finger stays the overlay's until it lifts, even after the capture
    // ends, so the tap that closes an overlay never lands on the game below. The wheel goes quiet too.
    void SetCaptured(bool captured) { captured_ = captured; }
    bool captured() const { return captured_; }
    // Every finger of this frame, whoever it belongs to: what the overlay reads.
    const std::vector<Touch>& rawTouches() const { return raw_; }

    // Runs hook at the start of every frame, once the frame's touches are known, until it returns
    // false: widgets that rest while no finger is down are woken there.
    void EachFrameStart(std::function<bool()> hook) { frameStart_.push_back(std::move(hook)); }

    // Frame boundaries, called by the engine.
    void BeginFrame();
    void EndFrame();

private:
    struct Event {
        enum class Kind { Down, Move, Up, Cancel } kind;
        int finger;
        Vec2 position;
    };
    const Touch* Find(int finger) const;
    bool Apply(const Event& e);
    void ShowToGame();
    void UpdateMouse();

    std::vector<Event> queued_;
    std::vector<Touch> raw_;      // every finger
    std::vector<Touch> touches_;  // the fingers the game sees
    std::vector<int> withheld_;   // fingers kept from the game until they lift
    bool captured_ = false;
    std::function<GameObject*(Vec2)> uiPick_;
    std::vector<std::function<bool()>> frameStart_;
    mutable std::vector<std::pair<int, GameObject*>> picked_;  // this frame's answers, by finger
    Vec2 mousePosition_;
    Vec2 pointerPosition_;
    float queuedWheel_ = 0, wheelDelta_ = 0;
    bool mouseDown_ = false, mouseUp_ = false;
};

}  // namespace eng
