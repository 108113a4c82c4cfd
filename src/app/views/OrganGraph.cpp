/*
 * Turns a layout of named circuits, routes and entries into waypoint paths in the scene, linked so
 * that a particle can pass from one to the next. The geometry functions work on plain point lists;
 * BuildOrganGraph calls them and makes the objects. Its order matters: circuits come first because
 * routes refer to them by index, resting places wait for all routes because they must keep clear
 * of them, and the entries come last because their lanes copy the links and places of a finished
 * circuit.
 */
#include "app/views/OrganGraph.hpp"

#include "particles/Organ.hpp"
#include "particles/OrganPath.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/WaypointPath.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace platform;
using Assets::Sandbox::OrganPath;
using Quillon::Substance::EnumName;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::OrganType;

namespace {

constexpr float Tau = 6.2831853f;

// Each point becomes a child object, placed in its parent's frame. Refresh is called last, once
// the children and closedCircuit are in place.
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

// isMainOrgan also decides whether the path is closed: an organ's circuit is, while legs between
// organs and start paths are open.
OrganPath& AddPath(Scene& scene, Transform& parent, const std::string& name, OrganType organ,
                   bool isMainOrgan, const std::vector<Vector3>& points) {
    WaypointPath& path = AddWaypoints(scene, parent, name, points, isMainOrgan);
    auto& organPath = path.Object().AddComponent<OrganPath>();
    organPath.organ = organ;
    organPath.path = Ref<WaypointPath>(path);
    organPath.isMainOrgan = isMainOrgan;
    return organPath;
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

// The edge from the last point back to the first is not counted, so a caller measuring a closed
// round must add it. Fewer than two points give 0.
float PolylineLength(const std::vector<Vector3>& points) {
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += Vector3::Distance(points[i - 1], points[i]);
    }
    return length;
}

// The spacing, which must be above 0, is an upper limit: each segment is cut into equal pieces. A
// segment of 0.25 at spacing 0.1 gives ceil(2.5) = 3 pieces of about 0.083. Each piece adds only
// its start, so corners are not doubled, and the last point is added at the end.
std::vector<Vector3> Densified(const std::vector<Vector3>& points, float spacing) {
    std::vector<Vector3> dense;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const float length = Vector3::Distance(points[i], points[i + 1]);
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / spacing)));
        for (int k = 0; k < pieces; ++k) {
            dense.push_back(Vector3::Lerp(points[i], points[i + 1],
                                          static_cast<float>(k) / static_cast<float>(pieces)));
        }
    }
    if (!points.empty()) {
        dense.push_back(points.back());
    }
    return dense;
}

