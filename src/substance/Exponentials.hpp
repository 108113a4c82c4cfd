#pragma once

#include "substance/GalenicScenario.hpp"

#include <cmath>

namespace Quillon::Substance {

// e^x in single precision, rounded to the nearest float. The single-precision library exp misses
// the nearest float by one unit at some arguments the runs use, and 1 - e^x magnifies such a
// miss several times; the double exp rounded once to float gives the nearest float at all of
// them (tested against a reference of higher precision).
inline float Exp(float x) {
    return static_cast<float>(std::exp(static_cast<double>(x)));
}

// First-order kinetics in percent, single precision, 0 for x <= 0. The rate -ln2 / half-life
// is computed first, then multiplied by x.

// Rises from 0 towards 100: (1 - exp(rate x)) x 100.
inline float RisingPercent(float x, float halfLife) {
    return x > 0.0f ? (1.0f - Exp((-GalenicScenario::Ln2 / halfLife) * x)) * 100.0f : 0.0f;
}

// Falls from 100 towards 0: 100 x exp(rate x).
inline float FallingPercent(float x, float halfLife) {
    return x > 0.0f ? 100.0f * Exp((-GalenicScenario::Ln2 / halfLife) * x) : 0.0f;
}

} // namespace Quillon::Substance
