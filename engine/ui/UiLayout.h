#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectF.h"

namespace eng {

// Where a UI element sits on screen. Its local space has its origin at the element's pivot; a local
// point q lands on screen at origin + turn(scale * q) (reference pixels, origin bottom-left, y up),
// the turn being by angle about the origin. Its rectangle spans min .. min + size in local space.
struct UiPlacement {
    Vec2 origin;
    Vec2 scale{1, 1};  // the element's localScale times its ancestors'
    Vec2 min;
    Vec2 size;
    float angle = 0;  // degrees counter-clockwise: the z rotations of the element and its ancestors

    Vec2 ToScreen(Vec2 local) const;
    // The point in local space, scale and turn undone (a zero scale counts as one). Inline: the hit
    // test and every move of an element to a screen point ask it.
    Vec2 ToLocal(Vec2 screen) const {
        // Most elements stand upright: no turn to undo.
        const Vec2 d = screen - origin;
        const Vec2 v = angle == 0 ? d : Rotated(d, -angle);
        auto undo = [](float a, float s) { return s == 0 ? a : a / s; };
        return {undo(v.x, scale.x), undo(v.y, scale.y)};
    }
    bool Contains(Vec2 screen) const;
};

// Rect-transform layout. An element's rectangle follows from its parent's rectangle and its
// RectData: anchors are fractions of the parent rectangle, anchoredPosition is the pivot's offset
// from the anchor reference point, sizeDelta is the size beyond the anchors' span; localScale scales
// the element and its children about its pivot. A Canvas is the whole reference screen.
//
// localPosition is not used for UI elements: their place is their RectData alone. Moving an element
// means changing anchoredPosition (SetWorldPosition does it for screen targets). The z of
// localEulerAngles turns an element and its children about its pivot.
class UiLayout {
public:
    static UiPlacement Screen();
    // The child's placement inside its parent's. A transform without RectData spans its parent.
    static UiPlacement Place(const UiPlacement& parent, const Transform& child);
    // Walks up to the canvas (or the root, which counts as the screen).
    static UiPlacement PlacementOf(const Transform& element);

    // The rectangle in drawing coordinates (origin top-left, y down) before its turn: a turned
    // element is this rectangle turned about DrawPivot.
    static RectF ToDrawRect(const UiPlacement& p);
    // The pivot in drawing coordinates.
    static Vec2 DrawPivot(const UiPlacement& p);
    static RectF ScreenRect(const Transform& element) { return ToDrawRect(PlacementOf(element)); }
    // Centre of the rectangle, origin bottom-left (where a tap on the element lands).
    static Vec2 ScreenCenter(const Transform& element);

    // The pivot in screen pixels, origin bottom-left, z 0.
    static Vec3 WorldPosition(const Transform& element);
    // Moves the pivot to the world point (x, y) by changing anchoredPosition.
    static void SetWorldPosition(Transform& element, Vec3 world);
    // Corners, origin bottom-left: bottom-left, top-left, top-right, bottom-right.
    static std::array<Vec3, 4> WorldCorners(const Transform& element);
    // Makes the element's unscaled size `size` whatever its anchors (sizeDelta absorbs the span).
    static void SetSize(Transform& element, Vec2 size);

private:
    static UiPlacement ParentPlacement(const Transform& element);
};

}  // namespace eng
