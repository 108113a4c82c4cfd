// Small scenes shared by the particle tests: the session, the distance singleton and paths
// built from waypoint children.
#pragma once

#include "particles/OrganPath.hpp"
#include "particles/StateChangeDistanceDatas.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/WaypointPath.hpp"
#include "simulation/SimuManager.hpp"

#include <string>
#include <vector>

namespace particles_test {

using Assets::Sandbox::OrganPath;
using platform::Vector3;
using Quillon::Substance::OrganType;

// A path object with one waypoint child per point.
inline OrganPath& MakePath(platform::Scene& scene, const std::string& name, OrganType organ,
                           bool isMainOrgan, const std::vector<Vector3>& points,
                           platform::Transform* parent = nullptr) {
    platform::SceneObject& object = scene.CreateObject(name, parent);
    for (std::size_t i = 0; i < points.size(); ++i) {
        scene.CreateObject(name + "_wp" + std::to_string(i), &object.GetTransform())
            .GetTransform()
            .SetLocalPosition(points[i]);
    }
    auto& waypoints = object.AddComponent<platform::WaypointPath>();
    waypoints.smoothing = false;
    auto& path = object.AddComponent<OrganPath>();
    path.organ = organ;
    path.isMainOrgan = isMainOrgan;
    path.path = &waypoints;
    return path;
}

// The session (Class entry, tablet of Patarémacol chosen) and the distance singleton, whose
// distances are all `distance` in both views.
inline SimuManager& MakeSession(platform::Scene& scene, float distance = 2.0f) {
    auto& session = scene.CreateObject("Session").AddComponent<SimuManager>();
    auto& distances = scene.CreateObject("Distances").AddComponent<StateChangeDistanceDatas>();
    for (float* field :
         {&distances.TabletCompartimentalLiberatedDistance,
          &distances.TabletCompartimentalAbsorbedDistance,
          &distances.TabletCompartimentalDegradedDistance,
          &distances.TabletCompartimentalEliminatedByBladderDistance,
          &distances.TabletCompartimentalEliminatedByRectumDistance,
          &distances.TabletOrganLiberatedDistance, &distances.TabletOrganAbsorbedDistance,
          &distances.TabletOrganDegradedDistance, &distances.TabletOrganEliminatedByBladderDistance,
          &distances.TabletOrganEliminatedByRectumDistance}) {
        *field = distance;
    }
    return session;
}

} // namespace particles_test
