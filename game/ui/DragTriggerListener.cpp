/*
 * Turns the frame's touches into drag callbacks for one element. Update keeps a record per finger
 * from its Began to its end, noting whether it went down on the element and whether it has moved,
 * and these two flags decide which callbacks run.
 */
#include "game/ui/DragTriggerListener.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiHitTest.h"

namespace FrameWork {

DragTriggerListener& DragTriggerListener::GetDragListener(eng::GameObject& object) {
    if (auto* listener = object.GetComponent<DragTriggerListener>()) return *listener;
    return *object.AddComponent<DragTriggerListener>();
}

// A hit on a child counts as the element; when the pick returns some other object, the element is
// not hit.
bool DragTriggerListener::Over(eng::Vec2 position) const {
    const eng::GameObject* hit = eng::UiHitTest(gameObject().world()).Pick(position);
    return hit && (hit == &gameObject() || hit->transform().IsChildOf(transform()));
}

void DragTriggerListener::Update() {
    for (const eng::Touch& touch : eng::Engine::Get().input().touches()) {
        const PointerEventData e{touch.fingerId, touch.position, touch.deltaPosition};
        auto finger = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == touch.fingerId; });
        if (touch.phase == eng::TouchPhase::Began) {
            // A record left under a reused finger id would otherwise be found in place of the new
            // one.
            if (finger != fingers_.end()) fingers_.erase(finger);
            fingers_.push_back({touch.fingerId, Over(touch.position), false});
            continue;
        }
        // Fingers that went down before this listener was watching, or before OnDisable cleared
        // the records, are ignored until they touch again.
        if (finger == fingers_.end()) continue;
        if (touch.phase == eng::TouchPhase::Moved) {
            // The first move calls both onBenginDrag and onDrag, so its delta is not lost.
            if (!finger->dragging) {
                finger->dragging = true;
                if (finger->onElement) Call(onBenginDrag, e);
            }
            if (finger->onElement) Call(onDrag, e);
        } else if (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled) {
            // Copied because erase invalidates the iterator; the callbacks then run with the
            // finger already forgotten.
            const Finger done = *finger;
            fingers_.erase(finger);
            // A finger that never moved was a tap and ends silently.
            if (!done.dragging) continue;
            if (done.onElement) Call(onEndDrag, e);
            // A cancelled touch ends its drag but drops nothing.
            if (touch.phase == eng::TouchPhase::Ended && !done.onElement && Over(touch.position)) Call(onDrop, e);
        }
    }
}

}  // namespace FrameWork
