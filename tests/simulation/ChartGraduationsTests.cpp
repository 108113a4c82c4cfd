/*
 * Checks how many hour marks of a time axis are visible for a given run length. The fixture builds
 * a session and a hidden axis, and ShownFor writes the duration into the session and then shows
 * the axis, which is the moment ChartGraduations reads it. The tests compare the count of visible
 * marks, the list the component keeps and the messages it logs.
 */
#include "simulation/ChartGraduations.hpp"

#include "platform/core/TestHost.hpp"
#include "simulation/SimuManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::SceneObject;

// A time axis holding `marks` graduation marks tagged "Dash", with an untagged child in the
// middle and a tagged grandchild under mark 0, none of which is a mark.
class ChartGraduationsTest : public ::testing::Test {
protected:
    void Load(int marks) {
        host.Load([this, marks](platform::Scene& scene) {
            scene.CreateObject("Session").AddComponent<SimuManager>();
            axis = &scene.CreateObject("Axis");
            axis->SetTag("Dash");
            for (int i = 0; i < marks; ++i) {
                // The untagged child sits between marks 2 and 3, so from there on a mark's child
                // index differs from its mark index.
                if (i == 3) {
                    untagged = &scene.CreateObject("Label", &axis->GetTransform());
                }
                SceneObject& mark =
                    scene.CreateObject("Mark" + std::to_string(i), &axis->GetTransform());
                mark.SetTag("Dash");
                this->marks.push_back(&mark);
            }
            if (marks > 0) {
                grandchild = &scene.CreateObject("Tick", &this->marks[0]->GetTransform());
                grandchild->SetTag("Dash");
                // Starts hidden so that a component wrongly treating it as a mark would be seen
                // switching it on.
                grandchild->SetActive(false);
            }
            graduations = &axis->AddComponent<ChartGraduations>();
            // The axis ends hidden, so the first ShownFor makes a real change from hidden to
            // shown.
            axis->SetActive(false);
        });
        host.Step();
        session = SimuManager::Instance().Get();
        host.ClearLog();
    }

    // Shows the axis for a run of `minutes` and returns how many leading marks are shown,
    // checking that the others are hidden.
    int ShownFor(float minutes) {
        // Hiding first matters on repeated calls: showing an axis that is already visible would
        // change nothing, and the new duration would not be picked up.
        axis->SetActive(false);
        session->maxDuration = minutes;
        axis->SetActive(true);
        int shown = 0;
        while (shown < int(marks.size()) && marks[shown]->ActiveSelf()) {
            ++shown;
        }
        for (std::size_t i = shown; i < marks.size(); ++i) {
            EXPECT_FALSE(marks[i]->ActiveSelf()) << "mark " << i << " for " << minutes;
        }
        return shown;
    }

    platform::TestHost host;
    SimuManager* session = nullptr;
    SceneObject* axis = nullptr;
    SceneObject* untagged = nullptr;
    SceneObject* grandchild = nullptr;
    ChartGraduations* graduations = nullptr;
    std::vector<SceneObject*> marks;
};

TEST_F(ChartGraduationsTest, ShowsOneMarkPerStartedHourOfTheRun) {
    Load(26);
    // The count is the started hour plus one, wrapping after a day: 950 min is hour 15 and gives
    // 16, 1440 min is hour 0 again and gives 1. 119.99999f is the largest float below 120 and
    // already counts as hour 2.
    const struct {
        float minutes;
        int marks;
    } cases[] = {
        {59, 1},   {60, 2},    {840, 15}, {950, 16}, {952, 16}, {995, 17},
        {998, 17}, {1439, 24}, {0, 1},    {1440, 1}, {1500, 2}, {119.99999f, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownFor(c.minutes), c.marks) << c.minutes << " min";
    }
    EXPECT_TRUE(host.ErrorLog().empty());
}

TEST_F(ChartGraduationsTest, OnlyDirectChildrenWithTheOwnTagAreMarksAndKeepTheirPlaces) {
    Load(26);
    ShownFor(840);
    ShownFor(1439);
    ASSERT_EQ(graduations->Marks().size(), marks.size());
    for (std::size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(graduations->Marks()[i].Get(), marks[i]);
    }
    EXPECT_TRUE(untagged->ActiveSelf());
    EXPECT_FALSE(grandchild->ActiveSelf());

    // A mark added later joins at the end.
    SceneObject& late = host.GetScene().CreateObject("Late", &axis->GetTransform());
    late.SetTag("Dash");
    // 60 minutes need two marks, so the newcomer at position 26 has to be hidden by the component.
    ShownFor(60);
    ASSERT_EQ(graduations->Marks().size(), marks.size() + 1);
    EXPECT_EQ(graduations->Marks().back().Get(), &late);
    EXPECT_FALSE(late.ActiveSelf());
}

TEST_F(ChartGraduationsTest, TooFewMarksIsReportedAndTheExistingOnesAreShown) {
    Load(10);
    EXPECT_EQ(ShownFor(840), 10);
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0],
              "ChartGraduations: 15 marks needed for 840 min, only 10 tagged children");
}

TEST_F(ChartGraduationsTest, ADurationThatIsNoNumberShowsNoMark) {
    Load(5);
    EXPECT_EQ(ShownFor(std::nanf("")), 0);
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0],
              "ChartGraduations: the duration nan min is not a number of minutes; no mark is "
              "shown");
    // Half an hour below zero still counts as hour 0 and shows one mark; an hour and a half below
    // is hour -1 and shows none.
    EXPECT_EQ(ShownFor(-30), 1);
    EXPECT_EQ(ShownFor(-90), 0);
}

TEST_F(ChartGraduationsTest, ADestroyedMarkLeavesItsPlace) {
    Load(5);
    ShownFor(60);
    host.GetScene().Destroy(*marks[1]);
    host.Step();
    // Brings the test's list in line with the scene: marks[1] is now Mark2 and marks[2] is Mark3.
    // Were the gap closed up, 150 minutes would show Mark3 as well.
    marks.erase(marks.begin() + 1);
    axis->SetActive(false);
    session->maxDuration = 150;
    axis->SetActive(true);
    // Hours 0-2: positions 0 and 2 hold live marks; position 1 is gone.
    EXPECT_TRUE(marks[0]->ActiveSelf());
    EXPECT_TRUE(marks[1]->ActiveSelf());
    EXPECT_FALSE(marks[2]->ActiveSelf());
}

} // namespace
