// The middle and reach of an organ path's circuit, as the world sees it now: where a particle on
// that organ should be found.
#pragma once

#include "particles/OrganPath.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/core/WaypointPath.hpp"

#include <algorithm>
#include <utility>

inline std::pair<platform::Vector3, float> CircuitAround(const Assets::Sandbox::OrganPath& path) {
    const auto& points = path.path->Waypoints();
    platform::Vector3 centre;
    for (const platform::Vector3& point : points) {
        centre += point / static_cast<float>(points.size());
    }
    float radius = 0;
    for (const platform::Vector3& point : points) {
        radius = std::max(radius, platform::Vector3::Distance(point, centre));
    }
    return {centre, radius};
}
