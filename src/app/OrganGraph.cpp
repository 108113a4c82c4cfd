/*
 * Builds the network of paths that particles and dosage forms travel, as objects and components in
 * a scene. BuildOrganGraph first makes one closed path per circuit, then chains open legs between
 * circuits for the routes, and last adds the start and dosage form paths that lead into them. The
 * circuits have to come first, because routes and entries look their ends up by name among them.
 * SplitIntoLegs cuts the routes, while Flower and Round compute point lists that a layout can use
 * for its circuits and rounds.
 */
#include "app/OrganGraph.hpp"

#include "particles/Organ.hpp"
#include "particles/OrganPath.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/WaypointPath.hpp"

#include <cmath>
#include <map>

using namespace platform;
using Assets::Sandbox::OrganPath;
using Quillon::Substance::EnumName;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::OrganType;

namespace {

constexpr float Tau = 6.2831853f;

// The path component is handed no points, only the child objects Waypoint0, Waypoint1 and so on,
// so these are created in order before Refresh is called.
WaypointPath& AddWaypoints(Scene& scene, Transform& parent, const std::string& name,
                           const std::vector<Vector3>& points, bool circuit) {
    SceneObject& object = scene.CreateObject(name, &parent);
    for (std::size_t i = 0; i < points.size(); ++i) {
        scene.CreateObject("Waypoint" + std::to_string(i), &object.GetTransform())
            .GetTransform()
            .SetLocalPosition(points[i]);
    }
    auto& path = object.AddComponent<WaypointPath>();
    path.closedCircuit = circuit;
    path.Refresh();
    return path;
}

// Puts both path components on one object. The isMainOrgan flag also decides the shape: main paths
// are closed, connecting ones stay open.
OrganPath& AddPath(Scene& scene, Transform& parent, const std::string& name, OrganType organ,
                   bool isMainOrgan, const std::vector<Vector3>& points) {
    WaypointPath& path = AddWaypoints(scene, parent, name, points, isMainOrgan);
    auto& organPath = path.Object().AddComponent<OrganPath>();
    organPath.organ = organ;
    organPath.path = Ref<WaypointPath>(path);
    organPath.isMainOrgan = isMainOrgan;
    return organPath;
}

// Sums the straight stretches between neighbouring points. The stretch from the last point back to
// the first is not counted, and fewer than two points give 0.
float Length(const std::vector<Vector3>& points) {
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += Vector3::Distance(points[i - 1], points[i]);
    }
    return length;
}

} // namespace

// A value outside the four enumerators falls through the switch to None.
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

std::vector<std::vector<Vector3>> SplitIntoLegs(const std::vector<Vector3>& points, float maxLeg) {
    // along[i] is the distance travelled from the first point to points[i]. The leading 0 keeps
    // back() valid even when there are no points.
    std::vector<float> along{0.0f};
    for (std::size_t i = 1; i < points.size(); ++i) {
        along.push_back(along.back() + Vector3::Distance(points[i - 1], points[i]));
    }
    const float total = along.back();
    // Without this, a route of no length would give a count of 0 and no legs at all. The points
    // come back uncut as a single leg, so callers get at least one. The negated comparison also
    // catches a maxLeg that is not a number.
    if (points.size() < 2 || !(maxLeg > 0.0f) || total <= 0.0f) {
        return {points};
    }
    // A total of 2.5 with a maxLeg of 1 gives 3 legs of about 0.83 each.
    const auto count = static_cast<std::size_t>(std::ceil(total / maxLeg));
    const auto pointAt = [&](float distance) {
        std::size_t i = 1;
        // Stops at the last segment at the latest, so a distance that rounding carries past the
        // total still finds one.
        while (i + 1 < points.size() && along[i] < distance) {
            ++i;
        }
        const float span = along[i] - along[i - 1];
        // Two equal neighbouring points make a segment of no length, which must not be divided by.
        const float t = span > 0.0f ? (distance - along[i - 1]) / span : 0.0f;
        return Vector3::Lerp(points[i - 1], points[i], t);
    };
    std::vector<std::vector<Vector3>> legs;
    for (std::size_t leg = 0; leg < count; ++leg) {
        const float from = total * static_cast<float>(leg) / static_cast<float>(count);
        const float to = total * static_cast<float>(leg + 1) / static_cast<float>(count);
        std::vector<Vector3> piece{pointAt(from)};
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            // Strict on both sides: a corner lying exactly on a cut is already there as the end of
            // one piece and the start of the next.
            if (along[i] > from && along[i] < to) {
                piece.push_back(points[i]);
            }
        }
        // The last piece ends on the given point itself, not on an interpolated one, so a route
        // meets its target circuit without a rounding gap.
        piece.push_back(leg + 1 == count ? points.back() : pointAt(to));
        legs.push_back(std::move(piece));
    }
    return legs;
}

