/*
 * Draws random numbers from one Mersenne Twister built on first use, so float and integer draws
 * advance the same sequence and reseeding restarts it for all callers.
 */
#include "platform/core/Random.hpp"

#include <limits>
#include <random>

namespace platform {
namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{5489u};
    return generator;
}
} // namespace

void Random::SetSeed(std::uint32_t seed) {
    Generator().seed(seed);
}

float Random::Value() {
    // Dividing by the largest draw, not by its count, includes both ends.
    constexpr double largest = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    return static_cast<float>(static_cast<double>(Generator()()) / largest);
}

float Random::Range(float min, float max) {
    const double t = static_cast<double>(Value());
    return static_cast<float>(static_cast<double>(min) +
                              (static_cast<double>(max) - static_cast<double>(min)) * t);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The distribution includes both of its ends, so max - 1 is what excludes max: Range(0, 3)
    // gives 0, 1 or 2.
    std::uniform_int_distribution<long long> pick(min, static_cast<long long>(max) - 1);
    return static_cast<int>(pick(Generator()));
}

} // namespace platform
