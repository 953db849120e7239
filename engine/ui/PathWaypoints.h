#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// A route drawn in a template: waypoints in reference-screen pixels (1080x1920, origin bottom-left)
// and the seconds an object takes along it. Screens scale the points to the screen and tween along
// them; the component itself moves nothing.
//
// Template properties: {"type": "PathWaypoints", "duration": 2, "waypoints": [[x, y, z], ...]}.
class PathWaypoints : public Component {
public:
    std::vector<Vec3> waypoints;
    float duration = 1;

    void Load(const nlohmann::json& props) override;
};

}  // namespace eng
