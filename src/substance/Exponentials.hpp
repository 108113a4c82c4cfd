#pragma once

#include "substance/GalenicScenario.hpp"

#include <cmath>

namespace Quillon::Substance {

// First-order kinetics in percent, single precision, 0 for x <= 0. The rate -ln2 / half-life
// is computed first, then multiplied by x.

// Rises from 0 towards 100: (1 - exp(rate x)) x 100.
inline float RisingPercent(float x, float halfLife) {
    return x > 0.0f ? (1.0f - std::exp((-GalenicScenario::Ln2 / halfLife) * x)) * 100.0f : 0.0f;
}

// Falls from 100 towards 0: 100 x exp(rate x).
inline float FallingPercent(float x, float halfLife) {
    return x > 0.0f ? 100.0f * std::exp((-GalenicScenario::Ln2 / halfLife) * x) : 0.0f;
}

} // namespace Quillon::Substance
