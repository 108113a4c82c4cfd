/*
 * Checks how a transform turns its local position, rotation and scale into a world pose and back,
 * and how parent and sibling links steer callbacks. The fixture builds a turned and scaled parent
 * with one child, so that expected values can be worked out by hand. The later tests build scenes
 * of their own, some with Recorder components writing callbacks to a journal that Take empties.
 */
#include "Recorder.hpp"

#include "platform/core/TestHost.hpp"

#include "ExpectNear.hpp"

#include <gtest/gtest.h>

using namespace platform;
using Lines = std::vector<std::string>;

namespace {
// Parent at (10, 0, 0), turned 90 degrees about up, scaled 2; child at local (1, 0, 0).
struct TransformTest : ::testing::Test {
    TestHost host;
    // Pointers into the host's scene, filled by SetUp after the load; a test that reloads would
    // have to look them up again.
    Transform* parent = nullptr;
    Transform* child = nullptr;

    void SetUp() override {
        host.Load([](Scene& scene) {
            SceneObject& p = scene.CreateObject("Parent");
            p.GetTransform().SetLocalPosition({10, 0, 0});
            p.GetTransform().SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up()));
            p.GetTransform().SetLocalScale({2, 2, 2});
            scene.CreateObject("Child", &p.GetTransform())
                .GetTransform()
                .SetLocalPosition({1, 0, 0});
        });
        parent = &host.Find("Parent")->GetTransform();
        child = &host.Find("Parent/Child")->GetTransform();
    }
};
} // namespace

TEST_F(TransformTest, WorldPoseComposesTheParents) {
    // Local +X turned about up becomes world -Z, twice as long.
    ExpectNear(child->WorldPosition(), {10, 0, -2}, 1e-4);
    // The child has no turn of its own, so it shares the parent's axes: local +Z becomes world +X.
    ExpectNear(child->Forward(), {1, 0, 0}, 1e-4);
    ExpectNear(child->Right(), {0, 0, -1}, 1e-4);
    ExpectNear(child->LossyScale(), {2, 2, 2}, 1e-4);
    ExpectNear(child->LocalToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), {10, 0, -2}, 1e-4);
    ExpectNear(child->WorldToLocalMatrix().MultiplyPoint3x4({10, 0, -2}), {0, 0, 0}, 1e-4);
    // The offset (0, 0, -2) from the parent turns back to (2, 0, 0) and is halved by the scale.
    ExpectNear(parent->InverseTransformPoint({10, 0, -2}), {1, 0, 0}, 1e-4);
    // Directions ignore position and scale, so the length stays 1.
    ExpectNear(parent->TransformDirection({1, 0, 0}), {0, 0, -1}, 1e-4);
    ExpectNear(parent->InverseTransformDirection({0, 0, -1}), {1, 0, 0}, 1e-4);
}

TEST_F(TransformTest, SettingTheWorldPoseWritesTheLocalOne) {
    // The offset (0, 4, 0) lies on the turning axis, so just the scale counts: 4 / 2 = 2.
    child->SetWorldPosition({10, 4, 0});
    ExpectNear(child->LocalPosition(), {0, 2, 0}, 1e-4);
    // The local rotation has to cancel the parent's 90 degrees, hence -90.
    child->SetWorldRotation(Quaternion::Identity());
    EXPECT_NEAR(
        Quaternion::Angle(child->LocalRotation(), Quaternion::AngleAxis(-90, Vector3::Up())), 0,
        1e-3);
    ExpectNear(child->Forward(), {0, 0, 1}, 1e-4);
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    // Straight above the child, forward is parallel to the up axis and leaves the roll open, so Up
    // is checked for the second target alone.
    child->LookAt({10, 5, -2});
    ExpectNear(child->Forward(), {0, 1, 0}, 1e-4);
    child->LookAt({20, 0, -2});
    ExpectNear(child->Forward(), {1, 0, 0}, 1e-4);
    ExpectNear(child->Up(), {0, 1, 0}, 1e-4);
    const Quaternion before = child->WorldRotation();
    child->LookAt(child->WorldPosition());
    EXPECT_EQ(child->WorldRotation(), before) << "no direction, no turn";
}

