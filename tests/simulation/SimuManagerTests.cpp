/*
 * Checks the session object that holds the scenario registry, the speed and pause state, the run's
 * counters and the chosen objective. The fixture loads a small scene, runs a frame and takes the
 * manager from `SimuManager::Instance()`, the shared slot through which it is found. Tests then
 * set public fields or call methods and read the fields back. Pausing is covered in two layers:
 * the plain `PauseSimu`/`ResumeSimu` pair, which saves and restores the multiplier, and the named
 * reasons of `Hold`/`Release`, which keep the run stopped until the last one goes.
 */
#include "simulation/SimuManager.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/TestHost.hpp"
#include "substance/GastroResistantCapsuleScenarios.hpp"
#include "substance/InjectionScenarios.hpp"
#include "substance/SuppositoryScenarios.hpp"
#include "substance/TabletScenarios.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace Quillon::Substance;

// A named function because several tests load it, one of them twice in a row through separate
// hosts. `Board` has no components; the reload test looks it up to prove that the rest of the
// scene came back.
void SessionScene(platform::Scene& scene) {
    scene.CreateObject("Session").AddComponent<SimuManager>();
    scene.CreateObject("Board");
}

class SimuManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Load(SessionScene);
        host.Step();
        // The instance is read after the first frame. The ASSERT ends a test whose manager is
        // missing before its body can dereference the null pointer.
        manager = SimuManager::Instance().Get();
        ASSERT_NE(manager, nullptr);
    }

    platform::TestHost host;
    SimuManager* manager = nullptr;
};

// Tests the dynamic type. A null pointer casts to null, so an absent registry entry counts as a
// mismatch and does not crash. A class derived from T would pass too.
template <class T> bool Is(const std::shared_ptr<GalenicScenario>& s) {
    return dynamic_cast<const T*>(s.get()) != nullptr;
}

TEST_F(SimuManagerTest, RegistryHoldsTheEightScenariosUnderTheirKeys) {
    using F = GalenicForm;
    using D = DrugType;
    EXPECT_TRUE(
        Is<ParacetamolTabletScenario>(manager->RegisteredScenario(F::Tablet, D::Patarémacol)));
    EXPECT_TRUE(Is<ParacetamolInjectionScenario>(
        manager->RegisteredScenario(F::Intravenous_Injection, D::Patarémacol)));
    EXPECT_TRUE(Is<ParacetamolSuppositoryScenario>(
        manager->RegisteredScenario(F::Suppository, D::Patarémacol)));
    EXPECT_TRUE(Is<ParacetamolGastroResistantCapsuleScenario>(
        manager->RegisteredScenario(F::Gastro_Resistant_Tablet, D::Patarémacol)));
    EXPECT_TRUE(Is<MorphineTabletScenario>(manager->RegisteredScenario(F::Tablet, D::Phormine)));
    EXPECT_TRUE(Is<MorphineInjectionScenario>(
        manager->RegisteredScenario(F::Intravenous_Injection, D::Phormine)));
    EXPECT_TRUE(
        Is<MorphineSuppositoryScenario>(manager->RegisteredScenario(F::Suppository, D::Phormine)));
    EXPECT_TRUE(Is<MorphineGastroResistantCapsuleScenario>(
        manager->RegisteredScenario(F::Gastro_Resistant_Tablet, D::Phormine)));
    // Four forms and two drugs make the eight entries; a form value outside them must give null,
    // not a neighbouring entry.
    EXPECT_EQ(manager->RegisteredScenario(static_cast<F>(4), D::Phormine), nullptr);
}

TEST_F(SimuManagerTest, ConstructionValues) {
    EXPECT_EQ(manager->maxDuration, 840.0f);
    EXPECT_EQ(manager->timeMultiplier, 1.0f);
    EXPECT_FALSE(manager->isSimuPaused);
    EXPECT_EQ(manager->entryType, EntryType::Class);
    EXPECT_EQ(manager->curObjective(), Objective{});
    EXPECT_EQ(manager->currentScenario, nullptr);
}

// The first pause saves 3 and sets the multiplier to 0; the second saves that 0 over it. Resuming
// therefore clears the flag but leaves the clock at 0. Callers that may pause more than once need
// the reasons of `Hold`, where a repeat has no effect.
TEST_F(SimuManagerTest, PausingTwiceLosesTheSpeed) {
    manager->SetSpeed(3);
    manager->PauseSimu();
    manager->PauseSimu();
    EXPECT_TRUE(manager->isSimuPaused);
    manager->ResumeSimu();
    EXPECT_FALSE(manager->isSimuPaused);
    EXPECT_EQ(manager->timeMultiplier, 0.0f);
}

// `SetSpeed` writes the multiplier even during a pause, so it reads 4 while the flag is still set.
// Resuming puts back the 2 saved at the pause, and the 4 is gone.
TEST_F(SimuManagerTest, SpeedSetWhilePausedIsReplacedOnResume) {
    manager->SetSpeed(2);
    manager->PauseSimu();
    manager->SetSpeed(4);
    EXPECT_EQ(manager->timeMultiplier, 4.0f);
    EXPECT_TRUE(manager->isSimuPaused);
    manager->ResumeSimu();
    EXPECT_EQ(manager->timeMultiplier, 2.0f);
}

