#pragma once

#include <cmath>
#include <numbers>

#include "engine/core/Math.h"

namespace eng {

// A turn about one point of the screen, in drawing coordinates: how a tilted UI element and
// everything on it is drawn.
struct Turn {
    float degrees = 0;  // clockwise on screen
    Vec2 pivot;

    // Where the point lands once turned.
    Vec2 Apply(Vec2 p) const {
        if (degrees == 0) return p;
        const float rad = degrees * std::numbers::pi_v<float> / 180, c = std::cos(rad), s = std::sin(rad);
        const Vec2 d = p - pivot;
        return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    }
};

}  // namespace eng
