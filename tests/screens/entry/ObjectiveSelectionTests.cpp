/*
 * Presses each objective handler and checks what it leaves behind: the objective and scenario in
 * the session, one log line, one main board open and the objectives screen closed. The entry
 * component decides which board opens, the class board by default and the free board once free
 * entry was selected. The fixture needs a live session, so it checks the singleton before a test
 * runs. A separate test without a session shows that the handlers then report an error and change
 * no board.
 */
#include "screens/entry/ObjectiveSelection.hpp"

#include "platform/core/TestHost.hpp"
#include "screens/entry/EntrySelection.hpp"
#include "simulation/SimuManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace Quillon::Substance;

class ObjectiveSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Load([this](platform::Scene& scene) {
            session = &scene.CreateObject("Session").AddComponent<SimuManager>();
            entry = &scene.CreateObject("Entry").AddComponent<EntrySelection>();
            classBoard = &scene.CreateObject("ClassBoard");
            freeBoard = &scene.CreateObject("FreeBoard");
            // Both boards start closed, so a board found active later was opened by the handler
            // under test.
            classBoard->SetActive(false);
            freeBoard->SetActive(false);
            screen = &scene.CreateObject("Objectives");
            objectives = &screen->AddComponent<ObjectiveSelection>();
            objectives->SetMainBoards(classBoard, freeBoard);
        });
        host.Step();
        // The handlers take no session argument. This assertion makes sure that the instance they
        // could reach is the one the tests inspect.
        ASSERT_EQ(SimuManager::Instance().Get(), session);
        // Messages from loading are dropped here, so that tests can compare the log with exact
        // contents.
        host.ClearLog();
    }

    platform::TestHost host;
    SimuManager* session = nullptr;
    EntrySelection* entry = nullptr;
    ObjectiveSelection* objectives = nullptr;
    platform::SceneObject* screen = nullptr;
    platform::SceneObject* classBoard = nullptr;
    platform::SceneObject* freeBoard = nullptr;
};

TEST_F(ObjectiveSelectionTest, EachHandlerRecordsItsCaseAndSelectsItsScenario) {
    // The captureless lambdas convert to plain function pointers, which lets one loop drive four
    // different methods. The third field is the objective's index, counted from 0: OnObjective1
    // records index 0 and OnObjective4 records index 3.
    const struct {
        void (*press)(ObjectiveSelection&);
        Objective expected;
        const char* logged;
    } cases[] = {
        {[](ObjectiveSelection& o) { o.OnObjective1(); },
         {DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50},
         "Set objective : Intravenous_Injection"},
        {[](ObjectiveSelection& o) { o.OnObjective2(); },
         {DrugType::Patarémacol, GalenicForm::Tablet, 1, 1000},
         "Set objective : Tablet"},
        {[](ObjectiveSelection& o) { o.OnObjective3(); },
         {DrugType::Phormine, GalenicForm::Gastro_Resistant_Tablet, 2, 50},
         "Set objective : Gastro_Resistant_Tablet"},
        {[](ObjectiveSelection& o) { o.OnObjective4(); },
         {DrugType::Patarémacol, GalenicForm::Suppository, 3, 700},
         "Set objective : Suppository"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        // The previous case closed the screen, opened the class board and wrote a log line. All
        // three are reset, or the checks of a later case could pass on leftovers.
        screen->SetActive(true);
        classBoard->SetActive(false);
        host.ClearLog();

        c.press(*objectives);
        EXPECT_EQ(session->curObjective(), c.expected);
        // The scenario must be the very object registered for this form and drug, not an equal
        // one. The null check that follows matters because two null pointers would compare equal
        // here.
        EXPECT_EQ(session->currentScenario,
                  session->RegisteredScenario(c.expected.galenicForm, c.expected.drugType));
        ASSERT_NE(session->currentScenario, nullptr);
        EXPECT_EQ(session->currentScenario->galenicForm(), c.expected.galenicForm);
        EXPECT_EQ(session->currentScenario->drugType(), c.expected.drugType);
        EXPECT_EQ(host.InfoLog(), std::vector<std::string>{c.logged});
        EXPECT_TRUE(classBoard->ActiveSelf());
        EXPECT_FALSE(freeBoard->ActiveSelf());
        EXPECT_FALSE(screen->ActiveSelf());
    }
}

TEST_F(ObjectiveSelectionTest, FreeEntryOpensTheFreeBoardAndStillRecordsTheObjective) {
    // Free entry changes only which board opens; the objective is recorded as in the class case.
    entry->OnSelectFreeEntry();
    objectives->OnObjective4();
    EXPECT_TRUE(freeBoard->ActiveSelf());
    EXPECT_FALSE(classBoard->ActiveSelf());
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_EQ(session->curObjective(),
              Objective(DrugType::Patarémacol, GalenicForm::Suppository, 3, 700));
}

TEST_F(ObjectiveSelectionTest, TheLearnersOwnChoiceIsLeftAlone) {
    // Drug, form, index and dose all differ from those of objective 2, so a handler that overwrote
    // the learner's choice would show up.
    const Objective own(DrugType::Phormine, GalenicForm::Suppository, 0, 30);
    session->userMainBoardParams = own;
    session->doseMg = 30;
    objectives->OnObjective2();
    EXPECT_EQ(session->userMainBoardParams, own);
    EXPECT_EQ(session->doseMg, 30);
}

TEST_F(ObjectiveSelectionTest, AMissingBoardIsReportedAndTheScreenStillCloses) {
    // Only the free board is missing. The class board must not open in its place, the objective is
    // still recorded with index 0, and the screen closes.
    objectives->SetMainBoards(classBoard, nullptr);
    entry->OnSelectFreeEntry();
    objectives->OnObjective1();
    EXPECT_EQ(session->curObjective().index, 0);
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_FALSE(classBoard->ActiveSelf());
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0], "ObjectiveSelection: the free-entry main board is not set");
}

TEST(ObjectiveSelectionWithoutSession, ReportsTheMissingSessionAndOpensNothing) {
    platform::TestHost host;
    ObjectiveSelection* objectives = nullptr;
    platform::SceneObject* board = nullptr;
    host.Load([&](platform::Scene& scene) {
        board = &scene.CreateObject("ClassBoard");
        board->SetActive(false);
        objectives = &scene.CreateObject("Objectives").AddComponent<ObjectiveSelection>();
        // The same board serves for both entries, so whichever one a handler picked, opening it
        // would be seen.
        objectives->SetMainBoards(board, board);
    });
    host.Step();
    objectives->OnObjective3();
    EXPECT_FALSE(board->ActiveSelf());
    // Unlike with a missing board, the screen stays open here. The error counts objectives from 1,
    // so OnObjective3 reports 3 although its index is 2.
    EXPECT_TRUE(objectives->Object().ActiveSelf());
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0],
              "ObjectiveSelection: no session (SimuManager) to record objective 3");
}

} // namespace
