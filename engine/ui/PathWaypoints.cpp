/*
 * Reads a route's duration and its points, each of two or three numbers, from a template entry.
 */
#include "engine/ui/PathWaypoints.h"

#include <string>

#include "engine/render/PropReader.h"

namespace eng {

void PathWaypoints::Load(const nlohmann::json& props) {
    PropReader p(props);
    duration = p.FloatIn("duration", duration, 0, 3600);
    const nlohmann::json* points = p.Find("waypoints");
    // An entry without waypoints keeps the current route, while an empty list clears it.
    if (!points) return;
    if (!points->is_array()) p.Fail("waypoints", "a list of [x, y, z] points");
    waypoints.clear();
    for (const nlohmann::json& point : *points) {
        if (!point.is_array() || point.size() < 2 || point.size() > 3)
            p.Fail("waypoints", "a list of [x, y, z] points");
        for (const nlohmann::json& v : point)
            if (!v.is_number()) p.Fail("waypoints", "a list of [x, y, z] points");
        // Z is optional: [540, 960] becomes (540, 960, 0).
        waypoints.push_back({point[0].get<float>(), point[1].get<float>(), point.size() == 3 ? point[2].get<float>() : 0});
    }
}

}  // namespace eng
