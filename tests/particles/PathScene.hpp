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

// The tablet's state-change distances in both views, each event and view its own, so that a
// particle reading another event's or the other view's distance changes state elsewhere. In
// event order: liberated, absorbed, degraded, eliminated by bladder, by rectum.
inline constexpr float OrganDistances[5] = {3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
inline constexpr float CompartmentalDistances[5] = {2.0f, 6.0f, 3.0f, 7.0f, 5.0f};

// The session (Class entry, tablet of Patarémacol chosen) and the distance singleton, with the
// tablet's distances above in both views.
inline SimuManager& MakeSession(platform::Scene& scene) {
    auto& session = scene.CreateObject("Session").AddComponent<SimuManager>();
    auto& distances = scene.CreateObject("Distances").AddComponent<StateChangeDistanceDatas>();
    const auto row = [](const float(&d)[5]) {
        return StateChangeDistanceDatas::Row{d[0], d[1], d[2], d[3], d[4]};
    };
    distances.SetDistances(false, Quillon::Substance::GalenicForm::Tablet, row(OrganDistances));
    distances.SetDistances(true, Quillon::Substance::GalenicForm::Tablet,
                           row(CompartmentalDistances));
    return session;
}

} // namespace particles_test