// Every order of holding the five reasons, each followed by every order of releasing them: the
// run stands from the first hold to the last release and then goes on at the speed it had.
TEST_F(SimuManagerTest, TheRunStandsWhileAnyReasonHoldsItInEveryOrder) {
    using Reason = SimuManager::PauseReason;
    // Listed in ascending enumerator order, which `next_permutation` needs as its start: it stops
    // once it wraps round to the sorted order, so an unsorted start would skip some orders. The
    // total checked at the end would show that.
    std::vector<Reason> opened{Reason::Learner, Reason::Explanation, Reason::Definition,
                               Reason::Tour, Reason::QuitQuestion};
    ASSERT_EQ(opened.size(), SimuManager::PauseReasonCount);
    int orders = 0;
    do {
        std::vector<Reason> closed = opened;
        // The copy arrives in the current opening order. Sorting it makes the inner loop go
        // through all 120 release orders for each opening order.
        std::sort(closed.begin(), closed.end());
        do {
            // Each round starts with no reason held and a known speed, so nothing is carried over
            // from the previous round.
            manager->ReleaseAll();
            manager->SetSpeed(1200);
            for (std::size_t i = 0; i < opened.size(); ++i) {
                manager->Hold(opened[i]);
                // Holding one already held changes nothing.
                manager->Hold(opened[i]);
                ASSERT_TRUE(manager->isSimuPaused);
                ASSERT_EQ(manager->timeMultiplier, 0.0f);
            }
            for (std::size_t i = 0; i < closed.size(); ++i) {
                manager->Release(closed[i]);
                ASSERT_FALSE(manager->Holds(closed[i]));
                const bool last = i + 1 == closed.size();
                ASSERT_EQ(manager->Held(), !last);
                ASSERT_EQ(manager->isSimuPaused, !last);
                // The speed comes back with the fifth release alone; after the first four the
                // multiplier must still be 0.
                ASSERT_EQ(manager->timeMultiplier, last ? 1200.0f : 0.0f);
                // A reason released twice does not resume a run another still holds.
                manager->Release(closed[i]);
                ASSERT_EQ(manager->isSimuPaused, !last);
            }
            ++orders;
        } while (std::next_permutation(closed.begin(), closed.end()));
    } while (std::next_permutation(opened.begin(), opened.end()));
    // Five reasons have 5! = 120 orders, so 120 * 120 = 14400 rounds prove that neither loop ended
    // early.
    EXPECT_EQ(orders, 120 * 120);
}

// Reasons leave a pause made by `PauseSimu` as they found it: after Hold and Release the flag is
// still set and the multiplier still 0. `ReleaseAll` goes further and ends that pause too,
// bringing back the 600 saved before it.
TEST_F(SimuManagerTest, ARunPausedBeforeTheFirstReasonStaysPausedAfterTheLast) {
    manager->SetSpeed(600);
    manager->PauseSimu();
    manager->Hold(SimuManager::PauseReason::Tour);
    manager->Release(SimuManager::PauseReason::Tour);
    EXPECT_TRUE(manager->isSimuPaused);
    EXPECT_EQ(manager->timeMultiplier, 0.0f);
    // A new run starts with no reason and its clock going.
    manager->Hold(SimuManager::PauseReason::Definition);
    manager->ReleaseAll();
    EXPECT_FALSE(manager->Held());
    EXPECT_FALSE(manager->isSimuPaused);
    EXPECT_EQ(manager->timeMultiplier, 600.0f);
}

// No clamping takes place, so code that reads the multiplier has to cope with a negative value.
TEST_F(SimuManagerTest, NegativeSpeedIsStoredAsGiven) {
    manager->SetSpeed(-5);
    EXPECT_EQ(manager->timeMultiplier, -5.0f);
}

// The pause saves the starting multiplier 1. The reset then zeroes the visible multiplier and the
// counters, but neither the flag nor the saved 1, so a later resume sets the clock going again.
TEST_F(SimuManagerTest, ResetStopsTheClockButKeepsThePauseFlag) {
    manager->PauseSimu();
    manager->curDuration = 300;
    manager->prevDuration = 299;
    manager->liberatedQuantity = 1;
    manager->absordebQuantity = 2;
    manager->degradedQuantity = 3;
    manager->eliminatedByKidneyQuantity = 4;
    manager->eliminatedHepaticQuantity = 5;
    manager->isInPreSimulation = true;
    manager->ResetValues();
    EXPECT_EQ(manager->timeMultiplier, 0.0f);
    EXPECT_EQ(manager->curDuration, 0.0f);
    EXPECT_EQ(manager->prevDuration, 0.0f);
    // One sum covers five counters because they were set to 1 to 5, all positive: a single counter
    // left alone would make it non-zero.
    EXPECT_EQ(manager->liberatedQuantity + manager->absordebQuantity + manager->degradedQuantity +
                  manager->eliminatedByKidneyQuantity + manager->eliminatedHepaticQuantity,
              0);
    EXPECT_FALSE(manager->isInPreSimulation);
    EXPECT_TRUE(manager->isSimuPaused);
    manager->ResumeSimu();
    EXPECT_EQ(manager->timeMultiplier, 1.0f) << "the multiplier saved by the pause survives";
}

