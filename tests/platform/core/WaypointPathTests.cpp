/*
 * Checks how a WaypointPath measures a route through its child transforms and turns a distance
 * along it into a position and directions. Waypoints are taken when the scene loads and read again
 * each frame, so tests that move or remove children must step the host, while a change to the
 * path's own flags shows at once. An open path clamps distances at its ends; a closed one wraps
 * them around.
 */
#include "platform/core/TestHost.hpp"
#include "platform/core/WaypointPath.hpp"

#include "ExpectNear.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {
// Waypoints (0,0,0) -> (10,0,0) -> (10,10,0): two legs of 10, closing leg of 10 * sqrt(2).
struct WaypointPathTest : ::testing::Test {
    TestHost host;
    WaypointPath* path = nullptr;

    void SetUp() override {
        host.Load([](Scene& scene) {
            SceneObject& object = scene.CreateObject("Path");
            // The offset of 5 along Z tells world positions from local ones: each expected point
            // below has z = 5.
            object.GetTransform().SetLocalPosition({0, 0, 5});
            for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{10, 0, 0}, Vector3{10, 10, 0}}) {
                scene.CreateObject("Waypoint", &object.GetTransform())
                    .GetTransform()
                    .SetLocalPosition(p);
            }
            object.AddComponent<WaypointPath>();
        });
        path = host.FindComponent<WaypointPath>("Path");
    }
};

} // namespace

TEST_F(WaypointPathTest, DefaultsAndLength) {
    EXPECT_TRUE(path->smoothing);
    EXPECT_FALSE(path->closedCircuit);
    EXPECT_FLOAT_EQ(path->TotalLength(), 20.0f);
    EXPECT_EQ(path->FirstPoint(), Vector3(0, 0, 5)) << "waypoints are world positions";
    EXPECT_EQ(path->CumulativeDistances(), (std::vector<float>{0, 10, 20}));
    // Needs no Step: the leg from the last waypoint back to the first adds about 14.14.
    path->closedCircuit = true;
    EXPECT_NEAR(path->TotalLength(), 20.0f + 10.0f * std::sqrt(2.0f), 1e-4);
}

TEST_F(WaypointPathTest, EvaluationClampedLoopedLinearSmoothed) {
    const float total = 20.0f + 10.0f * std::sqrt(2.0f);
    // Both 20 + closing and -closing / 9, which is -sqrt(2) and wraps to the same distance, lead
    // to (1, 1).
    const float closing = 9.0f * std::sqrt(2.0f); // 9/10 of the way back to the start
    struct Case {
        const char* what;
        bool closed;
        bool smooth;
        float distance;
        Vector3 expected;
    };
    // The smoothed values at distance 5 are Catmull-Rom midpoints, (-p0 + 9 p1 + 9 p2 - p3) / 16.
    // Open, p0 repeats the first waypoint: x = (90 - 10) / 16 = 5, y = -10 / 16 = -0.625. Closed,
    // p0 is (10, 10): x = (-10 + 90 - 10) / 16 = 4.375, y = -20 / 16 = -1.25.
    const std::vector<Case> cases = {
        {"open, linear, inside the first leg", false, false, 5, {5, 0, 5}},
        {"open, linear, on a corner", false, false, 10, {10, 0, 5}},
        {"open, linear, inside the second leg", false, false, 15, {10, 5, 5}},
        {"open, beyond the length: last waypoint", false, false, 25, {10, 10, 5}},
        {"open, negative: first waypoint", false, false, -3, {0, 0, 5}},
        {"open, smoothed beyond the length", false, true, 99, {10, 10, 5}},
        {"open, smoothed, outer index clamped", false, true, 5, {5, -0.625f, 5}},
        {"open, smoothed, on a corner", false, true, 10, {10, 0, 5}},
        {"circuit at its total length: first waypoint", true, false, total, {0, 0, 5}},
        {"circuit, smoothed, at its total length", true, true, total, {0, 0, 5}},
        {"circuit wraps past the end", true, false, total + 5, {5, 0, 5}},
        {"circuit wraps a negative distance", true, false, -closing / 9.0f, {1, 1, 5}},
        {"circuit, on the closing leg", true, false, 20 + closing, {1, 1, 5}},
        // Wrapped outer indices: the waypoint before the first is the last.
        {"circuit, smoothed, first leg", true, true, 5, {4.375f, -1.25f, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        path->closedCircuit = c.closed;
        ExpectNear(path->Evaluate(c.distance, c.smooth).position, c.expected, 1e-4);
    }
}

TEST_F(WaypointPathTest, SampleDirectionsFollowThePath) {
    const PathSample sample = path->Evaluate(5, false);
    ExpectNear(sample.forward, {1, 0, 0}, 1e-4);
    ExpectNear(sample.up, {0, 1, 0}, 1e-4);
    ExpectNear(sample.right, {0, 0, -1}, 1e-4);
    // Evaluate without a second argument follows this flag.
    path->smoothing = false;
    ExpectNear(path->Evaluate(15).forward, {0, 1, 0}, 1e-4);
}

TEST_F(WaypointPathTest, WaypointsAreReadAgainEveryFrame) {
    // The second leg grows from 10 to 20, which counts once a frame has read it: 10 + 20 = 30.
    host.Find("Path")->GetTransform().GetChild(2).SetLocalPosition({10, 20, 0});
    EXPECT_FLOAT_EQ(path->TotalLength(), 20.0f);
    host.Step();
    EXPECT_FLOAT_EQ(path->TotalLength(), 30.0f);
}

TEST_F(WaypointPathTest, FewerThanTwoChildrenKeepThePreviousWaypoints) {
    Transform& transform = host.Find("Path")->GetTransform();
    host.GetScene().Destroy(transform.GetChild(2).Object());
    host.GetScene().Destroy(transform.GetChild(1).Object());
    // Two frames are needed: the children go at the end of the first, so the second is the first
    // to meet a single child.
    host.Step(1.0f / 60.0f, 2);
    EXPECT_EQ(transform.ChildCount(), 1u);
    EXPECT_FLOAT_EQ(path->TotalLength(), 20.0f);
    EXPECT_EQ(path->Waypoints().size(), 3u);
}

TEST(WaypointPath, WithoutEnoughChildrenThePathIsEmpty) {
    TestHost host;
    host.Load([](Scene& scene) {
        SceneObject& object = scene.CreateObject("Path");
        scene.CreateObject("Only", &object.GetTransform())
            .GetTransform()
            .SetLocalPosition({4, 4, 4});
        object.AddComponent<WaypointPath>();
    });
    const WaypointPath& path = *host.FindComponent<WaypointPath>("Path");
    // One child makes no leg and there are no earlier waypoints to keep, so the results are zero
    // and not the child's (4, 4, 4).
    EXPECT_EQ(path.TotalLength(), 0.0f);
    EXPECT_EQ(path.FirstPoint(), Vector3::Zero());
    EXPECT_EQ(path.Evaluate(3).position, Vector3::Zero());
}