// The result begins with `from` itself, also in the early returns, so a caller joining it to a
// polyline that ends there skips the first point.
std::vector<Vector3> AlongCircuitTo(Vector3 from, const std::vector<Vector3>& circuit,
                                    float length) {
    if (circuit.size() < 2) {
        return {from};
    }
    std::vector<Vector3> closed = circuit;
    closed.push_back(circuit.front());
    std::vector<float> along{0.0f};
    for (std::size_t i = 1; i < closed.size(); ++i) {
        along.push_back(along.back() + Vector3::Distance(closed[i - 1], closed[i]));
    }
    const float round = along.back();
    if (round <= 0.0f) {
        return {from, circuit.front()};
    }
    const auto at = [&](float arc) {
        // Brings any arc, also a negative one, into one round: with a round of 4, arc -1 becomes 3
        // and arc 4 becomes 0, the start. The lap and detour sums below can therefore run past
        // either end.
        arc = std::fmod(std::fmod(arc, round) + round, round);
        std::size_t i = 1;
        while (i + 1 < closed.size() && along[i] < arc) {
            ++i;
        }
        const float span = along[i] - along[i - 1];
        return Vector3::Lerp(closed[i - 1], closed[i],
                             span > 0.0f ? (arc - along[i - 1]) / span : 0);
    };
    // Into the circuit where it passes nearest, then along it to its start, with as many whole
    // rounds, and a stretch back and forth just after coming in, as make up the length.
    float nearest = 0.0f;
    float best = 1e30f;
    // The nearest point is sought at 401 evenly spaced arcs, so it is exact only to a small part
    // of the round. The first of equally near arcs wins.
    for (int i = 0; i <= 400; ++i) {
        const float arc = round * static_cast<float>(i) / 400.0f;
        const float d = Vector3::Distance(from, at(arc));
        if (d < best) {
            best = d;
            nearest = arc;
        }
    }
    // Round to the start the shorter way, onwards or back.
    const bool onwards = round - nearest <= nearest;
    const float base = best + (onwards ? round - nearest : nearest);
    if (base > length) {
        return {from, circuit.front()};
    }
    // With a round of 4, a nearest arc of 3 at distance 1 and a length of 8, base is 1 + 1 = 2,
    // laps is floor(6 / 4) = 1 and detour is (6 - 4) / 2 = 1, halved because it is walked there
    // and back. The way is then 1 in, 2 for the detour, 1 to the start and 4 for the lap, 8 in
    // all.
    const float laps = std::floor((length - base) / round);
    const float detour = (length - base - laps * round) / 2;
    // The corners strictly between two arcs, in the order met going from the first to the second.
    const auto corners = [&](float a, float b) {
        // Arcs are not wrapped here: l counts rounds, so a corner is met again on each lap. The
        // closing copy of the first corner is left out, being the same point as the next round's
        // first. Both ends are left out too, as `add` places them itself.
        std::vector<Vector3> points;
        if (b >= a) {
            for (long l = static_cast<long>(std::floor(a / round));
                 static_cast<float>(l) * round < b; ++l) {
                for (std::size_t i = 0; i + 1 < closed.size(); ++i) {
                    const float arc = static_cast<float>(l) * round + along[i];
                    if (arc > a && arc < b) {
                        points.push_back(closed[i]);
                    }
                }
            }
        } else {
            for (long l = static_cast<long>(std::floor(a / round));
                 static_cast<float>(l + 1) * round > b; --l) {
                for (std::size_t i = closed.size() - 1; i-- > 0;) {
                    const float arc = static_cast<float>(l) * round + along[i];
                    if (arc < a && arc > b) {
                        points.push_back(closed[i]);
                    }
                }
            }
        }
        return points;
    };
    std::vector<Vector3> way{from, at(nearest)};
    const auto add = [&](float a, float b) {
        const auto between = corners(a, b);
        way.insert(way.end(), between.begin(), between.end());
        way.push_back(at(b));
    };
    if (detour > 0.0f) {
        // The detour first goes against the direction of travel, then returns to the point of
        // entry, from where the rest of the way sets off.
        const float turn = onwards ? nearest - detour : nearest + detour;
        add(nearest, turn);
        add(turn, nearest);
    }
    // Both targets are whole multiples of the round and so lie on the start: arc 8 for one extra
    // lap onwards with a round of 4, arc -4 for one extra lap backwards.
    add(nearest, onwards ? round * (1.0f + laps) : -round * laps);
    // The interpolated end can miss the start by rounding; the exact point makes the way join the
    // circuit's first waypoint.
    way.back() = circuit.front();
    return way;
}

// Six points a lobe, the first not repeated at the end. Within a lobe the radius share goes from 1
// at the tip through 0.8125 at the next point to 0.25 halfway, and back. With lobes at 0 the
// cosine stays at 1, which leaves a plain oval of six points. Depth swings twice a turn by
// radii.z.
std::vector<Vector3> Flower(Vector3 centre, Vector3 radii, int lobes, float turnDegrees) {
    const int count = 6 * std::max(lobes, 1);
    const float turn = turnDegrees * Tau / 360.0f;
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const float t = Tau * static_cast<float>(i) / static_cast<float>(count);
        // From a quarter of the radius out to the rim and back, lobes times a turn.
        const float r = 0.25f + 0.75f * (0.5f + 0.5f * std::cos(static_cast<float>(lobes) * t));
        const float x = r * std::cos(t + turn);
        const float y = r * std::sin(t + turn);
        points.push_back(centre + Vector3(x * radii.x, y * radii.y, std::sin(2.0f * t) * radii.z));
    }
    return points;
}

// Begins on the positive x side, which is therefore where ways into such a circuit end, and goes
// on by positive y. All four points lie at the centre's depth.
std::vector<Vector3> Round(Vector3 centre, Vector3 radii) {
    return {centre + Vector3(radii.x, 0, 0), centre + Vector3(0, radii.y, 0),
            centre - Vector3(radii.x, 0, 0), centre - Vector3(0, radii.y, 0)};
}

