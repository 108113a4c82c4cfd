/*
 * Computes stateless ease-out curves from closed formulas.
 */
#include "widgets/utils/Easing.hpp"

#include <cmath>

namespace Quillon::Utils {

float Easing::EaseOutBounce(float x) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (x < 1.0f / d) {
        return n * x * x;
    }
    if (x < 2.0f / d) {
        // Shifts the same parabola to this arc's centre: at x = 1.5 / 2.75 the square is 0 and the
        // result is 0.75, the arc's lowest point.
        x -= 1.5f / d;
        return n * x * x + 0.75f;
    }
    // This one bound is compared in double precision.
    if (static_cast<double>(x) < 2.5 / 2.75) {
        x -= 2.25f / d;
        return n * x * x + 0.9375f;
    }
    x -= 2.625f / d;
    return n * x * x + 0.984375f;
}

float Easing::EaseOutExpo(float x) {
    // The formula alone would end at 1 - 2^-10, about 0.999.
    return x == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * x);
}

} // namespace Quillon::Utils
