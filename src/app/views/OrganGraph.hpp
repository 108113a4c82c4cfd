// The graph of paths particles travel on, in one view, drawn from the way a dose goes: a circuit
// inside each organ a life step can name (an organ may have several, such as the rectum and the
// colon), routes from circuit to circuit along the anatomy's ducts and vessels, and per galenic
// form a start path into the organ of the first life step together with the way the dosage form
// itself travels there and then within that organ.
//
// Each route is one connecting path, tagged with the organ it leads into: a particle leaves an
// organ eight simulated minutes before its next step is due and takes one pass time over a
// connecting path, so a route cut into several would bring it late. The route ends in the organ
// it leads into, going along that organ's circuit up to the circuit's start, so that every route
// into one organ has the same length and a particle takes the organ's look at the same share of
// any of them (LookShare), once inside the organ.
#pragma once

#include "platform/core/Vector2.hpp"
#include "platform/core/Vector3.hpp"
#include "substance/Types.hpp"

#include <array>
#include <functional>
#include <string>
#include <utility>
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
        // Where a particle may rest in the organ (see Placing); none: nowhere.
        std::function<bool(platform::Vector3)> holds;
        // How far from the circuit's line, across the view, its particles' places may lie.
        float placeReach = 0.1f;
        // Where the routes into it come in, a small closed round: they end going round it
        // rather than the circuit, and no particle rests where they run inside the organ.
        std::vector<platform::Vector3> door;
    };
    // Each particle's place in every organ, by its number: the points of one lattice across the
    // view, seen from `eye` on the plane z = `plane`, each taken by one circuit only, so that no
    // two resting particles cover each other, whatever organs they are in. A place lies at the
    // depth of the circuit where it is, on the line of sight of its lattice point. The lattice's
    // steps leave room for the discs and for the wobble, which is up and down and in depth.
    struct Placing {
        platform::Vector2 spacing;
        platform::Vector3 eye;
        float plane = 0.0f;
        std::size_t count = 50;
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
        Entry() = default;
        Entry(std::string to_, std::vector<platform::Vector3> way_,
              std::vector<platform::Vector3> round_, float wayShare_)
            : to(std::move(to_)), way(std::move(way_)), round(std::move(round_)),
              wayShare(wayShare_) {}
        std::string to;
        std::vector<platform::Vector3> way;
        std::vector<platform::Vector3> round;
        float wayShare = 1.0f;
        // An organ the form goes round on its way, closed, for `stayShare` of its whole travel
        // (within wayShare): after the way's point `stayAfter`, the round `stay`.
        std::vector<platform::Vector3> stay;
        std::size_t stayAfter = 0;
        float stayShare = 0.0f;
        // Copies of the circuit `to`, each starting further round it, that the particles coming
        // in share out among themselves at random: a whole dose coming in at once then spreads
        // round the organ from its first minute instead of going round it in a bunch.
        int lanes = 1;
    };
    std::vector<Circuit> circuits;
    std::vector<Route> routes;
    // In GalenicForm order.
    std::array<Entry, 4> entries;
    // When set, the routes' points are this close along their lines: a smoothed path through
    // them keeps to the lines where they turn, in a narrow vessel or round a disc's rim.
    float routeSpacing = 0.0f;
    // No spacing: particles go round on the circuits themselves.
    Placing placing;
};

struct OrganGraph {
    // In GalenicForm order.
    std::array<Assets::Sandbox::OrganPath*, 4> startPaths{};
    // The dosage form's way in and stay, in GalenicForm order.
    std::array<platform::WaypointPath*, 4> formPaths{};
    std::vector<Assets::Sandbox::OrganPath*> mainPaths;
    std::vector<Organ*> organs;
    // The length of every route into an organ, by OrganType, in world units; 0 where none leads.
    std::array<float, 9> routeLength{};
};

// The share of a route into an organ at which a particle takes that organ's look. A particle
// leaves for its next organ 7 minutes before the step's minute and travels a route in 5 to 16.7
// simulated minutes (the pass time it drew in the organ it leaves): at this share the look comes
// from 4 minutes before the step to 4 after, centred on it. The route's part before this share
// lies outside the organ by no more than a margin, so the look changes inside the organ.
inline constexpr float LookShare = 0.646f;

// The share of its travel a dosage form takes to get into its organ: the first particles of a
// tablet or a suppository are released in the first minute, and the form shows for ten.
inline constexpr float FormWayShare = 1.0f / 12.0f;
// A gastro-resistant capsule stays closed in the stomach for most of its travel and reaches the
// small intestine, where it opens, a few minutes before its first particle is released.
inline constexpr float CapsuleWayShare = 0.9f;
inline constexpr float CapsuleStomachShare = 0.82f;
// An injection's whole dose comes into the blood in its first minute, spread over this many
// lanes round the blood's circuit.
inline constexpr int InjectionLanes = 6;
// A suppository's first particles are released in its first minutes, in the small rectum.
inline constexpr int SuppositoryLanes = 3;
// An injection's drug is released in the first minute, when its dose arrives.
inline constexpr float InjectionWayShare = 0.5f;

// The organ a form's particles reach first.
Quillon::Substance::OrganType FirstOrgan(Quillon::Substance::GalenicForm form);

// The way from `from` to the start of a closed circuit, `length` long: into the circuit where it
// passes nearest, then along it to its start, going round it as many times, and back and forth
// just after coming in as far, as make up the length. A way that cannot be that short goes
// straight to the start.
std::vector<platform::Vector3>
AlongCircuitTo(platform::Vector3 from, const std::vector<platform::Vector3>& circuit, float length);

float PolylineLength(const std::vector<platform::Vector3>& points);

// Points every `spacing` along a polyline, its corners kept.
std::vector<platform::Vector3> Densified(const std::vector<platform::Vector3>& points,
                                         float spacing);

// A closed curve of `lobes` petals around centre, reaching out to radii: it passes through the
// middle and the rim of an organ, so that the particles circling it spread over the whole organ.
std::vector<platform::Vector3> Flower(platform::Vector3 centre, platform::Vector3 radii, int lobes,
                                      float turnDegrees = 0.0f);

// Four points round centre, which a smoothed path turns into an oval.
std::vector<platform::Vector3> Round(platform::Vector3 centre, platform::Vector3 radii);

// The lattice steps across and up that keep two resting particles' discs (of `radius` as seen)
// from covering more than half of each other, each wobbling up to `up` up and down and `across`
// from side to side, as seen.
platform::Vector2 PlaceSpacing(float radius, float up, float across);

// The places of the circuits, in their order, as Placing says: by circuit, its places, none
// where a particle at `keepClear` would cover a resting one.
std::vector<std::vector<platform::Vector3>>
PlacesFor(const std::vector<OrganGraphLayout::Circuit>& circuits,
          const OrganGraphLayout::Placing& placing,
          const std::vector<platform::Vector3>& keepClear = {});

// An unknown circuit name in a route or an entry is reported and the route left out.
OrganGraph BuildOrganGraph(platform::Scene& scene, platform::Transform& parent,
                           const OrganGraphLayout& layout);
