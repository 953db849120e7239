/*
 * Moves a position along a path at even speed by tabulating the path's length and looking
 * distances up in it. Begin reads the start position and builds the table; Apply then turns eased
 * progress into a distance, finds the sample interval holding it and evaluates the segment there.
 * Begin must therefore run before Apply, and once only, since it adds the start to the points.
 */
#include "engine/tween/PathDriver.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"  // Transform.h needs GameObject complete

namespace eng {
namespace {

// A straight segment is measured exactly; a curved one by this many chords.
constexpr size_t kCurveSamples = 16;

// Passes through p1 at u = 0 and p2 at u = 1; p0 and p3 only shape the tangents.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

}  // namespace

// The lambdas hold target by reference, so it must outlive every Begin and Apply.
PathDriver::PathDriver(Transform& target, bool local, std::vector<Vec3> waypoints, PathType type)
    : PathDriver(
          [&target, local] { return local ? target.localPosition() : target.position(); },
          [&target, local](Vec3 p) {
              if (local)
                  target.SetLocalPosition(p);
              else
                  target.SetPosition(p);
          },
          std::move(waypoints), type) {}

PathDriver::PathDriver(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> waypoints,
                       PathType type)
    : get_(std::move(get)),
      set_(std::move(set)),
      type_(type),
      samplesPerSegment_(type == PathType::Linear ? 1 : kCurveSamples),
      points_(std::move(waypoints)) {}

void PathDriver::Begin() {
    points_.insert(points_.begin(), get_());
    const size_t samples = (points_.size() - 1) * samplesPerSegment_;
    arcLengths_.assign(1, 0.f);
    arcLengths_.reserve(samples + 1);
    Vec3 previous = points_.front();
    for (size_t i = 1; i <= samples; ++i) {
        // With 16 samples per segment, i = 16 is segment 0 at u = 1 and i = 17 is segment 1 at u =
        // 1/16.
        const Vec3 p =
            SegmentPoint((i - 1) / samplesPerSegment_, static_cast<float>((i - 1) % samplesPerSegment_ + 1) /
                                                           static_cast<float>(samplesPerSegment_));
        arcLengths_.push_back(arcLengths_.back() + Distance(previous, p));
        previous = p;
    }
}

// Eases that overshoot are held at the path's ends.
void PathDriver::Apply(float eased) {
    set_(eased >= 1.f ? points_.back() : PointAtDistance(std::max(eased, 0.f) * arcLengths_.back()));
}

Vec3 PathDriver::SegmentPoint(size_t segment, float u) const {
    const Vec3 a = points_[segment], b = points_[segment + 1];
    if (type_ == PathType::Linear) return Lerp(a, b, u);
    // An end segment has no outer neighbour, so its own end point stands in.
    const Vec3 before = segment > 0 ? points_[segment - 1] : a;
    const Vec3 after = segment + 2 < points_.size() ? points_[segment + 2] : b;
    return CatmullRom(before, a, b, after, u);
}

Vec3 PathDriver::PointAtDistance(float distance) const {
    // Leaving out the first and last entries keeps sample + 1 in range. For lengths 0, 3, 7 and
    // distance 5, sample is 1 and within is 2 / 4 = 0.5.
    const auto upper = std::upper_bound(arcLengths_.begin() + 1, arcLengths_.end() - 1, distance);
    const size_t sample = static_cast<size_t>(upper - arcLengths_.begin()) - 1;
    const float span = arcLengths_[sample + 1] - arcLengths_[sample];
    // Coinciding points give a zero span, which must not be divided by.
    const float within = span > 0 ? (distance - arcLengths_[sample]) / span : 0.f;
    const size_t segment = sample / samplesPerSegment_;
    const float u =
        (static_cast<float>(sample % samplesPerSegment_) + within) / static_cast<float>(samplesPerSegment_);
    return SegmentPoint(segment, u);
}

}  // namespace eng
