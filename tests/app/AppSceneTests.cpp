// The app scene driven headless the way a learner goes: clicks on the screens' controls, frames
// stepped with long seconds at a high speed so that whole runs end in a few dozen frames.
#include "AppPages.hpp"
#include "AppRun.hpp"
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/run/SimulationControls.hpp"
#include "app/views/SceneCamera.hpp"

#include "particles/OrganPath.hpp"
#include "particles/Particle.hpp"
#include "particles/StateChangeDistanceDatas.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Camera.hpp"
#include "platform/gfx/Mesh.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/gfx/RecordingDevice.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "rendering/CP_SSSSS_Main.hpp"
#include "rendering/CP_SSSSS_Object.hpp"
#include "screens/endscreen/EndScreen.hpp"
#include "screens/evaluation/ObjectiveEvaluation.hpp"
#include "screens/glossary/GlossaryContent.hpp"
#include "screens/reset/ResetController.hpp"
#include "simulation/SimuManager.hpp"

#include "OrganCircuit.hpp"
#include "SettlePopups.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace platform;
using namespace AppPages;
using Assets::Sandbox::OrganPath;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;

class AppSceneTest : public ::testing::Test {
protected:
    // Loads the scene with scattering off and lets it run a step before looking up the session. A
    // fatal failure here makes gtest skip the test body, so the bodies can use session without
    // checking it for null.
    void SetUp() override {
        AppRun::Load(host);
        session = SimuManager::Instance().Get();
        ASSERT_NE(session, nullptr);
    }

    void Click(const std::string& path) {
        ASSERT_TRUE(host.Click(path)) << path;
        SettlePopups(host);
    }

    void SetDose(const BoardPage& board, float value) {
        auto* slider = host.FindComponent<Slider>(board.DoseSlider);
        ASSERT_NE(slider, nullptr);
        slider->SetValue(value);
    }

    // Steps one-second frames at the fastest speed until the evaluation opens.
    int RunToEvaluation() {
        Click(SimulationPage::Speed4);
        int frames = 0;
        while (!host.IsShown(EvaluationPage::Root) && frames < 400) {
            host.Step(1.0f, 1);
            ++frames;
        }
        return frames;
    }

    UiTestHost host;
    // Not owned: the object belongs to the scene. It is set in SetUp and again by tests that
    // reload the scene.
    SimuManager* session = nullptr;
};

struct ClassCase {
    int objective;
    const char* drug;
    const char* form;
    float doseSlider;
    // The choice the session should hold once the board is left. The test compares the drug, the
    // form and dosePA, and builds the expected summary title from the same three.
    Quillon::Substance::Objective choice;
    // Key of the expected verdict, turned into the displayed text through FrenchAppContent. It is
    // a view and not a copy, so the characters must outlive the case, which gtest keeps until the
    // tests have run.
    std::string_view message;
};

// Names the case in test listings by the objective, the choice and the dose slider.
void PrintTo(const ClassCase& c, std::ostream* out) {
    *out << "Objective" << c.objective << ' ' << c.drug << ' ' << c.form << ' ' << c.doseSlider;
}

// Joins the fixture with a ClassCase parameter, so each case starts from a freshly loaded scene on
// the entry screen.
class AppClassRoadTest : public AppSceneTest, public ::testing::WithParamInterface<ClassCase> {};

