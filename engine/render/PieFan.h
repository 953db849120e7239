#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RectF.h"

namespace eng {

// A triangle fan covering the pie slice of a rectangle swept from startDeg (0 = up, growing
// clockwise on screen) through sweepDeg (negative sweeps counter-clockwise, clamped to one turn).
// The first point is the centre; the rest run along the rectangle's edge, its corners included, so
// a full turn covers the whole rectangle.
std::vector<Vec2> PieFan(RectF rect, float startDeg, float sweepDeg);

}  // namespace eng