// The wobble counts twice because two neighbours may move towards each other. A radius of 0.1 with
// up 0.02 and across 0 gives steps of about 0.0905 across and 0.1305 up.
Vector2 PlaceSpacing(float radius, float up, float across) {
    // Two discs of one radius r cover half of each other 0.81 r apart; the four looks' shapes,
    // of slightly different areas, 0.87 r apart; a little more for the rounding of positions on
    // screen.
    const float apart = 0.87f * radius * 1.04f;
    return {apart + 2 * across, apart + 2 * up};
}

// Works in two passes: first every circuit gathers the lattice points it could use, then the
// circuits take cells in turn from one shared set. The result keeps the order of `circuits`
// whatever the order of choosing.
std::vector<std::vector<Vector3>> PlacesFor(const std::vector<OrganGraphLayout::Circuit>& circuits,
                                            const OrganGraphLayout::Placing& placing,
                                            const std::vector<Vector3>& keepClear) {
    std::vector<std::vector<Vector3>> places(circuits.size());
    const Vector2 step = placing.spacing;
    // Without spacing there is no lattice to divide by. The caller still gets one empty list for
    // each circuit, so it can index the result as usual.
    if (step.x <= 0.0f || step.y <= 0.0f) {
        return places;
    }
    const Vector3 eye = placing.eye;
    // Slides a point along its line of sight onto the plane. With the eye at z -10 and the plane
    // at 0, a point at x 2, z 10 lands at x 1. A point at the eye's own depth is left as it is.
    const auto onPlane = [&](Vector3 p) {
        const float depth = p.z - eye.z;
        return depth != 0.0f ? eye + (p - eye) * ((placing.plane - eye.z) / depth) : p;
    };
    std::vector<Vector2> clear;
    for (const Vector3& point : keepClear) {
        const Vector3 p = onPlane(point);
        clear.emplace_back(p.x, p.y);
    }
    // With a margin for the smoothing of the routes' corners.
    const auto isClear = [&](Vector2 at) {
        return std::none_of(clear.begin(), clear.end(), [&](Vector2 c) {
            return std::abs(c.x - at.x) < 1.15f * step.x && std::abs(c.y - at.y) < 1.15f * step.y;
        });
    };
    // The cell numbers count from the plane's origin, not from a circuit's box, so circuits that
    // overlap in view meet the same cells and `taken` can keep them apart. `seen` is the position
    // on the plane, used for distances; `at` is the place in depth.
    struct Candidate {
        std::pair<long, long> cell;
        Vector2 seen;
        Vector3 at;
    };
    std::vector<std::vector<Candidate>> candidates(circuits.size());
    for (std::size_t k = 0; k < circuits.size(); ++k) {
        const auto& circuit = circuits[k];
        if (!circuit.holds || circuit.points.size() < 2) {
            continue;
        }
        std::vector<Vector3> closed = circuit.points;
        closed.push_back(closed.front());
        std::vector<Vector2> seen;
        Vector2 low(1e9f, 1e9f), high(-1e9f, -1e9f);
        for (const Vector3& point : closed) {
            const Vector3 p = onPlane(point);
            seen.emplace_back(p.x, p.y);
            low = Vector2(std::min(low.x, p.x), std::min(low.y, p.y));
            high = Vector2(std::max(high.x, p.x), std::max(high.y, p.y));
        }
        const float reach = circuit.placeReach;
        for (auto i = static_cast<long>(std::floor((low.x - reach) / step.x));
             static_cast<float>(i) * step.x <= high.x + reach; ++i) {
            // Every other column half a row higher: neighbours across are a whole step apart.
            const float shift = (i % 2 + 2) % 2 == 1 ? step.y / 2 : 0.0f;
            // The shift is taken off before rounding down, so that a raised column also starts at
            // or below the lower edge. The double remainder above makes negative odd columns count
            // as odd: -3 % 2 is -1 in C++, and adding 2 gives 1.
            for (auto j = static_cast<long>(std::floor((low.y - reach - shift) / step.y));
                 static_cast<float>(j) * step.y + shift <= high.y + reach; ++j) {
                const Vector2 at(static_cast<float>(i) * step.x,
                                 static_cast<float>(j) * step.y + shift);
                // The nearest point of the circuit across the view, and its depth.
                float nearest = 1e9f;
                float depth = 0.0f;
                for (std::size_t s = 1; s < seen.size(); ++s) {
                    const Vector2 ab = seen[s] - seen[s - 1];
                    // This is the squared length, so the dot product divided by it is the share of
                    // the segment, clamped to its ends. A segment with no length in view uses its
                    // first point.
                    const float length = Vector2::Dot(ab, ab);
                    const float t =
                        length > 0.0f
                            ? std::clamp(Vector2::Dot(at - seen[s - 1], ab) / length, 0.0f, 1.0f)
                            : 0.0f;
                    const float d = Vector2::Distance(at, seen[s - 1] + ab * t);
                    if (d < nearest) {
                        nearest = d;
                        depth = closed[s - 1].z + (closed[s].z - closed[s - 1].z) * t;
                    }
                }
                if (nearest > reach) {
                    continue;
                }
                const Vector3 onLattice(at.x, at.y, placing.plane);
                const float plane = placing.plane - eye.z;
                // The reverse of onPlane: with the eye at z -10, the plane at 0 and a depth of 10,
                // x 1 on the lattice becomes x 2 in space. The place is still seen exactly at its
                // lattice point, which is what keeps places at different depths from covering each
                // other.
                const Vector3 place =
                    plane != 0.0f ? eye + (onLattice - eye) * ((depth - eye.z) / plane) : onLattice;
                if (circuit.holds(place) && isClear(at)) {
                    candidates[k].push_back({{i, j}, at, place});
                }
            }
        }
    }
    // The circuits with the least room choose first.
    std::vector<std::size_t> order(circuits.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        order[k] = k;
    }
    // Room is counted before any cell is taken, and circuits with equal room keep their given
    // order, so the same layout gives the same places.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return candidates[a].size() < candidates[b].size();
    });
    std::set<std::pair<long, long>> taken;
    for (const std::size_t k : order) {
        const auto& circuit = circuits[k];
        if (!circuit.holds) {
            continue;
        }
        std::vector<Candidate> free;
        for (const Candidate& candidate : candidates[k]) {
            if (taken.count(candidate.cell) == 0) {
                free.push_back(candidate);
            }
        }
        // A shortage is only reported: the circuit goes on with fewer places than `count`.
        if (free.size() < placing.count) {
            Log::Error("Organ graph: room for ", free.size(), " of ", placing.count,
                       " particles in ", circuit.name);
        }
        if (free.empty()) {
            continue;
        }
        // From the middle outwards, each next place as far as can be from those taken: a few
        // particles in an organ spread over the whole of it.
        Vector2 middle;
        for (const Candidate& candidate : free) {
            middle += candidate.seen / static_cast<float>(free.size());
        }
        std::size_t best = 0;
        for (std::size_t c = 1; c < free.size(); ++c) {
            if (Vector2::Distance(free[c].seen, middle) <
                Vector2::Distance(free[best].seen, middle)) {
                best = c;
            }
        }
        // Each candidate's distance to the nearest place taken.
        std::vector<float> away(free.size(), 1e9f);
        // A chosen place gets distance 0 to itself, so the largest distance always falls on one
        // still free. For candidates at 0, 1, 2, 3 and 4 in a row, the order is 2, 0, 4, 1, 3, the
        // first of equals winning. Early places are thus the most widely spread.
        for (std::size_t n = 0; n < placing.count && n < free.size(); ++n) {
            places[k].push_back(free[best].at);
            taken.insert(free[best].cell);
            for (std::size_t c = 0; c < free.size(); ++c) {
                away[c] = std::min(away[c], Vector2::Distance(free[c].seen, free[best].seen));
            }
            best =
                static_cast<std::size_t>(std::max_element(away.begin(), away.end()) - away.begin());
        }
    }
    return places;
}

