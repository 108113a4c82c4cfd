#include "screens/entry/EntrySelection.hpp"

#include "platform/core/TestHost.hpp"
#include "simulation/SimuManager.hpp"

#include <gtest/gtest.h>

namespace {

using Quillon::Substance::EntryType;

TEST(EntrySelection, EachButtonRecordsItsModeUntilTheOtherIsPressed) {
    platform::TestHost host;
    EntrySelection* entry = nullptr;
    host.Load([&entry](platform::Scene& scene) {
        scene.CreateObject("Session").AddComponent<SimuManager>();
        entry = &scene.CreateObject("Entry").AddComponent<EntrySelection>();
    });
    host.Step();
    SimuManager& session = *SimuManager::Instance();

    entry->OnSelectFreeEntry();
    EXPECT_EQ(session.entryType, EntryType::Free);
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
    ASSERT_FALSE(SimuManager::Instance());

    entry->OnSelectFreeEntry();
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0],
              "EntrySelection: no session (SimuManager) to record the entry mode Free");
}

} // namespace