// Entry, case, board, summary, the whole run, the evaluation and the end screen.
TEST_P(AppClassRoadTest, EveryScreenComesInTurnAndTheVerdictMatchesTheCase) {
    const ClassCase& c = GetParam();
    EXPECT_TRUE(host.IsShown(EntryPage::Root));
    Click(EntryPage::ClassEntry);
    EXPECT_FALSE(host.IsShown(EntryPage::Root));
    ASSERT_TRUE(host.IsShown(ObjectivePage::Root));
    Click(ObjectivePage::Case(c.objective));
    ASSERT_TRUE(host.IsShown(ClassBoard.Root));
    EXPECT_FALSE(host.IsShown(ObjectivePage::Root));

    Click(ClassBoard.Choice(c.drug));
    Click(ClassBoard.Choice(c.form));
    SetDose(ClassBoard, c.doseSlider);
    host.Step();
    Click(ClassBoard.StartButton);
    ASSERT_TRUE(host.IsShown(SummaryPage::Root));
    EXPECT_EQ(session->userMainBoardParams.drugType, c.choice.drugType);
    EXPECT_EQ(session->userMainBoardParams.galenicForm, c.choice.galenicForm);
    EXPECT_EQ(session->doseMg, c.choice.dosePA);
    EXPECT_EQ(
        host.LabelText(SummaryPage::Title),
        Quillon::Substance::Objective::GetDrugTypeName(c.choice.drugType) + " " +
            std::to_string(c.choice.dosePA) + " mg (" +
            Quillon::Substance::GalenicFormNameFromEnum::GetNameFromEnum(c.choice.galenicForm) +
            ")");

    Click(SummaryPage::StartButton);
    ASSERT_TRUE(host.IsShown(SimulationPage::Root));
    EXPECT_TRUE(host.IsShown(AnatomyPage::Root));
    EXPECT_FALSE(host.IsShown("CompartmentDiagram"));
    EXPECT_LT(RunToEvaluation(), 400) << "the run never ended";
    EXPECT_TRUE(session->SimuHasEnded());
    EXPECT_GE(session->curDuration, session->maxDuration);
    EXPECT_EQ(host.LabelText(EvaluationPage::Result), FrenchAppContent().Text(c.message));

    const auto* simulated = host.FindComponent<PolylineShape>(SimulationPage::Curve("Liberated"));
    ASSERT_NE(simulated, nullptr);
    EXPECT_GT(simulated->PointCount(), 10u);
    Click(EvaluationPage::NextButton);
    EXPECT_FALSE(host.IsShown(SimulationPage::Root));
    EXPECT_FALSE(host.IsShown(AnatomyPage::Root));
    ASSERT_TRUE(host.IsShown(EndPage::Root));
    EXPECT_EQ(host.LabelText(EndPage::RunTitle), host.LabelText(EvaluationPage::Title));
    const auto* ended = host.FindComponent<PolylineShape>(EndPage::Curve("Liberated"));
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->SharedPoints(), simulated->SharedPoints());
    // The end screen's legend names each curve and opens its definition.
    ASSERT_TRUE(host.ClickLink(EndPage::Legend("Absorbed"), "absorption"));
    SettlePopups(host);
    ASSERT_TRUE(host.IsShown(DefinitionPage::Root));
    Click(DefinitionPage::CloseButton);
    EXPECT_FALSE(host.IsShown(DefinitionPage::Root));

    const std::string drugButton = ClassBoard.Choice(c.drug);
    EXPECT_EQ(host.FindComponent<Image>(drugButton)->color, AppStyle::Accent);
    Click(EndPage::MainBoardButton);
    host.Step();
    EXPECT_TRUE(host.IsShown(ClassBoard.Root));
    EXPECT_FALSE(host.IsShown(EndPage::Root));
    // The board starts afresh: no choice lit, the dose at its minimum, no start.
    EXPECT_EQ(host.FindComponent<Image>(drugButton)->color, Color::White());
    EXPECT_EQ(host.SliderValue(ClassBoard.DoseSlider), 0.0f);
    EXPECT_FALSE(host.FindComponent<Button>(ClassBoard.StartButton)->interactable());
    EXPECT_EQ(host.FindComponent<PolylineShape>(SimulationPage::Curve("Liberated"))->PointCount(),
              0u);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppClassRoadTest,
    ::testing::Values(ClassCase{1,
                                "Phormine",
                                "Injection",
                                5,
                                {DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50},
                                ObjectiveMessages::Success},
                      ClassCase{2,
                                "Pataremacol",
                                "Tablet",
                                10,
                                {DrugType::Patarémacol, GalenicForm::Tablet, 0, 1000},
                                ObjectiveMessages::Success},
                      ClassCase{3,
                                "Phormine",
                                "Tablet",
                                5,
                                {DrugType::Phormine, GalenicForm::Tablet, 0, 50},
                                ObjectiveMessages::Gastric},
                      ClassCase{4,
                                "Pataremacol",
                                "Suppository",
                                6,
                                {DrugType::Patarémacol, GalenicForm::Suppository, 0, 600},
                                ObjectiveMessages::UnderDose},
                      ClassCase{2,
                                "Phormine",
                                "Tablet",
                                10,
                                {DrugType::Phormine, GalenicForm::Tablet, 0, 100},
                                ObjectiveMessages::WrongDrug}));

