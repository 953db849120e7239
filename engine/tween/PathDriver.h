#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"

namespace eng {

class Transform;

enum class PathType {
    Linear,      // straight segments between the waypoints
    CatmullRom,  // a smooth curve through every waypoint
};

// Moves a transform through waypoints at constant speed along the path. The path starts where the
// transform is when the tween starts and ends exactly on the last waypoint.
class PathDriver final : public TweenDriver {
public:
    PathDriver(Transform& target, bool local, std::vector<Vec3> waypoints, PathType type);

    void Begin() override;
    void Apply(float eased) override;

private:
    Vec3 SegmentPoint(size_t segment, float u) const;
    Vec3 PointAtDistance(float distance) const;

    Transform& target_;
    bool local_;
    PathType type_;
    size_t samplesPerSegment_;
    std::vector<Vec3> points_;       // start position, then the waypoints
    std::vector<float> arcLengths_;  // path length up to each sample, for constant speed
};

}  // namespace eng
