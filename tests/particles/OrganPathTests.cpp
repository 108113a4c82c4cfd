/*
 * Checks how a path, and an organ with its list of paths, pick the ones that go to a given organ.
 * The fixture connects one source path to targets for the liver and the bladder, and the tests
 * compare the returned pointers, so order and repeats count as well as content. Some tests destroy
 * targets and step the host before asking again.
 */
#include "particles/Organ.hpp"
#include "particles/OrganPath.hpp"

#include "platform/core/TestHost.hpp"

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
            // LiverA stands at both ends to show that repeats are kept, and gone sits at index 2,
            // between live entries, so that leaving it out must not disturb the order around it.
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
    OrganPath* from = nullptr;
    OrganPath *toLiverA = nullptr, *toBladder = nullptr, *toLiverB = nullptr, *gone = nullptr;
};

// Unwraps the references so that a result can be compared with a list of expected objects by
// identity.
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
    // The step lets the destruction take effect before the query; the pointer gone must not be
    // followed after it.
    host.Step();
    EXPECT_EQ(Targets(from->AvailablePathsToOrgan(OrganType::Liver)),
              (std::vector<OrganPath*>{toLiverA, toLiverB, toLiverA}));
}

// LeadsTo answers whether the list would hold anything, absent entries left out as there.
TEST_F(OrganPathTest, LeadsToAgreesWithTheAvailablePaths) {
    const auto agree = [this](const char* when) {
        // Colon, Circulation and None have no path here, so the agreement is also tested where
        // both answers must be negative.
        for (const OrganType organ : {OrganType::Liver, OrganType::Bladder, OrganType::Colon,
                                      OrganType::Circulation, OrganType::None}) {
            EXPECT_EQ(from->LeadsTo(organ), !from->AvailablePathsToOrgan(organ).empty())
                << when << ", organ " << static_cast<int>(organ);
        }
    };
    agree("all present");
    EXPECT_TRUE(from->LeadsTo(OrganType::Bladder));
    EXPECT_FALSE(from->LeadsTo(OrganType::Colon));
    host.GetScene().Destroy(toBladder->Object());
    host.GetScene().Destroy(gone->Object());
    host.Step();
    agree("bladder gone");
    EXPECT_FALSE(from->LeadsTo(OrganType::Bladder)) << "its only path was destroyed";
    from->connectedPath = {from->connectedPath[2], nullptr}; // the destroyed liver path
    EXPECT_FALSE(from->LeadsTo(OrganType::Liver)) << "only absent entries";
}

TEST_F(OrganPathTest, OrganGathersItsPathsByTarget) {
    Organ organ;
    // LiverB is listed before LiverA, the reverse of their creation, so the expected result shows
    // that the order comes from this list.
    organ.paths = {toBladder, toLiverB, toLiverA};
    EXPECT_EQ(Targets(organ.GetPathToOrgan(OrganType::Liver)),
              (std::vector<OrganPath*>{toLiverB, toLiverA}));
    EXPECT_TRUE(organ.GetPathToOrgan(OrganType::Stomach).empty());
}

} // namespace
