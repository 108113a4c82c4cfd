#pragma once

#include <cstdint>

namespace platform {

// The global random generator. Single-threaded like the rest of the frame loop.
class Random {
public:
    static void SetSeed(std::uint32_t seed);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // An integer in [min, max): the upper end is excluded; min when max <= min.
    static int Range(int min, int max);
    // A float in [0, 1], both ends included.
    static float Value();
};

} // namespace platform
