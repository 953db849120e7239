/*
 * Builds the outline of a pie slice cut from a rectangle: the centre, the edge point at the lower
 * angle, the corners strictly between, and the edge point at the higher angle.
 */
#include "engine/render/PieFan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace eng {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

// Where the ray from the centre at `degrees` leaves the rectangle.
Vec2 EdgePoint(Vec2 centre, float halfW, float halfH, float degrees) {
    // Screen y grows downwards, so 0 degrees gives (0, -1), up, and 90 gives (1, 0), right.
    const Vec2 dir{std::sin(degrees * kDegToRad), -std::cos(degrees * kDegToRad)};
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // A ray parallel to the sides never meets them; infinity lets the other distance win the min.
    const float toSide = std::abs(dir.x) > 1e-6f ? halfW / std::abs(dir.x) : kInf;
    const float toTopOrBottom = std::abs(dir.y) > 1e-6f ? halfH / std::abs(dir.y) : kInf;
    return centre + dir * std::min(toSide, toTopOrBottom);
}

}  // namespace

std::vector<Vec2> PieFan(RectF rect, float startDeg, float sweepDeg) {
    sweepDeg = std::clamp(sweepDeg, -360.f, 360.f);
    const float halfW = rect.w / 2, halfH = rect.h / 2;
    const Vec2 centre{rect.x + halfW, rect.y + halfH};
    // A negative sweep becomes the same range walked upwards: start 30, sweep -90 gives -60 to 30.
    const float lo = sweepDeg >= 0 ? startDeg : startDeg + sweepDeg;
    const float hi = lo + std::abs(sweepDeg);

    std::vector<Vec2> fan{centre, EdgePoint(centre, halfW, halfH, lo)};
    const float topRight = std::atan2(halfW, halfH) / kDegToRad;
    const float corners[] = {topRight, 180 - topRight, 180 + topRight, 360 - topRight};
    // Starts at the whole turn at or below lo, so negative angles find their corners: for a square
    // and -60 to 30, turn -360 plus 315 gives the corner at -45.
    for (float turn = std::floor(lo / 360) * 360; turn < hi; turn += 360)
        for (float corner : corners)
            if (turn + corner > lo && turn + corner < hi)
                fan.push_back(EdgePoint(centre, halfW, halfH, turn + corner));
    fan.push_back(EdgePoint(centre, halfW, halfH, hi));
    return fan;
}

}  // namespace eng
