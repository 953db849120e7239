/*
 * Flattens a transform chain into a position and two axes, composing each local pose onto its
 * parent's. Of climbs to the root and caches the result in every transform it passes; Child does
 * one step and leaves the cache alone.
 */
#include "engine/world/PlanePose.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace eng {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

PlanePose PlanePose::Of(const Transform& t) {
    // A set planeKnown_ is taken at its word, so a change to this transform or an ancestor must
    // clear it.
    if (t.planeKnown_) {
        const Transform::Plane& p = t.plane_;
        return {p.position, p.z, p.axisX, p.axisY};
    }
    const PlanePose pose = Child(t.parent() ? Of(*t.parent()) : PlanePose{}, t);
    t.plane_ = {pose.position, pose.axisX, pose.axisY, pose.z};
    t.planeKnown_ = true;
    return pose;
}

PlanePose PlanePose::Child(const PlanePose& parent, const Transform& t) {
    Vec3 p = t.localPosition();
    Vec3 s = t.localScale();
    float a = t.localEulerAngles().z * kDegToRad;
    // Most objects are not turned: skip the trig there (sin keeps the sign of a zero).
    const float sin = a == 0 ? a : std::sin(a);
    const float cos = a == 0 ? 1.0f : std::cos(a);
    // Turned 90 degrees with scale (2, 1), the axes become (0, 2) and (-1, 0).
    Vec2 x{cos * s.x, sin * s.x};
    Vec2 y{-sin * s.y, cos * s.y};
    PlanePose out;
    out.position = parent.Apply({p.x, p.y});
    out.z = parent.z + p.z;
    out.axisX = parent.ApplyVector(x);
    out.axisY = parent.ApplyVector(y);
    return out;
}

float PlanePose::rotation() const { return std::atan2(-axisY.x, axisY.y) / kDegToRad; }

Vec2 PlanePose::scale() const { return {Length(axisX), Length(axisY)}; }

}  // namespace eng
