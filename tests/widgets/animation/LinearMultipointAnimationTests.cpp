/*
 * Checks that an animation places an element along a list of points according to a normalized
 * time, reading the points in either the parent's space or the world's. Each test gets a fresh
 * scene from the fixture, builds an animation on its dot, sets a time and reads the transform
 * back.
 */
#include "widgets/animation/LinearMultipointAnimation.hpp"

#include "platform/core/Core.hpp"
#include "platform/core/TestHost.hpp"

#include <gtest/gtest.h>

using platform::Vector3;
using Quillon::Animation::LinearMultipointAnimation;

namespace {
// The smallest drawable element.
struct Dot : platform::Cloneable<Dot, platform::Graphic> {
    void Populate(platform::DrawList2D&) const override {}
};

struct LinearMultipointAnimationTest : ::testing::Test {
    platform::TestHost host;
    Dot* dot = nullptr;
    // One straight segment of length 4, so a normalized time t should land at x = 4t.
    std::shared_ptr<std::vector<Vector3>> points =
        std::make_shared<std::vector<Vector3>>(std::vector<Vector3>{{0, 0, 0}, {4, 0, 0}});

    void SetUp() override {
        host.Load([](platform::Scene& scene) {
            platform::SceneObject& parent = scene.CreateObject("Parent");
            // With the parent at the origin, local and world positions would be equal and mixing
            // them up would go unnoticed.
            parent.GetTransform().SetLocalPosition({10, 20, 0});
            scene.CreateObject("Dot", &parent.GetTransform()).AddComponent<Dot>();
        });
        dot = host.FindComponent<Dot>("Parent/Dot");
    }
};
} // namespace

TEST_F(LinearMultipointAnimationTest, LocalPointsMoveTheLocalPosition) {
    LinearMultipointAnimation animation(dot, points, true);
    animation.SetNormalizedTime(0.25f);
    EXPECT_EQ(dot->GetTransform().LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(dot->GetTransform().WorldPosition(), Vector3(11, 20, 0));
}

TEST_F(LinearMultipointAnimationTest, WorldPointsMoveTheWorldPosition) {
    LinearMultipointAnimation animation(dot, points, false);
    animation.SetNormalizedTime(0.5f);
    EXPECT_EQ(dot->GetTransform().WorldPosition(), Vector3(2, 0, 0));
    // The parent's offset taken from the world point: 2 - 10 and 0 - 20.
    EXPECT_EQ(dot->GetTransform().LocalPosition(), Vector3(-8, -20, 0));
}

TEST_F(LinearMultipointAnimationTest, PointsAreSharedWithTheCaller) {
    LinearMultipointAnimation animation(dot, points, true);
    // Changed after construction: an animation holding its own copy would end at (4, 0, 0).
    points->back() = {0, 8, 0};
    animation.SetNormalizedTime(1.0f);
    EXPECT_EQ(dot->GetTransform().LocalPosition(), Vector3(0, 8, 0));
}

TEST_F(LinearMultipointAnimationTest, AnAbsentElementOrNoPointsChangeNothing) {
    // Off the origin, where an empty path's zero point would otherwise put it.
    dot->GetTransform().SetLocalPosition({3, 5, 0});
    LinearMultipointAnimation noPoints(dot, std::make_shared<std::vector<Vector3>>(), true);
    noPoints.SetNormalizedTime(0.5f);
    LinearMultipointAnimation nullPoints(dot, nullptr, true);
    nullPoints.SetNormalizedTime(0.5f);
    EXPECT_EQ(dot->GetTransform().LocalPosition(), Vector3(3, 5, 0));
    LinearMultipointAnimation gone(dot, points, true);
    host.GetScene().Destroy(dot->Object());
    host.Step();
    // Nothing is left to read here, so getting through the call is the check.
    gone.SetNormalizedTime(0.5f);
}
