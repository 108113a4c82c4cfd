#pragma once

#include "substance/GalenicScenario.hpp"

namespace Quillon::Substance {

// Moves `count` particles one at a time from `from` to `to`; a unit that finds `from` empty
// moves nothing, and writes `emptyMessage` to `log` when both are given.
inline void MoveEach(int count, ParticleList& from, ParticleList& to, OrganType organ, int time,
                     const InfoLog& log = {}, const char* emptyMessage = nullptr) {
    for (int i = 0; i < count; ++i) {
        if (!from.empty()) {
            GalenicScenario::AddLifeStep(from, to, 1, organ, time);
        } else if (log && emptyMessage != nullptr) {
            log(emptyMessage);
        }
    }
}

} // namespace Quillon::Substance