TEST_F(TransformTest, RotateLocallyOrInTheWorld) {
    child->SetLocalRotation(Quaternion::Identity());
    child->Rotate(Quaternion::AngleAxis(90, Vector3::Right()));
    ExpectNear(child->Forward(), {0, -1, 0}, 1e-4);
    // Turning about the world's X axis takes -Y to -Z. The same turn about the local axis would
    // give (-1, 0, 0), so the result tells the two modes apart.
    child->Rotate(Quaternion::AngleAxis(90, Vector3::Right()), true);
    ExpectNear(child->Forward(), {0, 0, -1}, 1e-4);
}

TEST_F(TransformTest, FindRootAndAncestry) {
    EXPECT_EQ(parent->Find("Child"), child);
    EXPECT_EQ(parent->Find("Nope"), nullptr);
    EXPECT_EQ(&child->Root(), parent);
    EXPECT_TRUE(child->IsChildOf(*parent));
    EXPECT_FALSE(parent->IsChildOf(*child));
}

TEST(Transform, ReparentingKeepsTheWorldPoseAndFollowsTheParentsFlag) {
    TestHost host;
    auto journal = MakeJournal();
    host.Load([journal](Scene& scene) {
        SceneObject& parent = scene.CreateObject("Parent");
        parent.GetTransform().SetLocalPosition({10, 0, 0});
        parent.GetTransform().SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up()));
        parent.GetTransform().SetLocalScale({2, 2, 2});
        parent.SetActive(false);
        SceneObject& loose = scene.CreateObject("Loose");
        loose.GetTransform().SetLocalPosition({1, 2, 3});
        loose.AddComponent<Recorder>("L", journal);
    });
    Take(journal);
    Transform& loose = host.Find("Loose")->GetTransform();
    Transform& parent = host.Find("Parent")->GetTransform();
    // Keeps the world pose by rewriting the local one: world scale 1 under a parent of scale 2
    // becomes 0.5.
    loose.SetParent(&parent);
    EXPECT_FALSE(loose.Object().ActiveInHierarchy());
    EXPECT_EQ(Take(journal), (Lines{"L.OnHide"}));
    const Vector3 world = loose.WorldPosition();
    EXPECT_NEAR(world.x, 1, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    EXPECT_NEAR(world.z, 3, 1e-5);
    EXPECT_NEAR(loose.LocalScale().x, 0.5f, 1e-6);
    // Passing false keeps the local values instead, so the object moves in the world. It returns
    // as the last root, after Parent at index 0, and is free of the inactive parent.
    loose.SetParent(nullptr, false);
    EXPECT_EQ(Take(journal), (Lines{"L.OnShow"}));
    EXPECT_EQ(host.GetScene().GetRoot(1).Name(), "Loose");
}

TEST(Transform, SiblingOrderDecidesTheWalk) {
    TestHost host;
    auto journal = MakeJournal();
    host.Load([journal](Scene& scene) {
        SceneObject& root = scene.CreateObject("Root");
        for (const char* name : {"A", "B", "C"}) {
            scene.CreateObject(name, &root.GetTransform()).AddComponent<Recorder>(name, journal);
        }
    });
    // Uses up the OnFirstFrame calls, which would otherwise appear in the comparison below.
    host.Step();
    Take(journal);
    host.Find("Root/C")->GetTransform().SetAsFirstSibling();
    host.Step();
    // One phase visits all siblings before the next phase begins.
    EXPECT_EQ(Take(journal), (Lines{"C.OnFrame", "A.OnFrame", "B.OnFrame", "C.OnLateFrame",
                                    "A.OnLateFrame", "B.OnLateFrame"}));
    EXPECT_EQ(host.Find("Root/A")->GetTransform().SiblingIndex(), 1u);
}

TEST(TransformDeathTest, AChildCannotBecomeItsOwnAncestor) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TestHost host;
            host.Load([](Scene& scene) {
                SceneObject& a = scene.CreateObject("A");
                SceneObject& b = scene.CreateObject("B", &a.GetTransform());
                // B already sits under A, so this link would close a loop with no root above it.
                a.GetTransform().SetParent(&b.GetTransform());
            });
        },
        "cannot become a child of its own descendant 'B'");
}
