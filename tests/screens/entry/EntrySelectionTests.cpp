/*
 * Tests how EntrySelection works on the SimuManager session: its buttons write the entry mode
 * there, and showing its screen clears the chosen objective. Each test loads its own scene, with
 * or without a session, and steps the host once. It then acts on the component or its object and
 * reads the session and the error log.
 */
#include "screens/entry/EntrySelection.hpp"

#include "platform/core/SceneObject.hpp"
#include "screens/entry/ObjectiveSelection.hpp"

#include "platform/core/TestHost.hpp"
#include "simulation/SimuManager.hpp"

#include <gtest/gtest.h>

namespace {

using Quillon::Substance::EntryType;
using Quillon::Substance::Objective;

TEST(EntrySelection, EachButtonRecordsItsModeUntilTheOtherIsPressed) {
    platform::TestHost host;
    EntrySelection* entry = nullptr;
    // The loader fills in entry through the captured reference, so the pointer can be used only
    // once the scene has loaded.
    host.Load([&entry](platform::Scene& scene) {
        scene.CreateObject("Session").AddComponent<SimuManager>();
        entry = &scene.CreateObject("Entry").AddComponent<EntrySelection>();
    });
    host.Step();
    SimuManager& session = *SimuManager::Instance();

    entry->OnSelectFreeEntry();
    EXPECT_EQ(session.entryType, EntryType::Free);
    // A second press of the same button must keep the mode rather than switch it back.
    entry->OnSelectFreeEntry();
    EXPECT_EQ(session.entryType, EntryType::Free);
    entry->OnSelectClassEntry();
    EXPECT_EQ(session.entryType, EntryType::Class);
    EXPECT_TRUE(host.ErrorLog().empty());
}

TEST(EntrySelection, WithoutASessionSaysSoAndDoesNothingElse) {
    platform::TestHost host;
    EntrySelection* entry = nullptr;
    host.Load([&entry](platform::Scene& scene) {
        entry = &scene.CreateObject("Entry").AddComponent<EntrySelection>();
    });
    host.Step();
    // The instance is reached through a static call, so this stops the test if a session is
    // present after all, which would make the rest meaningless.
    ASSERT_FALSE(SimuManager::Instance());

    entry->OnSelectFreeEntry();
    // Stops here on any other count, since the first entry is read next.
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0],
              "EntrySelection: no session (SimuManager) to record the entry mode Free");
}

// A lesson begun on the entry screen is judged only against a case chosen after it.
TEST(EntrySelection, ShowingTheEntryScreenForgetsTheCaseAndKeepsTheRest) {
    platform::TestHost host;
    platform::SceneObject* screen = nullptr;
    host.Load([&screen](platform::Scene& scene) {
        scene.CreateObject("Session").AddComponent<SimuManager>();
        screen = &scene.CreateObject("Entry");
        screen->AddComponent<EntrySelection>();
        // Hidden while still loading, so the steps before the activation below do not count as
        // showing the entry screen.
        screen->SetActive(false);
    });
    host.Step();
    SimuManager& session = *SimuManager::Instance();
    const Objective fourth = ObjectiveSelection::Objectives()[3];
    // Sets the objective and two other session values, so the test can tell clearing the objective
    // alone from clearing the whole session.
    session.SetSessionObjective(fourth);
    session.entryType = EntryType::Free;
    session.userMainBoardParams = fourth;
    host.Step();
    EXPECT_EQ(session.curObjective(), fourth) << "hidden, the entry screen changes nothing";

    screen->SetActive(true);
    host.Step();
    EXPECT_EQ(session.curObjective(), ObjectiveSelection::NoObjective());
    // The cleared value must also fail the case check, so it cannot pass for a case that was
    // chosen.
    EXPECT_FALSE(ObjectiveSelection::IsCase(session.curObjective()));
    EXPECT_EQ(session.entryType, EntryType::Free);
    EXPECT_EQ(session.userMainBoardParams, fourth);
    EXPECT_TRUE(host.ErrorLog().empty());
}

} // namespace