std::vector<Vector3> Flower(Vector3 centre, Vector3 radii, int lobes, float turnDegrees) {
    // Six samples per lobe. With 3 lobes there are 18 points: i = 0 lies on the rim (r = 1) and i
    // = 3 at the innermost radius (r = 0.25). The first point is not repeated at the end, so
    // closing the curve is left to the path.
    const int count = 6 * std::max(lobes, 1);
    const float turn = turnDegrees * Tau / 360.0f;
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const float t = Tau * static_cast<float>(i) / static_cast<float>(count);
        // From a quarter of the radius out to the rim and back, lobes times a turn.
        const float r = 0.25f + 0.75f * (0.5f + 0.5f * std::cos(static_cast<float>(lobes) * t));
        const float x = r * std::cos(t + turn);
        const float y = r * std::sin(t + turn);
        // The turn is applied before the radii, so it moves the petals while the enclosing oval
        // keeps its axes. Depth swings forward and back twice per turn.
        points.push_back(centre + Vector3(x * radii.x, y * radii.y, std::sin(2.0f * t) * radii.z));
    }
    return points;
}

// Only x and y of radii are used; the four points share the centre's depth.
std::vector<Vector3> Round(Vector3 centre, Vector3 radii) {
    return {centre + Vector3(radii.x, 0, 0), centre + Vector3(0, radii.y, 0),
            centre - Vector3(radii.x, 0, 0), centre - Vector3(0, radii.y, 0)};
}

OrganGraph BuildOrganGraph(Scene& scene, Transform& parent, const OrganGraphLayout& layout) {
    OrganGraph graph;
    SceneObject& root = scene.CreateObject("Paths", &parent);
    // The stored index is valid for mainPaths, organs and layout.circuits alike, since the loop
    // adds one entry to each per circuit. If two circuits share a name, the later one is found.
    std::map<std::string, std::size_t> byName;
    for (const auto& circuit : layout.circuits) {
        OrganPath& path =
            AddPath(scene, root.GetTransform(), circuit.name, circuit.organ, true, circuit.points);
        auto& organ = path.Object().AddComponent<Organ>();
        organ.organ = circuit.organ;
        organ.paths.push_back(Ref<OrganPath>(path));
        byName[circuit.name] = graph.mainPaths.size();
        graph.mainPaths.push_back(&path);
        graph.organs.push_back(&organ);
    }
    const auto find = [&](const std::string& name) -> std::size_t {
        const auto found = byName.find(name);
        if (found == byName.end()) {
            Log::Error("Organ graph: no circuit named '", name, "'");
            // The size serves as "not found", which works because mainPaths no longer grows once
            // the circuits are built.
            return graph.mainPaths.size();
        }
        return found->second;
    };

    for (const auto& route : layout.routes) {
        const std::size_t from = find(route.from);
        const std::size_t to = find(route.to);
        if (from == graph.mainPaths.size() || to == graph.mainPaths.size()) {
            continue;
        }
        OrganPath& target = *graph.mainPaths[to];
        std::vector<Vector3> points = route.points;
        // The circuit led into must have at least one point.
        points.push_back(layout.circuits[to].points.front());
        OrganPath* previous = graph.mainPaths[from];
        const auto legs = SplitIntoLegs(points, layout.maxLeg);
        // Links the legs one after the other: with three legs, the source circuit leads to leg 0,
        // then 1, then 2, and after the loop the last leg leads to the target circuit.
        for (std::size_t i = 0; i < legs.size(); ++i) {
            OrganPath& leg =
                AddPath(scene, root.GetTransform(),
                        route.from + "To" + route.to + (legs.size() > 1 ? std::to_string(i) : ""),
                        target.organ, false, legs[i]);
            previous->connectedPath.push_back(Ref<OrganPath>(leg));
            // Only the first leg is listed with the source organ; later ones are reached through
            // connectedPath.
            if (i == 0) {
                graph.organs[from]->paths.push_back(Ref<OrganPath>(leg));
            }
            previous = &leg;
        }
        previous->connectedPath.push_back(Ref<OrganPath>(target));
    }

    // The position in entries is taken as the GalenicForm value. An entry whose circuit is unknown
    // leaves its startPaths and formPaths slots null.
    for (std::size_t form = 0; form < layout.entries.size(); ++form) {
        const auto& entry = layout.entries[form];
        const std::size_t to = find(entry.to);
        if (to == graph.mainPaths.size()) {
            continue;
        }
        const std::string name = std::string(EnumName(static_cast<GalenicForm>(form)));
        std::vector<Vector3> way = entry.way;
        way.push_back(layout.circuits[to].points.front());
        OrganPath& start = AddPath(scene, root.GetTransform(), "Start" + name,
                                   graph.mainPaths[to]->organ, false, way);
        start.connectedPath.push_back(Ref<OrganPath>(*graph.mainPaths[to]));
        graph.startPaths[form] = &start;
        const float wayLength = Length(way);
        const float roundLength = Length(entry.round);
        if (roundLength > 0.0f && entry.wayShare > 0.0f) {
            // The length to spend within the organ so that the way in makes up wayShare of the
            // whole. A way of 1 with a share of 1/12 leaves 11; rounds of length 4 then need
            // ceil(2.75) = 3 turns. A share of 1 leaves 0 and adds no rounds.
            const float stay = wayLength * (1.0f - entry.wayShare) / entry.wayShare;
            const auto rounds = static_cast<int>(std::ceil(stay / roundLength));
            for (int i = 0; i < rounds; ++i) {
                // The start path was already built from way, so the rounds lengthen only the
                // dosage form's own path.
                way.insert(way.end(), entry.round.begin(), entry.round.end());
            }
        }
        graph.formPaths[form] =
            &AddWaypoints(scene, root.GetTransform(), "Form" + name, way, false);
    }
    return graph;
}
