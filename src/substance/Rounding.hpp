#pragma once

#include <cmath>

namespace Quillon::Substance {

// Nearest integer, halves to the even neighbour (12.5 -> 12, 13.5 -> 14, -2.5 -> -2), as a
// float. Relies on the default floating-point rounding mode, which nothing here changes.
inline float RoundHalfEven(float value) {
    return std::nearbyint(value);
}

// Integer form of RoundHalfEven, for the particle counts.
inline int RoundHalfEvenToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

} // namespace Quillon::Substance
