/*
 * Runs interpolations as routines on a bare driver object and records each value or pose they hand
 * out, along with how often the end callback ran. The host's steps set the frame times, so the
 * expected series can be worked out by hand. The remaining tests call plain functions without a
 * scene: MultiLerp, which finds a point on a path by its share of the total length, and
 * ToLocalTime, which maps a time to the progress within one step.
 */
#include "widgets/utils/Easing.hpp"
#include "widgets/utils/Interpolation.hpp"

#include "platform/core/Core.hpp"
#include "platform/core/TestHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Quillon::Utils;
using platform::Vector3;

namespace {
// An empty component that exists only to run the routines.
struct Driver : platform::Cloneable<Driver> {};

struct Recorded : INormalizedAnimation {
    std::vector<float> poses;
    void SetNormalizedTime(float time) override { poses.push_back(time); }
};

struct InterpolationTest : ::testing::Test {
    platform::TestHost host;
    Driver* driver = nullptr;
    std::vector<float> values;
    int ends = 0;

    void SetUp() override {
        host.Load(
            [](platform::Scene& scene) { scene.CreateObject("Driver").AddComponent<Driver>(); });
        driver = host.FindComponent<Driver>("Driver");
    }
    std::function<void(float)> Step() {
        return [this](float v) { values.push_back(v); };
    }
    std::function<void()> End() {
        return [this] { ++ends; };
    }
};
} // namespace

TEST_F(InterpolationTest, StepsEveryFrameAndEndsExactlyOnTo) {
    driver->StartRoutine(Interpolation::Coroutine(1.0f, 2.0f, 4.0f, Step(), End()));
    EXPECT_EQ(values, std::vector<float>{2.0f}) << "the first step runs inside the start";
    // From 2 to 4 in one second, a frame of 0.25 adds 0.5, so four frames reach 4. The fifth adds
    // no value and no second end, because the routine is over.
    host.Step(0.25f, 5);
    EXPECT_EQ(values, (std::vector<float>{2.0f, 2.5f, 3.0f, 3.5f, 4.0f}));
    EXPECT_EQ(ends, 1);
}

TEST_F(InterpolationTest, NoDurationStepsOnceWithToAndEndsInsideTheStartingCall) {
    struct Case {
        const char* what;
        std::function<platform::Routine()> make;
        std::vector<float> expected;
    };
    const std::vector<Case> cases = {
        {"from/to, zero",
         [this] { return Interpolation::Coroutine(0.0f, 3.0f, 7.0f, Step(), End()); },
         {7.0f}},
        {"from/to, negative",
         [this] { return Interpolation::Coroutine(-1.0f, 3.0f, 7.0f, Step(), End()); },
         {7.0f}},
        {"0 to 1, handed over",
         [this] { return Interpolation::Coroutine(0.0f, Step(), End()); },
         {1.0f}},
    };
    for (const Case& c : cases) {
        values.clear();
        ends = 0;
        const platform::RoutineHandle handle = driver->StartRoutine(c.make());
        EXPECT_EQ(values, c.expected) << c.what;
        EXPECT_EQ(ends, 1) << c.what;
        // The whole run takes place inside StartRoutine, so the caller receives a handle that has
        // already finished.
        EXPECT_FALSE(handle.IsRunning()) << c.what;
    }
}

TEST_F(InterpolationTest, EasingShapesTheProgressNotTheEnd) {
    driver->StartRoutine(
        Interpolation::Coroutine(1.0f, Step(), End(), [](float t) { return t * t; }));
    host.Step(0.5f, 2);
    // Half way, t * t gives 0.25; the last value is 1.
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.25f, 1.0f}));
    values.clear();
    // An easing that overshoots is clamped by the interpolation.
    driver->StartRoutine(Interpolation::Coroutine(1.0f, 0.0f, 10.0f, Step(), End(),
                                                  [](float t) { return t * 3.0f; }));
    host.Step(0.5f, 2);
    // At 0.5 the easing returns 1.5. Clamped to 1 it gives 10, where an unclamped one would give
    // 15.
    EXPECT_EQ(values, (std::vector<float>{0.0f, 10.0f, 10.0f}));
}

TEST_F(InterpolationTest, BackwardWithEaseOutExpoStartsAtOneAndEndsExactlyAtZero) {
    auto animation = std::make_shared<Recorded>();
    driver->StartRoutine(
        Interpolation::Coroutine(1.0f, animation, true, End(), Easing::EaseOutExpo));
    host.Step(0.5f, 2);
    ASSERT_EQ(animation->poses.size(), 3u);
    EXPECT_EQ(animation->poses.front(), 1.0f);
    // Backward hands out one minus the eased progress: half way that is 1 - 0.96875 = 0.03125. The
    // first and last poses are compared exactly, without a tolerance.
    EXPECT_FLOAT_EQ(animation->poses[1], 1.0f - Easing::EaseOutExpo(0.5f));
    EXPECT_EQ(animation->poses.back(), 0.0f);
    EXPECT_EQ(ends, 1);
}

