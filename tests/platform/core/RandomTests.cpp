/*
 * Checks that a seed fixes the stream of numbers and that ranges keep to their ends; each test
 * sets its own seed, because the generator is shared static state.
 */
#include "platform/core/Random.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace platform;

TEST(Random, SameSeedSameStream) {
    Random::SetSeed(7);
    std::vector<float> first;
    for (int i = 0; i < 10; ++i) {
        first.push_back(Random::Range(-3.0f, 3.0f));
    }
    Random::SetSeed(7);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Random::Range(-3.0f, 3.0f), first[static_cast<std::size_t>(i)]);
    }
}

// A thousand draws are plenty for 2, 3 and 4 all to turn up, while 5 must not. An empty or
// reversed range gives its first argument.
TEST(Random, IntegerRangeExcludesItsUpperEnd) {
    Random::SetSeed(1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        seen.insert(Random::Range(2, 5));
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
}

// Unlike the integer form, a float range may return its upper end.
TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random::SetSeed(2);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Range(0.5f, 0.75f);
        EXPECT_GE(v, 0.5f);
        EXPECT_LE(v, 0.75f);
        const float u = Random::Value();
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}
