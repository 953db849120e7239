#pragma once

#include <span>

#include "engine/core/Math.h"

namespace eng {

class GameObject;
class Input;
class World;
struct Touch;

// Which UI element a touch lands on: the topmost active, enabled raycastTarget graphic whose
// rectangle holds the point (canvases by sortingOrder, later siblings on top). A CanvasGroup with
// blocksRaycasts off hides its subtree; a scroll list's cells take touches only inside its viewport.
class UiHitTest {
public:
    explicit UiHitTest(const World& world) : world_(world) {}

    // position: screen pixels, origin bottom-left. nullptr when no element takes it.
    GameObject* Pick(Vec2 position) const;
    // The same for several points in one walk of the tree: hits[i] (as many as points) is what takes
    // points[i].
    void Pick(std::span<const Vec2> points, std::span<GameObject*> hits) const;
    bool IsOverUi(Vec2 position) const { return Pick(position) != nullptr; }
    // What the touch lands on: the frame's pick that input shares with everyone who asks, or a walk
    // of the world now where there is no input with a picker (a bare world in a tool or a test).
    GameObject* PickFor(const Input* input, const Touch& touch) const;
    // Lets Input answer IsPointerOverUI; the world must outlive the input's use of it.
    void Install(Input& input) const;

private:
    const World& world_;
};

}  // namespace eng
