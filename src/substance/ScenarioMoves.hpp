#pragma once

#include "substance/GalenicScenario.hpp"

namespace Quillon::Substance {

// Moves `count` particles one at a time from `from` to `to`; a unit that finds `from` empty
// moves nothing.
inline void MoveEach(int count, ParticleList& from, ParticleList& to, OrganType organ, int time) {
    for (int i = 0; i < count; ++i) {
        if (!from.empty()) {
            GalenicScenario::AddLifeStep(from, to, 1, organ, time);
        }
    }
}

} // namespace Quillon::Substance
