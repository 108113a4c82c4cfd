// The graph of paths particles travel on, in one view, drawn from the way a dose goes: a circuit
// inside each organ a life step can name (an organ may have several, such as the rectum and the
// colon), routes from circuit to circuit along the anatomy's ducts and vessels, and per galenic
// form a start path into the organ of the first life step together with the way the dosage form
// itself travels there and then within that organ.
//
// A route is cut into legs no longer than the layout's maxLeg, each a connecting path tagged with
// the organ the route leads into: a particle measures its state-change distance from the start
// of the leg it is on, so legs shorter than a state's distance never change its look on the way.
#pragma once

#include "platform/core/Vector3.hpp"
#include "substance/Types.hpp"

#include <array>
#include <string>
#include <vector>

namespace platform {
class Scene;
class Transform;
class WaypointPath;
} // namespace platform

namespace Assets::Sandbox {
class OrganPath;
}
class Organ;

struct OrganGraphLayout {
    // A main-organ path, a closed circuit. Points are in the parent's frame.
    struct Circuit {
        std::string name;
        Quillon::Substance::OrganType organ;
        std::vector<platform::Vector3> points;
    };
    // From one circuit (by name) into another, along points; the route ends on the first point of
    // the circuit it leads into.
    struct Route {
        std::string from;
        std::string to;
        std::vector<platform::Vector3> points;
    };
    // Where a galenic form comes in: the dosage form travels `way` into the circuit `to`, then
    // goes round `round` within the organ while its drug is released, as many times as keep the
    // way in within `wayShare` of its whole travel.
    struct Entry {
        std::string to;
        std::vector<platform::Vector3> way;
        std::vector<platform::Vector3> round;
        float wayShare = 1.0f;
    };
    std::vector<Circuit> circuits;
    std::vector<Route> routes;
    // In GalenicForm order.
    std::array<Entry, 4> entries;
    // In the parent's frame.
    float maxLeg = 1.0f;
};

struct OrganGraph {
    // In GalenicForm order.
    std::array<Assets::Sandbox::OrganPath*, 4> startPaths{};
    // The dosage form's way in and stay, in GalenicForm order.
    std::array<platform::WaypointPath*, 4> formPaths{};
    std::vector<Assets::Sandbox::OrganPath*> mainPaths;
    std::vector<Organ*> organs;
};

// The share of its travel a dosage form takes to get into its organ: the first particles of a
// tablet or a suppository are released in the first minute, and the form shows for ten.
inline constexpr float FormWayShare = 1.0f / 12.0f;
// An injection's drug is released in the first minute, when its dose arrives.
inline constexpr float InjectionWayShare = 0.5f;

// The organ a form's particles reach first.
Quillon::Substance::OrganType FirstOrgan(Quillon::Substance::GalenicForm form);

// A route's points cut into pieces of equal length, as few as keep each within maxLeg; each piece
// starts where the one before ends.
std::vector<std::vector<platform::Vector3>>
SplitIntoLegs(const std::vector<platform::Vector3>& points, float maxLeg);

// A closed curve of `lobes` petals around centre, reaching out to radii: it passes through the
// middle and the rim of an organ, so that the particles circling it spread over the whole organ.
std::vector<platform::Vector3> Flower(platform::Vector3 centre, platform::Vector3 radii, int lobes,
                                      float turnDegrees = 0.0f);

// Four points round centre, which a smoothed path turns into an oval.
std::vector<platform::Vector3> Round(platform::Vector3 centre, platform::Vector3 radii);

// An unknown circuit name in a route or an entry is reported and the route left out.
OrganGraph BuildOrganGraph(platform::Scene& scene, platform::Transform& parent,
                           const OrganGraphLayout& layout);