// The end is inclusive: with a duration of 998, minute 997 still runs and 998 has ended. Later
// values count as ended too, so a clock that jumps past the limit is still caught.
TEST_F(SimuManagerTest, EndOfRunAtAndBeyondTheDuration) {
    manager->maxDuration = 998;
    const std::pair<float, bool> cases[] = {{0, false}, {997, false}, {998, true}, {1005, true}};
    for (const auto& [minute, ended] : cases) {
        manager->curDuration = minute;
        EXPECT_EQ(manager->SimuHasEnded(), ended) << minute;
    }
}

TEST_F(SimuManagerTest, ObjectiveSelectsTheRegistryScenarioAndIsLogged) {
    // Drops what loading the scene may have logged, so the count of one below belongs to the
    // objective.
    host.ClearLog();
    const Objective objective(DrugType::Phormine, GalenicForm::Suppository, 3, 700);
    manager->SetSessionObjective(objective);
    ASSERT_EQ(host.InfoLog().size(), 1u);
    EXPECT_EQ(host.InfoLog()[0], "Set objective : Suppository");
    EXPECT_TRUE(Is<MorphineSuppositoryScenario>(manager->currentScenario));
    // Compares pointers: the objective shares the registry's own scenario object and does not make
    // a copy.
    EXPECT_EQ(manager->currentScenario,
              manager->RegisteredScenario(GalenicForm::Suppository, DrugType::Phormine));
    EXPECT_EQ(manager->curObjective(), objective);
}

// The objective is stored even when no scenario matches, so `curObjective()` and `currentScenario`
// can disagree and the latter must be tested for null. The message gives the unknown form as its
// number and the known drug by name.
TEST_F(SimuManagerTest, AnObjectiveOutsideTheEnumerationsIsKeptAndReported) {
    host.ClearLog();
    const Objective objective(DrugType::Patarémacol, static_cast<GalenicForm>(7), 0, 500);
    manager->SetSessionObjective(objective);
    EXPECT_EQ(manager->currentScenario, nullptr);
    EXPECT_EQ(manager->curObjective(), objective);
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0], "SimuManager: no scenario for the form 7 and the drug "
                                  "Patarémacol; the session has no current scenario");
}

// Loading scene 0 again runs `SessionScene` a second time and so creates a second manager. The
// first outlives the reload, and `manager` stays valid. The doses 700 and 50 differ so that mixing
// up the main board's choice and the session objective would show.
TEST_F(SimuManagerTest, ADuplicateInAReloadedSceneDestroysItselfAndTheFirstKeepsItsValues) {
    manager->doseMg = 700;
    manager->userMainBoardParams = Objective(DrugType::Patarémacol, GalenicForm::Tablet, 0, 700);
    manager->SetSessionObjective(Objective(DrugType::Phormine, GalenicForm::Tablet, 1, 50));
    manager->curDuration = 12;
    host.LoadScene(0);
    // The survivors are counted after a frame has run, when the duplicate is gone from the scene.
    host.Step();
    EXPECT_EQ(SimuManager::Instance().Get(), manager);
    EXPECT_EQ(host.GetScene().FindAll<SimuManager>().size(), 1u);
    EXPECT_EQ(manager->doseMg, 700);
    EXPECT_EQ(manager->userMainBoardParams.dosePA, 700);
    EXPECT_EQ(manager->curObjective().dosePA, 50);
    EXPECT_EQ(manager->curDuration, 12.0f);
    EXPECT_NE(host.Find("Board"), nullptr) << "the rest of the scene was loaded again";
}

TEST_F(SimuManagerTest, QuitAsksTheFrameLoopToStop) {
    // The request is held outside the fixture's host, so it is cleared before the call to start
    // from a known state and afterwards so that it does not reach later tests.
    platform::Application::ClearQuitRequest();
    manager->QuitApp();
    EXPECT_TRUE(platform::Application::QuitRequested());
    platform::Application::ClearQuitRequest();
}

// The inner block destroys the first host, and its scene with it, before the slot is read again.
// An instance left behind there would make the next session's manager look like a duplicate.
TEST(SimuManagerInstance, IsAbsentOnceItsSceneIsGone) {
    {
        platform::TestHost host;
        host.Load(SessionScene);
        host.Step();
        EXPECT_TRUE(SimuManager::Instance());
    }
    EXPECT_FALSE(SimuManager::Instance());
    platform::TestHost next;
    next.Load(SessionScene);
    next.Step();
    EXPECT_TRUE(SimuManager::Instance()) << "a new session claims the empty slot";
}

} // namespace
