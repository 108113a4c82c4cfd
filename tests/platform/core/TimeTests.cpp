/*
 * Checks that Time counts frames, applies the scale to one of its two clocks and starts afresh
 * with a new host.
 */
#include "platform/core/TestHost.hpp"
#include "platform/core/Time.hpp"

#include <gtest/gtest.h>

using namespace platform;

TEST(Time, FramesAdvanceBothClocksAndTheCount) {
    TestHost host;
    EXPECT_EQ(Time::FrameCount(), 0);
    host.Step(0.5f);
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f);
    EXPECT_DOUBLE_EQ(Time::Now(), 0.5);
    Time::SetTimeScale(2.0f);
    host.Step(0.25f, 2);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    // Scaled: 0.5 + 2 * (0.25 * 2) = 1.5. Unscaled: 0.5 + 2 * 0.25 = 1.0.
    EXPECT_DOUBLE_EQ(Time::Now(), 1.5);
    EXPECT_DOUBLE_EQ(Time::UnscaledNow(), 1.0);
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    host.Step(-1.0f);
    EXPECT_EQ(Time::UnscaledDeltaTime(), 0.0f);
}

TEST(Time, ANewHostStartsTheClockAgain) {
    {
        TestHost first;
        first.Step(1.0f, 3);
    }
    // The clock is static, so creating a host has to reset it.
    TestHost second;
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::Now(), 0.0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}
