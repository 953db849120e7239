#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"

namespace eng {

class Transform;

enum class PathType {
    Linear,      // straight segments between the waypoints
    CatmullRom,  // a smooth curve through every waypoint
};

// Moves a position through waypoints at constant speed along the path. The path starts where the
// position is when the tween starts and ends exactly on the last waypoint.
class PathDriver final : public TweenDriver {
public:
    // A transform's world (local false) or local position.
    PathDriver(Transform& target, bool local, std::vector<Vec3> waypoints, PathType type);
    // Any position read and written through the two functions (a UI element's screen point).
    PathDriver(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> waypoints,
               PathType type);

    void Begin() override;
    void Apply(float eased) override;

private:
    Vec3 SegmentPoint(size_t segment, float u) const;
    Vec3 PointAtDistance(float distance) const;

    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    PathType type_;
    size_t samplesPerSegment_;
    std::vector<Vec3> points_;       // start position, then the waypoints
    std::vector<float> arcLengths_;  // path length up to each sample, for constant speed
};

}  // namespace eng
