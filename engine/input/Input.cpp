#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {

bool Finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

Touch* FindIn(std::vector<Touch>& touches, int finger) {
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == finger; });
    return it == touches.end() ? nullptr : &*it;
}

bool Holds(const std::vector<int>& fingers, int finger) {
    return std::find(fingers.begin(), fingers.end(), finger) != fingers.end();
}

void MoveTo(Touch& t, Vec2 position) {
    t.deltaPosition = t.deltaPosition + (position - t.position);
    t.position = position;
    t.phase = TouchPhase::Moved;
}

}  // namespace

void Input::Down(int finger, Vec2 position) { queued_.push_back({Event::Kind::Down, finger, position}); }
void Input::Move(int finger, Vec2 position) { queued_.push_back({Event::Kind::Move, finger, position}); }
void Input::Up(int finger) { queued_.push_back({Event::Kind::Up, finger, {}}); }
void Input::Cancel(int finger) { queued_.push_back({Event::Kind::Cancel, finger, {}}); }

bool Input::GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
bool Input::GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }

bool Input::GetMouseButton(int button) const {
    const Touch* t = Find(0);
    return button == 0 && t && !Finished(t->phase);
}

// A finger counts while it is in this frame's touches, its Ended frame included: that is when a
// tap on a button lands.
bool Input::IsPointerOverUI(int fingerId) const {
    const Touch* t = Find(fingerId);
    return t && UiElementUnder(*t);
}

GameObject* Input::UiElementUnder(const Touch& touch) const {
    if (!uiPick_) return nullptr;
    for (const auto& [finger, element] : picked_)
        if (finger == touch.fingerId) return element;
    GameObject* element = uiPick_(touch.position);
    picked_.emplace_back(touch.fingerId, element);
    return element;
}

void Input::BeginFrame() {
    picked_.clear();
    wheelDelta_ = captured_ ? 0 : queuedWheel_;
    queuedWheel_ = 0;
    for (const Touch& t : raw_)
        if (Finished(t.phase)) std::erase(withheld_, t.fingerId);
    std::erase_if(raw_, [](const Touch& t) { return Finished(t.phase); });
    for (auto& t : raw_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Once an event of a finger has to wait, so do its later ones (its phase is settled for this
    // frame), which keeps every finger's events in order.
    std::vector<Event> carried;
    for (const Event& e : queued_)
        if (!Apply(e)) carried.push_back(e);
    queued_ = std::move(carried);
    ShowToGame();
    UpdateMouse();
    std::erase_if(frameStart_, [](const std::function<bool()>& hook) { return !hook(); });
}

// The game's view of this frame: every finger but the withheld ones. Under a capture a finger the
// game was following ends for it as cancelled, so no button below is left half-pressed.
void Input::ShowToGame() {
    touches_.clear();
    for (const Touch& t : raw_) {
        if (Holds(withheld_, t.fingerId)) continue;
        if (!captured_) {
            touches_.push_back(t);
            continue;
        }
        withheld_.push_back(t.fingerId);
        if (t.phase == TouchPhase::Began) continue;
        Touch cancelled = t;
        cancelled.phase = TouchPhase::Canceled;
        touches_.push_back(cancelled);
    }
}

void Input::EndFrame() {
    // Nothing to close: BeginFrame rebuilds every per-frame state from the queued events.
}

// Applies one event to this frame's touches; false when it has to wait for the next frame because
// the finger's phase for this frame is already Began, Ended or Canceled (so a tap queued within a
// single frame is still seen going down, then up).
bool Input::Apply(const Event& e) {
    Touch* t = FindIn(raw_, e.finger);
    if (t && (t->phase == TouchPhase::Began || Finished(t->phase))) return false;
    switch (e.kind) {
        case Event::Kind::Down:
            if (t)
                MoveTo(*t, e.position);
            else
                raw_.push_back({e.finger, e.position, {}, TouchPhase::Began});
            break;
        case Event::Kind::Move:
            if (t) MoveTo(*t, e.position);
            break;
        case Event::Kind::Up:
            if (t) t->phase = TouchPhase::Ended;
            break;
        case Event::Kind::Cancel:
            if (t) t->phase = TouchPhase::Canceled;
            break;
    }
    return true;
}

void Input::UpdateMouse() {
    const Touch* t = Find(0);
    mouseDown_ = t && t->phase == TouchPhase::Began;
    mouseUp_ = t && Finished(t->phase);
    if (t) mousePosition_ = t->position;
}

const Touch* Input::Find(int finger) const {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == finger; });
    return it == touches_.end() ? nullptr : &*it;
}

}  // namespace eng
