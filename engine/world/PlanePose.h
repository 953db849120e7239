#pragma once

#include "engine/core/Math.h"

namespace eng {

class Transform;

// Where an object is drawn: its transform chain flattened onto the x-y plane. Only the rotation
// about z turns things; rotations about x and y orient 3-D models in the content and are left out,
// so templates keep facing +x. A negative x scale anywhere up the chain mirrors.
struct PlanePose {
    Vec2 position{};
    float z = 0;        // depth, summed up the chain: larger is farther
    Vec2 axisX{1, 0};   // the local x axis in the world, scale included
    Vec2 axisY{0, 1};

    static PlanePose Of(const Transform& t);
    // The pose of t given its parent's (walks down a hierarchy without climbing it again).
    static PlanePose Child(const PlanePose& parent, const Transform& t);

    // Local point of the object -> world point on the plane.
    Vec2 Apply(Vec2 local) const { return position + axisX * local.x + axisY * local.y; }
    // Local direction -> world direction (not normalised).
    Vec2 ApplyVector(Vec2 v) const { return axisX * v.x + axisY * v.y; }
    // Degrees counter-clockwise, taken from the y axis so a mirror leaves it alone.
    float rotation() const;
    Vec2 scale() const;  // lengths of the axes
    bool mirrored() const { return axisX.x * axisY.y - axisX.y * axisY.x < 0; }
};

}  // namespace eng
