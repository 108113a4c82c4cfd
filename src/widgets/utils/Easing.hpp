#pragma once

namespace Quillon::Utils {

// Easing curves for the timed interpolations; not clamped outside [0, 1].
class Easing {
public:
    // The bounce ease-out (n = 7.5625, d = 2.75).
    static float EaseOutBounce(float x);
    // 1 - 2^(-10 x), and exactly 1 at x = 1.
    static float EaseOutExpo(float x);
};

} // namespace Quillon::Utils