TEST_F(AppSceneTest, FreeEntryWelcomesThenWarnsOfAnOverdoseBeforeGoingOn) {
    Click(EntryPage::FreeEntry);
    host.Step();
    EXPECT_EQ(session->entryType, Quillon::Substance::EntryType::Free);
    // Welcomed over the cases, which free entry goes through as class entry does.
    ASSERT_TRUE(host.IsShown(ObjectivePage::Root));
    EXPECT_TRUE(host.IsShown(WelcomePage::Card));
    Click(WelcomePage::CloseButton);
    EXPECT_FALSE(host.IsShown(WelcomePage::Root));
    Click(ObjectivePage::Case(4));
    ASSERT_TRUE(host.IsShown(FreeBoard.Root));
    EXPECT_FALSE(host.IsShown(ObjectivePage::Root));

    Click(FreeBoard.Drug(DrugType::Patarémacol));
    Click(FreeBoard.Form(GalenicForm::Suppository));
    SetDose(FreeBoard, 15);
    host.Step();
    EXPECT_TRUE(host.IsShown(FreeBoard.AlertButton));
    Click(FreeBoard.StartButton);
    ASSERT_TRUE(host.IsShown(OverdosePage::Root));
    EXPECT_TRUE(host.IsShown(OverdosePage::PataremacolText));
    EXPECT_FALSE(host.IsShown(OverdosePage::PhormineText));
    EXPECT_TRUE(host.IsShown(FreeBoard.Root)) << "the warning opens over the board";

    Click(OverdosePage::BackButton);
    EXPECT_FALSE(host.IsShown(OverdosePage::Root));
    Click(FreeBoard.StartButton);
    Click(OverdosePage::ContinueButton);
    EXPECT_FALSE(host.IsShown(OverdosePage::Root));
    EXPECT_FALSE(host.IsShown(FreeBoard.Root));
    EXPECT_TRUE(host.IsShown(SummaryPage::Root));
    EXPECT_TRUE(session->showPopupDuringAnimation);
    EXPECT_EQ(session->doseMg, 1500);
}

TEST_F(AppSceneTest, TheStartButtonOpensOnceAllThreeChoicesAreMadeInAnyOrder) {
    Click(EntryPage::FreeEntry);
    Click(WelcomePage::CloseButton);
    Click(ObjectivePage::Case(1));
    const auto* start = host.FindComponent<Button>(FreeBoard.StartButton);
    ASSERT_NE(start, nullptr);
    // Each step of each order: the dose, the drug and the form, the last one opening the way.
    const char* orders[][3] = {{"Dose", "Phormine", "Tablet"},
                               {"Phormine", "Dose", "Injection"},
                               {"Tablet", "Dose", "Pataremacol"}};
    for (const auto& order : orders) {
        SCOPED_TRACE(std::string(order[0]) + ", " + order[1] + ", " + order[2]);
        // Back to a board with no choice made, as after a run.
        host.FindComponent<ResetController>("Reset")->ResetToMainBoard();
        SetDose(FreeBoard, 0);
        host.Step();
        for (int step = 0; step < 3; ++step) {
            EXPECT_FALSE(start->interactable()) << "before step " << step;
            if (std::string(order[step]) == "Dose") {
                SetDose(FreeBoard, 5);
            } else {
                Click(FreeBoard.Choice(order[step]));
            }
            host.Step();
        }
        EXPECT_TRUE(start->interactable());
    }
}

// The speed and play/pause controls are checked press by press in the simulation screen's own
// tests; here a chosen speed carries the run on while the views are switched.
TEST_F(AppSceneTest, TheViewSwitchLeavesTheRunGoing) {
    AppRun::Open(host, {.screen = "simulation", .seconds = 1.0f / 60.0f, .frames = 1});
    session = SimuManager::Instance().Get();
    ASSERT_TRUE(host.IsShown(SimulationPage::Root));
    Click(SimulationPage::Speed4);
    EXPECT_EQ(session->timeMultiplier, 2400.0f);
    const float minute = session->curDuration;
    host.Step(1.0f, 1);
    EXPECT_GT(session->curDuration, minute);

    const auto mark = [this](const std::string& button) {
        return host.FindComponent<Image>(button)->color;
    };
    Click(SimulationPage::CompartmentalButton);
    EXPECT_TRUE(host.IsShown("CompartmentDiagram"));
    EXPECT_TRUE(host.IsShown(SimulationPage::DiagramLabels));
    EXPECT_FALSE(host.IsShown(AnatomyPage::Root));
    EXPECT_FALSE(host.IsShown(SimulationPage::AnatomyLabels));
    EXPECT_EQ(mark(SimulationPage::CompartmentalButton), AppStyle::Accent);
    EXPECT_EQ(mark(SimulationPage::OrganicButton), Color::White());
    Click(SimulationPage::OrganicButton);
    EXPECT_TRUE(host.IsShown(AnatomyPage::Root));
    EXPECT_FALSE(host.IsShown("CompartmentDiagram"));
    EXPECT_EQ(mark(SimulationPage::OrganicButton), AppStyle::Accent);
    EXPECT_EQ(mark(SimulationPage::CompartmentalButton), Color::White());
}

