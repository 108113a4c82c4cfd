#include "app/OrganGraph.hpp"

#include "particles/Organ.hpp"
#include "particles/OrganPath.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/WaypointPath.hpp"

#include <cmath>
#include <string>

using namespace platform;
using Assets::Sandbox::OrganPath;
using Quillon::Substance::EnumName;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::OrganType;

namespace {

constexpr int CircuitPoints = 10;

OrganPath& AddPath(Scene& scene, Transform& parent, const std::string& name, OrganType organ,
                   bool isMainOrgan, const std::vector<Vector3>& points, bool circuit) {
    SceneObject& object = scene.CreateObject(name, &parent);
    for (std::size_t i = 0; i < points.size(); ++i) {
        scene.CreateObject("Waypoint" + std::to_string(i), &object.GetTransform())
            .GetTransform()
            .SetLocalPosition(points[i]);
    }
    auto& path = object.AddComponent<WaypointPath>();
    path.closedCircuit = circuit;
    path.Refresh();
    auto& organPath = object.AddComponent<OrganPath>();
    organPath.organ = organ;
    organPath.path = Ref<WaypointPath>(path);
    organPath.isMainOrgan = isMainOrgan;
    return organPath;
}

std::vector<Vector3> Circuit(const OrganGraphLayout::Place& place) {
    std::vector<Vector3> points;
    for (int i = 0; i < CircuitPoints; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / CircuitPoints;
        points.push_back(place.centre + Vector3(std::cos(angle) * place.radii.x,
                                                std::sin(angle) * place.radii.y,
                                                std::sin(angle * 2.0f) * place.radii.z));
    }
    return points;
}

// From one circuit's first point to another's, bowed a little so that the two directions
// between a pair of organs do not overlap.
std::vector<Vector3> Link(Vector3 from, Vector3 to) {
    const Vector3 middle = (from + to) * 0.5f;
    const Vector3 along = to - from;
    const Vector3 side = Vector3(-along.y, along.x, 0.0f) * 0.12f;
    return {from, middle + side, to};
}

} // namespace

OrganType FirstOrgan(GalenicForm form) {
    switch (form) {
    case GalenicForm::Tablet:
    case GalenicForm::Gastro_Resistant_Tablet:
        return OrganType::Stomach;
    case GalenicForm::Suppository:
        return OrganType::Colon;
    case GalenicForm::Intravenous_Injection:
        return OrganType::Circulation;
    }
    return OrganType::None;
}

OrganGraph BuildOrganGraph(Scene& scene, Transform& parent, const OrganGraphLayout& layout) {
    OrganGraph graph;
    SceneObject& root = scene.CreateObject("Paths", &parent);
    std::vector<std::vector<Vector3>> circuits;
    for (const auto& place : layout.organs) {
        circuits.push_back(Circuit(place));
        graph.mainPaths.push_back(&AddPath(scene, root.GetTransform(),
                                           std::string(EnumName(place.organ)), place.organ, true,
                                           circuits.back(), true));
    }
    for (std::size_t a = 0; a < layout.organs.size(); ++a) {
        OrganPath& from = *graph.mainPaths[a];
        auto& organ = from.Object().AddComponent<Organ>();
        organ.organ = layout.organs[a].organ;
        organ.paths.push_back(Ref<OrganPath>(from));
        graph.organs.push_back(&organ);
        for (std::size_t b = 0; b < layout.organs.size(); ++b) {
            if (a == b) {
                continue;
            }
            OrganPath& to = *graph.mainPaths[b];
            OrganPath& link = AddPath(scene, root.GetTransform(),
                                      std::string(EnumName(layout.organs[a].organ)) + "To" +
                                          std::string(EnumName(layout.organs[b].organ)),
                                      layout.organs[b].organ, false,
                                      Link(circuits[a].front(), circuits[b].front()), false);
            link.connectedPath.push_back(Ref<OrganPath>(to));
            from.connectedPath.push_back(Ref<OrganPath>(link));
            organ.paths.push_back(Ref<OrganPath>(link));
        }
    }
    for (int form = 0; form < 4; ++form) {
        const auto galenicForm = static_cast<GalenicForm>(form);
        const OrganType first = FirstOrgan(galenicForm);
        for (std::size_t i = 0; i < layout.organs.size(); ++i) {
            if (layout.organs[i].organ != first) {
                continue;
            }
            OrganPath& start =
                AddPath(scene, root.GetTransform(), "Start" + std::string(EnumName(galenicForm)),
                        first, false, Link(layout.entries[form], circuits[i].front()), false);
            start.connectedPath.push_back(Ref<OrganPath>(*graph.mainPaths[i]));
            graph.startPaths[form] = &start;
        }
    }
    return graph;
}