// The returned graph holds plain pointers to components of the scene's objects, so it is only good
// for as long as those objects exist.
OrganGraph BuildOrganGraph(Scene& scene, Transform& parent, const OrganGraphLayout& layout) {
    OrganGraph graph;
    SceneObject& root = scene.CreateObject("Paths", &parent);
    std::map<std::string, std::size_t> byName;
    for (std::size_t k = 0; k < layout.circuits.size(); ++k) {
        const auto& circuit = layout.circuits[k];
        OrganPath& path =
            AddPath(scene, root.GetTransform(), circuit.name, circuit.organ, true, circuit.points);
        auto& organ = path.Object().AddComponent<Organ>();
        organ.organ = circuit.organ;
        organ.paths.push_back(Ref<OrganPath>(path));
        // mainPaths, organs and layout.circuits share one index, which the code below relies on.
        // If two circuits have the same name, routes and entries find the later one.
        byName[circuit.name] = graph.mainPaths.size();
        graph.mainPaths.push_back(&path);
        graph.organs.push_back(&organ);
    }
    const auto find = [&](const std::string& name) -> std::size_t {
        const auto found = byName.find(name);
        if (found == byName.end()) {
            Log::Error("Organ graph: no circuit named '", name, "'");
            // The size of mainPaths stands for "not found"; each caller must test for it before
            // indexing.
            return graph.mainPaths.size();
        }
        return found->second;
    };

    // Every route into an organ is as long as the longest way to that organ's edge allows: that
    // way then ends before LookShare of the route, with a margin.
    constexpr float OutsideMargin = 0.92f;
    struct Planned {
        std::size_t from, to;
        const OrganGraphLayout::Route* route;
    };
    // Routes are planned before any is built, because the common length depends on the longest of
    // them. It is kept by organ type, so circuits of the same organ share it. If the longest way
    // outside is 1, the length is 1 / (0.646 * 0.92), about 1.68, and that way ends at 0.594 of
    // the route, before LookShare.
    std::vector<Planned> planned;
    std::vector<Vector3> keepClear;
    std::array<float, 9> lengthInto{};
    for (const auto& route : layout.routes) {
        const std::size_t from = find(route.from);
        const std::size_t to = find(route.to);
        if (from == graph.mainPaths.size() || to == graph.mainPaths.size()) {
            continue;
        }
        planned.push_back({from, to, &route});
        float& into = lengthInto[static_cast<std::size_t>(layout.circuits[to].organ)];
        into = std::max(into, PolylineLength(route.points) / (LookShare * OutsideMargin));
    }
    for (const Planned& p : planned) {
        OrganPath& target = *graph.mainPaths[p.to];
        const OrganGraphLayout::Circuit& circuit = layout.circuits[p.to];
        std::vector<Vector3> points = layout.routeSpacing > 0.0f
                                          ? Densified(p.route->points, layout.routeSpacing)
                                          : p.route->points;
        // Densifying keeps the corners and so the length, and what is left of the common length is
        // spent going round the door, or the circuit when there is no door. Each route needs at
        // least one point for this.
        const float outside = PolylineLength(points);
        const float into = lengthInto[static_cast<std::size_t>(circuit.organ)];
        const auto arrival = AlongCircuitTo(
            points.back(), circuit.door.empty() ? circuit.points : circuit.door, into - outside);
        points.insert(points.end(), arrival.begin() + 1, arrival.end());
        // Inside the organ it leads into, from a little before it comes in.
        if (circuit.holds) {
            // Takes up to three points before the first one inside, or the last three when none
            // is. The clear test looks at single points, so they are set close together to leave
            // no gap a place could slip through.
            const auto in = std::find_if(points.begin(), points.end(), circuit.holds);
            const auto from = points.begin() + std::max<std::ptrdiff_t>(0, in - points.begin() - 3);
            const auto dense = Densified({from, points.end()}, 0.02f);
            keepClear.insert(keepClear.end(), dense.begin(), dense.end());
        }
        OrganPath& leg = AddPath(scene, root.GetTransform(), p.route->from + "To" + p.route->to,
                                 target.organ, false, points);
        // Links circuit to leg to circuit. The leg is listed among the paths of the organ it
        // leaves, although it is tagged with the organ it enters.
        graph.mainPaths[p.from]->connectedPath.push_back(Ref<OrganPath>(leg));
        graph.organs[p.from]->paths.push_back(Ref<OrganPath>(leg));
        leg.connectedPath.push_back(Ref<OrganPath>(target));
        graph.routeLength[static_cast<std::size_t>(circuit.organ)] = leg.path->TotalLength();
    }
    // Must follow the loop above, since a place is only free once every route's stretch inside an
    // organ is known.
    const auto places = PlacesFor(layout.circuits, layout.placing, keepClear);
    for (std::size_t k = 0; k < places.size(); ++k) {
        graph.mainPaths[k]->places = places[k];
    }

    for (std::size_t form = 0; form < layout.entries.size(); ++form) {
        const auto& entry = layout.entries[form];
        const std::size_t to = find(entry.to);
        if (to == graph.mainPaths.size()) {
            continue;
        }
        const std::string name = std::string(EnumName(static_cast<GalenicForm>(form)));
        std::vector<Vector3> way = entry.way;
        // The circuit's first point is added here, so an entry's `way` should stop short of it.
        way.push_back(layout.circuits[to].points.front());
        OrganPath& start = AddPath(scene, root.GetTransform(), "Start" + name,
                                   graph.mainPaths[to]->organ, false, way);
        start.connectedPath.push_back(Ref<OrganPath>(*graph.mainPaths[to]));
        const auto& circuit = layout.circuits[to];
        // Lane 0 is the main circuit itself. The others start evenly further round: with 12 points
        // and 6 lanes, lane 1 starts at point 2 and lane 2 at point 4.
        for (int lane = 1; lane < entry.lanes; ++lane) {
            std::vector<Vector3> points = circuit.points;
            std::rotate(points.begin(),
                        points.begin() + static_cast<std::ptrdiff_t>(
                                             points.size() * static_cast<std::size_t>(lane) /
                                             static_cast<std::size_t>(entry.lanes)),
                        points.end());
            OrganPath& copy =
                AddPath(scene, root.GetTransform(), circuit.name + "Lane" + std::to_string(lane),
                        circuit.organ, true, points);
            // Copied once routes and places are final, so particles in a lane leave by the same
            // legs and have the same resting places. Lanes are reached only from the start path;
            // they are not added to mainPaths or to the organ's paths.
            copy.connectedPath = graph.mainPaths[to]->connectedPath;
            copy.places = graph.mainPaths[to]->places;
            start.connectedPath.push_back(Ref<OrganPath>(copy));
        }
        graph.startPaths[form] = &start;
        // The travel's length L: the way and the stay take wayShare of it, the stay stayShare.
        const float share = entry.wayShare - (entry.stay.empty() ? 0.0f : entry.stayShare);
        const float roundLength = PolylineLength(entry.round);
        // With wayShare 0.9, stayShare 0.82 and a way 2 long, the bare way takes 0.08 of the
        // travel, which is then 25: 20.5 go to the stay and 2.5 to the rounds at the end.
        const float travel = share > 0.0f ? PolylineLength(way) / share : 0.0f;
        const auto repeat = [](std::vector<Vector3>& into, std::size_t at,
                               const std::vector<Vector3>& round, float length) {
            // The closing edge is added, as the copies follow one another without a break. Rounds
            // are whole and rounded up, so a length of 2.5 with a round of 1 gives 3 rounds: the
            // stretch may come out longer than asked, not shorter.
            const float one = PolylineLength(round) +
                              (round.empty() ? 0.0f : Vector3::Distance(round.back(), round[0]));
            const int times = one > 0.0f ? static_cast<int>(std::ceil(length / one)) : 0;
            for (int i = 0; i < times; ++i) {
                into.insert(into.begin() + static_cast<std::ptrdiff_t>(at), round.begin(),
                            round.end());
                at += round.size();
            }
        };
        std::vector<Vector3> formWay = way;
        if (roundLength > 0.0f && travel > 0.0f) {
            repeat(formWay, formWay.size(), entry.round, travel * (1.0f - entry.wayShare));
        }
        // stayAfter counts from 0 along the way, and the rounds go in right behind that point. An
        // index past the way's end leaves the stay out.
        if (!entry.stay.empty() && travel > 0.0f && entry.stayAfter < way.size()) {
            repeat(formWay, entry.stayAfter + 1, entry.stay, travel * entry.stayShare);
        }
        way = std::move(formWay);
        // The form's path is a bare waypoint path without an OrganPath, and no particle path links
        // to it. The start path built above keeps the way without any rounds.
        graph.formPaths[form] =
            &AddWaypoints(scene, root.GetTransform(), "Form" + name, way, false);
    }
    return graph;
}
