#pragma once

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/core/UIComponentBase.h"

namespace FrameWork {

// What a drag callback learns about the finger.
struct PointerEventData {
    int pointerId = 0;
    eng::Vec2 position;  // screen pixels, origin bottom-left
    eng::Vec2 delta;     // movement since the last frame
};

// Forwards drags of the element to optional callbacks: a finger that goes down on the element and
// moves begins a drag (onBenginDrag), reports each move (onDrag) and ends when it lifts (onEndDrag);
// a finger dragged from elsewhere and lifted over the element drops onto it (onDrop).
class DragTriggerListener : public UIComponentBase {
public:
    using Callback = std::function<void(const PointerEventData&)>;
    Callback onBenginDrag;
    Callback onDrag;
    Callback onEndDrag;
    Callback onDrop;

    // The object's listener, added when it has none.
    static DragTriggerListener& GetDragListener(eng::GameObject& object);

    void Update() override;
    void OnDisable() override { fingers_.clear(); }

private:
    struct Finger {
        int id;
        bool onElement;  // went down on this element
        bool dragging;
    };
    bool Over(eng::Vec2 position) const;
    static void Call(const Callback& fn, const PointerEventData& e) {
        if (fn) fn(e);
    }

    std::vector<Finger> fingers_;
};

}  // namespace FrameWork
