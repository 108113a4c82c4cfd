/*
 * Checks how an OrganPath filters its connected paths by target organ and where it puts particles.
 * The fixture wires one source path to five entries, and its tests compare the filtered list with
 * fixed answers and with LeadsTo, before and after targets are destroyed. Organ's own lookup is
 * checked on the same paths. The last test builds a host of its own to try Placed.
 */
#include "particles/Organ.hpp"
#include "particles/OrganPath.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/TestHost.hpp"
#include "platform/core/Transform.hpp"

#include <gtest/gtest.h>

namespace {

using Assets::Sandbox::OrganPath;
using Quillon::Substance::OrganType;

class OrganPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Load([this](platform::Scene& scene) {
            from = &scene.CreateObject("From").AddComponent<OrganPath>();
            toLiverA = &Path(scene, "LiverA", OrganType::Liver);
            toBladder = &Path(scene, "Bladder", OrganType::Bladder);
            toLiverB = &Path(scene, "LiverB", OrganType::Liver);
            gone = &Path(scene, "Gone", OrganType::Liver);
            // LiverA stands here twice, with the bladder path between liver ones, so that sorting
            // or removing duplicates would show: asking for Liver must give LiverA, Gone, LiverB,
            // LiverA.
            from->connectedPath = {toLiverA, toBladder, gone, toLiverB, toLiverA};
        });
        host.Step();
    }

    static OrganPath& Path(platform::Scene& scene, const char* name, OrganType organ) {
        auto& path = scene.CreateObject(name).AddComponent<OrganPath>();
        path.organ = organ;
        return path;
    }

    platform::TestHost host;
    // Borrowed pointers to components in the host's scene, which the fixture never frees. Tests
    // that destroy an object go through its pointer before the destruction.
    OrganPath* from = nullptr;
    OrganPath *toLiverA = nullptr, *toBladder = nullptr, *toLiverB = nullptr, *gone = nullptr;
};

// Unwraps the references so that whole lists compare by identity, with length and order included.
std::vector<OrganPath*> Targets(const std::vector<platform::Ref<OrganPath>>& refs) {
    std::vector<OrganPath*> result;
    for (const auto& ref : refs) {
        result.push_back(ref.Get());
    }
    return result;
}

TEST_F(OrganPathTest, AvailablePathsKeepOrderAndDuplicates) {
    EXPECT_EQ(Targets(from->AvailablePathsToOrgan(OrganType::Liver)),
              (std::vector<OrganPath*>{toLiverA, gone, toLiverB, toLiverA}));
    EXPECT_EQ(Targets(from->AvailablePathsToOrgan(OrganType::Bladder)),
              (std::vector<OrganPath*>{toBladder}));
    EXPECT_TRUE(from->AvailablePathsToOrgan(OrganType::Colon).empty());
}

TEST_F(OrganPathTest, ADestroyedConnectedPathIsLeftOut) {
    host.GetScene().Destroy(gone->Object());
    // A frame runs between the destruction and the query, so the list is checked as a later frame
    // sees it.
    host.Step();
    EXPECT_EQ(Targets(from->AvailablePathsToOrgan(OrganType::Liver)),
              (std::vector<OrganPath*>{toLiverA, toLiverB, toLiverA}));
}

// LeadsTo answers whether the list would hold anything, absent entries left out as there.
TEST_F(OrganPathTest, LeadsToAgreesWithTheAvailablePaths) {
    const auto agree = [this](const char* when) {
        for (const OrganType organ : {OrganType::Liver, OrganType::Bladder, OrganType::Colon,
                                      OrganType::Circulation, OrganType::None}) {
            EXPECT_EQ(from->LeadsTo(organ), !from->AvailablePathsToOrgan(organ).empty())
                << when << ", organ " << static_cast<int>(organ);
        }
    };
    agree("all present");
    // Agreement alone would also hold if both methods were wrong in the same way, so two answers
    // are pinned.
    EXPECT_TRUE(from->LeadsTo(OrganType::Bladder));
    EXPECT_FALSE(from->LeadsTo(OrganType::Colon));
    host.GetScene().Destroy(toBladder->Object());
    host.GetScene().Destroy(gone->Object());
    host.Step();
    agree("bladder gone");
    EXPECT_FALSE(from->LeadsTo(OrganType::Bladder)) << "its only path was destroyed";
    // Index 2 is Gone, read before the assignment replaces the list. The new list has two entries
    // but no live path, so a test for a non-empty list would wrongly answer true.
    from->connectedPath = {from->connectedPath[2], nullptr}; // the destroyed liver path
    EXPECT_FALSE(from->LeadsTo(OrganType::Liver)) << "only absent entries";
}

TEST_F(OrganPathTest, OrganGathersItsPathsByTarget) {
    Organ organ;
    // LiverB comes before LiverA here, the reverse of their creation, so the expected order can
    // only come from this list.
    organ.paths = {toBladder, toLiverB, toLiverA};
    EXPECT_EQ(Targets(organ.GetPathToOrgan(OrganType::Liver)),
              (std::vector<OrganPath*>{toLiverB, toLiverA}));
    EXPECT_TRUE(organ.GetPathToOrgan(OrganType::Stomach).empty());
}

} // namespace

namespace {

// On a main-organ path with places, each particle rests at the place of its number, in the
// path object's frame, so that its places move and turn with it; a connecting path, or a
// circuit without places, leaves every particle on its own sample of the path.
TEST(OrganPathPlacesTest, EachParticleRestsAtItsPlaceOnAMainOrganPath) {
    platform::TestHost host;
    OrganPath* path = nullptr;
    host.Load([&](platform::Scene& scene) {
        platform::SceneObject& object = scene.CreateObject("Bladder");
        object.GetTransform().SetLocalPosition({10, 0, 0});
        object.GetTransform().SetLocalScale(platform::Vector3::One() * 2);
        path = &object.AddComponent<OrganPath>();
        path->isMainOrgan = true;
        path->places = {{1, 0, 0}, {0, 1, 0}};
    });
    host.Step();
    const platform::Vector3 sample(3, 4, 5);
    const struct {
        std::size_t place;
        // Scale 2 and position 10 turn place (1, 0, 0) into 10 + 2 x 1 = 12 on x, and (0, 1, 0)
        // into (10, 2, 0). Numbers past the end wrap around the two places: 2 goes to place 0 and
        // 3 to place 1.
        platform::Vector3 at;
    } cases[] = {{0, {12, 0, 0}}, {1, {10, 2, 0}}, {2, {12, 0, 0}}, {3, {10, 2, 0}}};
    for (const auto& c : cases) {
        const platform::Vector3 at = path->Placed(c.place, sample);
        EXPECT_LT(platform::Vector3::Distance(at, c.at), 1e-5f) << "place " << c.place;
    }
    // The places are still filled, so the flag alone decides here; below, the flag is set and the
    // list is empty. Both must return the sample unchanged, hence the exact comparison.
    path->isMainOrgan = false;
    EXPECT_EQ(path->Placed(1, sample), sample);
    path->isMainOrgan = true;
    path->places.clear();
    EXPECT_EQ(path->Placed(1, sample), sample);
}

} // namespace