// Both routines run on one driver in the same frames. The forward one has no end callback, so the
// single end belongs to the ranged one, which passes 0.5 half way from 0.8 to 0.2.
TEST_F(InterpolationTest, ForwardAnimationAndFromToAnimation) {
    auto forward = std::make_shared<Recorded>();
    driver->StartRoutine(Interpolation::Coroutine(1.0f, forward, false));
    auto ranged = std::make_shared<Recorded>();
    driver->StartRoutine(Interpolation::Coroutine(1.0f, 0.8f, 0.2f, ranged, End()));
    host.Step(0.5f, 2);
    EXPECT_EQ(forward->poses, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    ASSERT_EQ(ranged->poses.size(), 3u);
    EXPECT_FLOAT_EQ(ranged->poses[1], 0.5f);
    EXPECT_EQ(ranged->poses.back(), 0.2f);
    EXPECT_EQ(ends, 1);
}

TEST_F(InterpolationTest, AStoppedInterpolationNeverCallsEnd) {
    auto animation = std::make_shared<Recorded>();
    driver->StartRoutine(
        Interpolation::Coroutine(1.0f, animation, true, End(), Easing::EaseOutExpo));
    host.Step(0.25f);
    driver->StopAllRoutines();
    host.Step(0.25f, 8);
    // One pose comes from the start and one from the first frame; the eight frames after the stop
    // add none.
    EXPECT_EQ(animation->poses.size(), 2u);
    EXPECT_EQ(ends, 0);
}

TEST_F(InterpolationTest, ProgressFollowsTheScaledClock) {
    platform::Time::SetTimeScale(0.5f);
    driver->StartRoutine(Interpolation::Coroutine(1.0f, Step(), End()));
    // At half speed a frame of 0.5 counts as 0.25, so one second of progress takes four frames.
    host.Step(0.5f, 4);
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST(MultiLerp, WalksThePathByLength) {
    const std::vector<Vector3> path = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    struct Case {
        float time;
        Vector3 expected;
    };
    // The path is 3 long, so 0.5 lies at length 1.5, inside the second segment, and 1/3 falls on
    // the middle point. Times below 0 or above 1 give the end points.
    const std::vector<Case> cases = {
        {0.5f, {1.5f, 0, 0}}, {1.0f / 3.0f, {1, 0, 0}}, {-2.0f, {0, 0, 0}},
        {7.0f, {3, 0, 0}},    {0.0f, {0, 0, 0}},        {1.0f, {3, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Interpolation::MultiLerp(path, c.time), c.expected) << "time " << c.time;
    }
}

// The segments measure 2, 0 and 2. Time 0.5 lands at length 2, right on the doubled point, and
// 0.75 at length 3, half way up the last segment. The empty one has no length to divide by.
TEST(MultiLerp, ZeroLengthSegmentsAreNeverChosen) {
    const std::vector<Vector3> path = {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    EXPECT_EQ(Interpolation::MultiLerp(path, 0.5f), Vector3(2, 0, 0));
    EXPECT_EQ(Interpolation::MultiLerp(path, 0.75f), Vector3(2, 1, 0));
}

TEST(MultiLerp, DegeneratePathsGiveTheFirstPoint) {
    // An empty path has no first point, so the zero vector takes its place.
    EXPECT_EQ(Interpolation::MultiLerp({}, 0.5f), Vector3::Zero());
    EXPECT_EQ(Interpolation::MultiLerp({{4, 5, 6}}, 0.5f), Vector3(4, 5, 6));
    EXPECT_EQ(Interpolation::MultiLerp({{1, 1, 1}, {1, 1, 1}}, 0.5f), Vector3(1, 1, 1));
}

TEST(ToLocalTime, ClampsTheLocalProgress) {
    // The arguments are time, start and duration: (5 - 4) / 2 = 0.5. Time 9 would give 2.5 and
    // time 3 would give -0.5, and both are clamped.
    EXPECT_EQ(Interpolation::ToLocalTime(5, 4, 2), 0.5f);
    EXPECT_EQ(Interpolation::ToLocalTime(9, 4, 2), 1.0f);
    EXPECT_EQ(Interpolation::ToLocalTime(3, 4, 2), 0.0f);
    // A step of no duration is a jump, never a NaN.
    EXPECT_EQ(Interpolation::ToLocalTime(4, 4, 0), 1.0f);
    EXPECT_EQ(Interpolation::ToLocalTime(3, 4, 0), 0.0f);
    // A negative duration divides as written and is clamped.
    EXPECT_EQ(Interpolation::ToLocalTime(5, 4, -2), 0.0f);
    EXPECT_EQ(Interpolation::ToLocalTime(2, 4, -2), 1.0f);
}
