#pragma once

#include "substance/Types.hpp"

#include <vector>

namespace Quillon::Substance {

// One stop of a particle's itinerary: the simulated minute (always a whole number) and the
// organ the particle goes to.
struct LifeStep {
    float timeCode = 0.0f;
    OrganType organ = OrganType::None;

    friend bool operator==(const LifeStep&, const LifeStep&) = default;
};

// Anything that follows a precomputed itinerary. The particle agent derives from it, so the
// scenarios move particles without knowing the engine that draws them.
class Itinerary {
public:
    virtual ~Itinerary() = default;

    std::vector<LifeStep> lifeSteps;
};

// An ordered list of particles; organ lists are first in, first out.
using ParticleList = std::vector<Itinerary*>;

} // namespace Quillon::Substance