// Both views get their fifty particles; a free run's first timed popup pauses it, closing the
// popup lets it go on; replaying starts the run and its curves afresh.
TEST_F(AppSceneTest, AFreeRunHasItsParticlesAndPopupsAndReplaysAfresh) {
    Click(EntryPage::FreeEntry);
    Click(WelcomePage::CloseButton);
    Click(ObjectivePage::Case(1));
    Click(FreeBoard.Drug(DrugType::Phormine));
    Click(FreeBoard.Form(GalenicForm::Intravenous_Injection));
    SetDose(FreeBoard, 5);
    host.Step();
    Click(FreeBoard.StartButton);
    Click(SummaryPage::StartButton);
    ASSERT_TRUE(host.IsShown(SimulationPage::Root));
    ASSERT_NE(session->ThreeDParticleList, nullptr);
    ASSERT_NE(session->TwoDParticleList, nullptr);
    EXPECT_EQ(session->ThreeDParticleList->size(), 50u);
    EXPECT_EQ(session->TwoDParticleList->size(), 50u);
    EXPECT_EQ(host.GetScene().Find("Particles3D")->GetTransform().ChildCount(), 50u);

    int frames = 0;
    while (!host.IsShown(ExplanationPage::Root) && frames < 100) {
        host.Step(0.1f, 1);
        ++frames;
    }
    ASSERT_TRUE(host.IsShown(ExplanationPage::Root)) << "no timed popup in a free run";
    SettlePopups(host);
    EXPECT_TRUE(session->isSimuPaused);
    Click(ExplanationPage::CloseButton);
    EXPECT_FALSE(session->isSimuPaused);
    EXPECT_GT(session->timeMultiplier, 0.0f);

    // Through the remaining popups to the end of the run.
    Click(SimulationPage::Speed4);
    frames = 0;
    while (!host.IsShown(EvaluationPage::Root) && frames < 400) {
        if (host.IsShown(ExplanationPage::Root)) {
            Click(ExplanationPage::CloseButton);
        }
        host.Step(1.0f, 1);
        ++frames;
    }
    ASSERT_TRUE(host.IsShown(EvaluationPage::Root));
    Click(EvaluationPage::NextButton);
    Click(EndPage::RedoButton);
    ASSERT_TRUE(host.IsShown(RedoPage::Root));
    ASSERT_TRUE(host.Click(RedoPage::WithoutPopups));
    // Gone at once, not popping out over the replay and its first explanation.
    EXPECT_FALSE(host.IsShown(RedoPage::Root));
    host.Step();
    ASSERT_TRUE(host.IsShown(SimulationPage::Root));
    EXPECT_FALSE(host.IsShown(EndPage::Root));
    EXPECT_FALSE(session->showPopupDuringAnimation);
    EXPECT_LT(session->curDuration, 5.0f);
    EXPECT_LT(host.FindComponent<PolylineShape>(SimulationPage::Curve("Liberated"))->PointCount(),
              5u);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// A particle circling an organ wobbles about its circuit, but stays by the organ it is in: a
// learner reads where the dose is from where its particles are.
TEST_F(AppSceneTest, ParticlesInAnOrganStayCloseToItsCircuit) {
    AppRun::Open(host, {.screen = "simulation", .seconds = 1.0f / 60.0f, .frames = 1});
    session = SimuManager::Instance().Get();
    ASSERT_NE(session, nullptr);
    ASSERT_NE(session->TwoDParticleList, nullptr);
    ASSERT_NE(session->ThreeDParticleList, nullptr);
    // In layout units, beyond the circuit's own radius.
    constexpr float Reach = 0.4f;
    int checked = 0;
    for (int frame = 0; frame < 300; ++frame) {
        host.Step(0.1f, 1);
        if (frame % 30 != 29) {
            continue;
        }
        for (const auto* list :
             {session->TwoDParticleList.get(), session->ThreeDParticleList.get()}) {
            const bool flat = list == session->TwoDParticleList.get();
            for (const Ref<Particle>& particle : *list) {
                const OrganPath* path = particle ? particle->CurrentPath() : nullptr;
                if (path == nullptr || !path->isMainOrgan || path->path.Get() == nullptr) {
                    continue;
                }
                const auto [centre, radius] = CircuitAround(*path);
                Vector3 away = particle->GetTransform().WorldPosition() - centre;
                if (flat) {
                    // Drawn in front of its compartment, on purpose.
                    away.z = 0;
                }
                EXPECT_LT(away.Magnitude(), radius + Reach * SceneCamera::WorldScale)
                    << Quillon::Substance::EnumName(path->organ) << (flat ? " 2D" : " 3D");
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

// Resting the pointer on an amount's row shows only the particles in that state.
TEST_F(AppSceneTest, TheAmountRowsAreTheStateLegend) {
    AppRun::Open(host,
                 {.screen = "simulation", .previewSpeed = 600, .seconds = 1.0f, .frames = 10});
    auto shown = [this](bool wanted) {
        int count = 0;
        for (const auto& particle : *session->ThreeDParticleList) {
            count += particle && particle->GetRenderer()->Enabled() &&
                     (particle->ParticleState() == Quillon::Substance::ParticleState::Absorbed) ==
                         wanted;
        }
        return count;
    };
    session = SimuManager::Instance().Get();
    ASSERT_GT(shown(true), 0) << "no absorbed particle to show";
    ASSERT_GT(shown(false), 0) << "no other particle to hide";
    // Paused, so that no particle changes state while the legend is read.
    Click(SimulationPage::PauseButton);
    ASSERT_TRUE(host.Hover(SimulationPage::Legend("Absorbed")));
    host.Step(0.1f, 2);
    EXPECT_GT(shown(true), 0);
    EXPECT_EQ(shown(false), 0);
    EXPECT_TRUE(
        host.Find(SimulationPage::LegendGlow("Absorbed"))->GetComponent<Image>()->Enabled());
    host.Unhover();
    host.Step(0.1f, 2);
    EXPECT_GT(shown(false), 0);
}

// Both graphs of a run, the simulation's and the end screen's, carry its hours.
TEST_F(AppSceneTest, HourMarksStandAtTheirHoursUpToTheRunsDuration) {
    const struct {
        const char* startScreen;
        std::string axis;
    } graphs[] = {{"simulation", SimulationPage::Hours}, {"end", EndPage::Hours}};
    for (const auto& graph : graphs) {
        SCOPED_TRACE(graph.axis);
        // Stepped until the graph shows.
        AppRun::Open(host, {.screen = graph.startScreen, .frames = 0});
        for (int frames = 0; frames < 20 && !host.IsShown(graph.axis.c_str()); ++frames) {
            host.Step(0.5f, 1);
        }
        ASSERT_TRUE(host.IsShown(graph.axis.c_str()));
        session = SimuManager::Instance().Get();
        const auto* axis = host.FindComponent<LayoutRect>(graph.axis);
        ASSERT_NE(axis, nullptr);
        const int lastHour = static_cast<int>(session->maxDuration / 60.0f);
        ASSERT_LT(lastHour, 24);
        for (int hour = 0; hour < 24; ++hour) {
            const std::string path = graph.axis + "/Hour" + std::to_string(hour);
            EXPECT_EQ(host.IsShown(path.c_str()), hour <= lastHour) << path;
            const auto* mark = host.FindComponent<LayoutRect>(path);
            ASSERT_NE(mark, nullptr);
            EXPECT_NEAR(mark->AnchoredPosition().x,
                        static_cast<float>(hour) * 60.0f / session->maxDuration *
                            axis->Rect().width,
                        0.01f);
        }
    }
}

TEST_F(AppSceneTest, AGlossaryWordOnTheBoardOpensItsDefinition) {
    Click(EntryPage::ClassEntry);
    Click(ObjectivePage::Case(1));
    ASSERT_TRUE(host.ClickLink(ClassBoard.FormHeading, "galenicform"));
    SettlePopups(host);
    ASSERT_TRUE(host.IsShown(DefinitionPage::Root));
    const std::string shown = host.LabelText(DefinitionPage::Description).value_or("");
    EXPECT_FALSE(shown.empty());
    // Closing the form's definition chains to the excipient's.
    Click(DefinitionPage::CloseButton);
    EXPECT_TRUE(host.IsShown(DefinitionPage::Root));
    EXPECT_NE(host.LabelText(DefinitionPage::Description), shown);
    Click(DefinitionPage::CloseButton);
    EXPECT_FALSE(host.IsShown(DefinitionPage::Root));
}

TEST(AppSceneStartTest, StartingOnTheEndScreenPlaysTheRunThroughFirst) {
    UiTestHost host;
    AppRun::Open(host, {.screen = "end", .frames = 0});
    int frames = 0;
    while (!host.Find(EndPage::Root)->ActiveInHierarchy() && frames < 20) {
        host.Step(0.5f, 1);
        ++frames;
    }
    EXPECT_TRUE(host.Find(EndPage::Root)->ActiveInHierarchy());
    EXPECT_FALSE(host.Find(SimulationPage::Root)->ActiveInHierarchy());
    EXPECT_FALSE(host.Find(EvaluationPage::Root)->ActiveInHierarchy());
    EXPECT_EQ(host.LabelText(EvaluationPage::Result),
              FrenchAppContent().Text(ObjectiveMessages::Success));
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// Starting again reloads the scene with the same session and distances, no duplicate of either.
TEST(AppSceneStartTest, RestartingFromTheEndScreenReloadsTheSceneKeepingTheSession) {
    UiTestHost host;
    AppRun::Open(host, {.screen = "end", .frames = 0});
    int frames = 0;
    while (!host.Find(EndPage::Root)->ActiveInHierarchy() && frames < 20) {
        host.Step(0.5f, 1);
        ++frames;
    }
    SimuManager* session = SimuManager::Instance().Get();
    ASSERT_NE(session, nullptr);
    ASSERT_GT(session->prevDuration, 0);
    ASSERT_TRUE(host.Click(EndPage::RestartButton));
    SettlePopups(host);
    // The session outlives the reload: the next run must not start at the last one's minute.
    EXPECT_EQ(session->curDuration, 0);
    EXPECT_EQ(session->prevDuration, 0);
    host.Step(0.5f, 2);
    EXPECT_EQ(SimuManager::Instance().Get(), session);
    EXPECT_EQ(host.GetScene().FindAll<SimuManager>().size(), 1u);
    EXPECT_EQ(host.GetScene().FindAll<StateChangeDistanceDatas>().size(), 1u);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// A speed given at start is every run's first speed, whatever screen the app starts on; the x2
// button doubles it.
TEST(AppSceneStartTest, AGivenSpeedIsTheRunsSpeedFromAnyStartScreen) {
    for (const char* start :
         {"entry", "objective", "board", "summary", "simulation", "evaluation", "end"}) {
        SCOPED_TRACE(start);
        UiTestHost host;
        AppRun::Open(host,
                     {.screen = start, .previewSpeed = 120, .seconds = 1.0f / 60.0f, .frames = 1});
        auto shown = [&host](const std::string& path) {
            return host.Find(path)->ActiveInHierarchy();
        };
        // Forward along the class road, as a learner would, up to the run.
        for (int step = 0; step < 5 && !shown(SimulationPage::Root); ++step) {
            if (shown(EntryPage::Root)) {
                ASSERT_TRUE(host.Click(EntryPage::ClassEntry));
            } else if (shown(ObjectivePage::Root)) {
                ASSERT_TRUE(host.Click(ObjectivePage::Case(2)));
            } else if (shown(ClassBoard.Root)) {
                ASSERT_TRUE(host.Click(ClassBoard.Drug(DrugType::Patarémacol)));
                ASSERT_TRUE(host.Click(ClassBoard.Form(GalenicForm::Tablet)));
                host.FindComponent<Slider>(ClassBoard.DoseSlider)->SetValue(10);
                host.Step();
                ASSERT_TRUE(host.Click(ClassBoard.StartButton));
            } else if (shown(SummaryPage::Root)) {
                ASSERT_TRUE(host.Click(SummaryPage::StartButton));
            }
        }
        ASSERT_TRUE(shown(SimulationPage::Root));
        const SimuManager* session = SimuManager::Instance().Get();
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->timeMultiplier, 120.0f);
        ASSERT_TRUE(host.Click(SimulationPage::Speed2));
        EXPECT_EQ(session->timeMultiplier, 240.0f);
        EXPECT_FALSE(shown(EvaluationPage::Root));
        EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
    }
}

// Two ways on from the end screen in one frame (a click and a key at once): the first is
// taken and the second does nothing, so one screen shows and no question stays open over the
// run (found by the monkey).
TEST(AppSceneStartTest, TheEndScreenTakesOneWayOnAtATime) {
    using Action = void (EndScreen::*)();
    const struct {
        Action first, second;
        std::string shown;
    } cases[] = {
        {&EndScreen::ResetAndGoToAnimationScreenWithPopup, &EndScreen::Redo, SimulationPage::Root},
        {&EndScreen::ResetAndGoToAnimationScreenWithoutPopup, &EndScreen::ResetAndGoToMainBoard,
         SimulationPage::Root},
        {&EndScreen::ResetAndGoToMainBoard, &EndScreen::ResetAndGoToAnimationScreenWithPopup,
         ClassBoard.Root},
        {&EndScreen::ResetAndGoToMainBoard, &EndScreen::Redo, ClassBoard.Root},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        UiTestHost host;
        AppRun::Open(host, {.screen = "end", .frames = 0});
        for (int i = 0; i < 40 && !host.Find(EndPage::Root)->ActiveInHierarchy(); ++i) {
            host.Step(0.5f);
        }
        EndScreen* end = host.FindComponent<EndScreen>(EndPage::Root);
        ASSERT_NE(end, nullptr);
        (end->*c.first)();
        (end->*c.second)();
        host.Step(0.1f, 3);
        int shown = 0;
        for (const std::string& screen : {ClassBoard.Root, SimulationPage::Root, EndPage::Root}) {
            shown += host.Find(screen)->ActiveInHierarchy() ? 1 : 0;
        }
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(host.Find(c.shown)->ActiveInHierarchy());
        EXPECT_FALSE(host.Find(RedoPage::Root)->ActiveInHierarchy());
        // Shown again, the end screen takes its ways on again.
        host.Find(c.shown)->SetActive(false);
        host.Find(EndPage::Root)->SetActive(true);
        end->Redo();
        EXPECT_TRUE(host.Find(RedoPage::Root)->ActiveInHierarchy());
    }
}

// Quitting in the very frame the run reaches its end: the evaluation opens, without the warning
// over it (found by the soak).
TEST(AppSceneStartTest, QuittingAtTheRunsLastMinuteLeavesTheEvaluationAlone) {
    UiTestHost host;
    AppRun::Open(host, {.screen = "simulation", .seconds = 1.0f / 60.0f, .frames = 1});
    SimuManager* session = SimuManager::Instance().Get();
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(host.Click(SimulationPage::Speed4));
    while (!session->SimuHasEnded() && session->curDuration < 100000) {
        host.Step(0.05f);
    }
    ASSERT_FALSE(host.Find(EvaluationPage::Root)->ActiveInHierarchy());
    host.FindComponent<SimulationControls>(SimulationPage::Root)->ShowQuitWarning();
    host.Step();
    EXPECT_TRUE(host.Find(EvaluationPage::Root)->ActiveInHierarchy());
    EXPECT_FALSE(host.Find(QuitPage::Root)->ActiveInHierarchy());
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

TEST(AppSceneStartTest, AnUnknownStartScreenIsNamedAndTheEntryShown) {
    UiTestHost host;
    AppRun::Open(host, {.screen = "x", .seconds = 1.0f / 60.0f, .frames = 1});
    ASSERT_FALSE(host.ErrorLog().empty());
    EXPECT_EQ(host.ErrorLog().front(), "App scene: no start screen 'x'; starting on entry");
    EXPECT_TRUE(host.Find(EntryPage::Root)->ActiveInHierarchy());
}

} // namespace

namespace {

// The scattering pass lies on the organs wherever the window puts the picture: its mask camera
// looks through the same lens, and the part of the screen it blurs holds every translucent organ.
TEST(SceneCameraTest, TheScatteringPassSitsOnTheOrgansAtEverySize) {
    for (const Vector2 window :
         {Vector2{800, 1280}, Vector2{1024, 768}, Vector2{1280, 720}, Vector2{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
        UiTestHost host;
        // Frames drawn, as the mask is drawn with them.
        HeadlessDrawing drawing(host.Backend());
        AppRun::Open(host, {.window = window, .scattering = true});
        const Camera* camera = host.FindComponent<Camera>(MainCamera);
        const auto* effect = host.FindComponent<CP_SSSSS_Main>(MainCamera);
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(effect, nullptr);
        ASSERT_TRUE(effect->maskRenderCamera);
        EXPECT_EQ(effect->maskRenderCamera->settings.lens, camera->settings.lens);
        ASSERT_EQ(camera->PixelWidth(), static_cast<int>(window.x));
        ASSERT_EQ(camera->PixelHeight(), static_cast<int>(window.y));
        const std::optional<ScreenRect> blurred = effect->ScatteringRect(*camera);
        ASSERT_TRUE(blurred.has_value());
        // Only the anatomy's part of the screen, not the whole of it.
        EXPECT_LT(blurred->width * blurred->height, 0.6f * window.x * window.y);
        int organs = 0;
        for (const CP_SSSSS_Object* organ : host.GetScene().FindAll<CP_SSSSS_Object>()) {
            const Renderer* renderer = organ->GetComponent<Renderer>();
            if (!organ->IsShown() || renderer == nullptr || !renderer->mesh) {
                continue;
            }
            const Vector3 centre = renderer->GetTransform().LocalToWorldMatrix().MultiplyPoint(
                renderer->mesh->GetBounds().Center());
            const Vector3 pixel = camera->WorldToScreenPoint(centre);
            EXPECT_TRUE(blurred->Contains(pixel.x, pixel.y)) << organ->Object().Name();
            ++organs;
        }
        EXPECT_GT(organs, 3);
    }
}

// While the run is shown the camera draws the scene frame's picture where the screen places the
// frame, at every window size; elsewhere it draws on the whole screen.
TEST(SceneCameraTest, TheCameraLooksThroughTheSceneFrameWhileTheRunIsShown) {
    for (const Vector2 window :
         {Vector2{800, 1280}, Vector2{1024, 768}, Vector2{1280, 720}, Vector2{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
        UiTestHost host;
        AppRun::Open(host, {.window = window});
        const Camera* camera = host.FindComponent<Camera>(MainCamera);
        ASSERT_NE(camera, nullptr);
        // Each view places the frame for its own picture; the lens follows it there.
        for (const std::string& view :
             {SimulationPage::OrganicButton, SimulationPage::CompartmentalButton,
              SimulationPage::OrganicButton}) {
            SCOPED_TRACE(view);
            ASSERT_TRUE(host.Click(view));
            host.Step(0.1f, 1);
            const UiRect frame = host.Find(SimulationPage::SceneFrame)
                                     ->GetComponent<LayoutRect>()
                                     ->ScreenRectangle();
            const CameraLens& lens = camera->settings.lens;
            EXPECT_NEAR(lens.x * window.x, frame.x, 0.5f);
            EXPECT_NEAR(lens.y * window.y, frame.y, 0.5f);
            EXPECT_NEAR(lens.width * window.x, frame.width, 0.5f);
            EXPECT_NEAR(lens.height * window.y, frame.height, 0.5f);
            EXPECT_NEAR(frame.width / frame.height, 16.0f / 9.0f, 1e-3f)
                << "the frame keeps its shape";
        }
        host.Find(SimulationPage::Root)->SetActive(false);
        host.Step();
        EXPECT_TRUE(camera->settings.lens.IsWhole());
    }
}

// A part the builders hand each other or find by name and miss is logged: the build and a road
// through every screen, its popups and the tour log no error.
TEST(AppSceneBuild, TheBuildAndARoadThroughEveryScreenLogNoError) {
    using namespace AppPages;
    platform::UiTestHost host;
    AppRun::Load(host);
    ASSERT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
    AppRun::StartRun(host, Quillon::Substance::DrugType::Phormine,
                     Quillon::Substance::GalenicForm::Intravenous_Injection);
    host.Step(0.1f, 5);
    ASSERT_TRUE(host.Click(SimulationPage::GuideButton));
    for (int step = 0; step < 5; ++step) {
        ASSERT_TRUE(host.Click(GuidePage::NextButton));
    }
    ASSERT_TRUE(host.Click(SimulationPage::LegendName("Liberated")));
    SettlePopups(host);
    ASSERT_TRUE(host.Click(DefinitionPage::CloseButton));
    SettlePopups(host);
    ASSERT_TRUE(host.Click(SimulationPage::QuitButton));
    SettlePopups(host);
    ASSERT_TRUE(host.Click(QuitPage::StayButton));
    SettlePopups(host);
    ASSERT_TRUE(host.Click(SimulationPage::CompartmentalButton));
    host.Step(0.1f, 3);
    ASSERT_TRUE(host.Click(SimulationPage::OrganicButton));
    AppRun::FinishRun(host);
    host.Step(0.1f, 3);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

} // namespace
