// The graph of paths particles travel on, in one view: a circuit inside each organ a life step
// can name, a start path per galenic form leading to the organ of the first life step, and from
// every organ's circuit a connecting path to each other organ, tagged with the organ it leads
// into and linked to that organ's circuit.
#pragma once

#include "platform/core/Vector3.hpp"
#include "substance/Types.hpp"

#include <array>
#include <vector>

namespace platform {
class Scene;
class Transform;
} // namespace platform

namespace Assets::Sandbox {
class OrganPath;
}
class Organ;

struct OrganGraphLayout {
    struct Place {
        Quillon::Substance::OrganType organ;
        platform::Vector3 centre;
        // Half the circuit's width and height around the centre.
        platform::Vector3 radii;
    };
    std::vector<Place> organs;
    // Where each form enters, in GalenicForm order.
    std::array<platform::Vector3, 4> entries;
};

struct OrganGraph {
    // In GalenicForm order.
    std::array<Assets::Sandbox::OrganPath*, 4> startPaths{};
    std::vector<Assets::Sandbox::OrganPath*> mainPaths;
    std::vector<Organ*> organs;
};

// The organ a form's particles reach first.
Quillon::Substance::OrganType FirstOrgan(Quillon::Substance::GalenicForm form);

OrganGraph BuildOrganGraph(platform::Scene& scene, platform::Transform& parent,
                           const OrganGraphLayout& layout);
