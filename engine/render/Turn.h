#pragma once

#include "engine/core/Math.h"

namespace eng {

// A turn about one point of the screen, in drawing coordinates: how a tilted UI element and
// everything on it is drawn.
struct Turn {
    float degrees = 0;  // clockwise on screen
    Vec2 pivot;

    // Where the point lands once turned.
    Vec2 Apply(Vec2 p) const { return degrees == 0 ? p : pivot + Rotated(p - pivot, degrees); }
};

}  // namespace eng
