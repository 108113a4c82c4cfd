// The simulation screen's own controls driven headless through the app scene: the quit warning,
// the blood vessels' switch, and turning and zooming the anatomy.
#include "app/AppContent.hpp"

#include "particles/Particle.hpp"
#include "particles/SimuController.hpp"
#include "platform/core/Quaternion.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/popups/LessonPopupContent.hpp"
#include "simulation/SimuManager.hpp"
#include "widgets/controller/ScrollWheelOrganZoom.hpp"
#include "widgets/ui/Popup_In_Out.hpp"
#include "widgets/ui/SlidingCheckbox.hpp"
#include "widgets/ui/ToggleC.hpp"

#include "AppPages.hpp"
#include "AppRun.hpp"
#include "SettlePopups.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;
using namespace AppPages;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;

// The app opened on a run under way; a reload of the scene (leaving the run) opens the entry.
class SimulationScreenControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppRun::Open(host, {.screen = "simulation",
                            .seconds = 1.0f / 60.0f,
                            .frames = 1,
                            .reloadScreen = "entry",
                            .builds = &loads});
        session = SimuManager::Instance().Get();
        ASSERT_NE(session, nullptr);
        ASSERT_TRUE(host.IsShown(SimulationPage::Root));
        anatomy = &host.Find(AnatomyPage::Root)->GetTransform();
    }

    void Click(const std::string& path) {
        ASSERT_TRUE(host.Click(path)) << path;
        SettlePopups(host);
    }

    Renderer& Vessels() const { return *host.FindComponent<Renderer>(AnatomyPage::BloodVessels); }

    // Degrees between the anatomy's pose and its starting one.
    float Turn() const {
        return Quaternion::Angle(Quaternion::Identity(), anatomy->WorldRotation());
    }

    Vector2 LiverNameAt() const {
        return host.FindComponent<LayoutRect>(SimulationPage::AnatomyLabel("organ.liver"))
            ->AnchoredPosition();
    }

    UiTestHost host;
    int loads = 0;
    SimuManager* session = nullptr;
    Transform* anatomy = nullptr;
};

// After each press, what the learner sees must be the clock's state: the toggle of the running
// speed alone lit (none while paused), and pause shown while the run goes, play while it stops.
struct PressCase {
    std::string press; // the control pressed
    bool paused;
    float speed;     // the session's multiplier once the press is over
    std::string lit; // the lit speed toggle, or "" for none
};

TEST_F(SimulationScreenControlsTest, TheLitSpeedAndThePlayPauseControlShowTheClock) {
    const auto check = [this](const PressCase& c, const std::string& when) {
        EXPECT_EQ(session->isSimuPaused, c.paused) << when;
        EXPECT_EQ(session->timeMultiplier, c.paused ? 0.0f : c.speed) << when;
        for (const std::string& name :
             {SimulationPage::Speed1, SimulationPage::Speed2, SimulationPage::Speed4}) {
            auto* toggle = host.FindComponent<ToggleC>(name);
            ASSERT_NE(toggle, nullptr) << name;
            const bool lit = c.lit == name;
            EXPECT_EQ(toggle->isOn, lit) << when << ", " << name;
            // An unlit toggle just pressed keeps the focus the press gave it.
            EXPECT_EQ(toggle->GetAnimator()->CurrentState(), lit                      ? "Selected"
                                                             : toggle->HasSelection() ? "Focused"
                                                                                      : "Normal")
                << when << ", " << name;
        }
        EXPECT_EQ(host.IsShown(SimulationPage::PlayButton), c.paused) << when;
        EXPECT_EQ(host.IsShown(SimulationPage::PauseButton), !c.paused) << when;
        // A label over the lit toggle must name the speed it runs at.
        const auto* group = host.FindComponent<ToggleGroupC>(SimulationPage::Speeds);
        EXPECT_EQ(group->currToggle.Get() != nullptr && group->currToggle->isOn, !c.lit.empty())
            << when;
    };
    const std::string& Speed1 = SimulationPage::Speed1;
    const std::string& Speed2 = SimulationPage::Speed2;
    const std::string& Speed4 = SimulationPage::Speed4;
    const std::string& Pause = SimulationPage::PauseButton;
    const std::string& Play = SimulationPage::PlayButton;
    check({"", false, 600.0f, Speed1}, "at the start");
    const PressCase presses[] = {
        {Speed2, false, 1200.0f, Speed2},
        {Pause, true, 0.0f, ""},
        // Play goes on at the normal speed, as its control shows.
        {Play, false, 600.0f, Speed1},
        {Speed4, false, 2400.0f, Speed4},
        {Speed4, false, 2400.0f, Speed4},
        {Pause, true, 0.0f, ""},
        // A speed pressed during a pause leaves the run paused, nothing lit, and is not kept:
        // play goes on at the normal speed.
        {Speed2, true, 0.0f, ""},
        {Speed4, true, 0.0f, ""},
        {Play, false, 600.0f, Speed1},
        {Speed2, false, 1200.0f, Speed2},
        {Pause, true, 0.0f, ""},
        {Play, false, 600.0f, Speed1},
    };
    for (const PressCase& c : presses) {
        Click(c.press);
        host.Step();
        check(c, "after " + c.press);
    }
    const float minute = session->curDuration;
    host.Step(1.0f, 1);
    EXPECT_GT(session->curDuration, minute);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// A pause from elsewhere (a timed popup, the quit warning) shows on the controls too, and so
// does the resume.
TEST_F(SimulationScreenControlsTest, APauseFromTheQuitWarningShowsOnTheControls) {
    Click(SimulationPage::Speed2);
    Click(SimulationPage::QuitButton);
    host.Step();
    EXPECT_TRUE(host.IsShown(SimulationPage::PlayButton));
    EXPECT_FALSE(host.FindComponent<ToggleC>(SimulationPage::Speed2)->isOn);
    Click(QuitPage::StayButton);
    host.Step();
    EXPECT_TRUE(host.IsShown(SimulationPage::PauseButton));
    EXPECT_FALSE(host.IsShown(SimulationPage::PlayButton));
    EXPECT_TRUE(host.FindComponent<ToggleC>(SimulationPage::Speed2)->isOn);
    EXPECT_EQ(session->timeMultiplier, 1200.0f);
}

TEST_F(SimulationScreenControlsTest, TheQuitWarningPausesTheRunAndStayingLetsItGoOn) {
    EXPECT_FALSE(host.IsShown(QuitPage::Root));
    const float speed = session->timeMultiplier;
    ASSERT_GT(speed, 0.0f);
    Click(SimulationPage::QuitButton);
    ASSERT_TRUE(host.IsShown(QuitPage::Root));
    EXPECT_TRUE(session->isSimuPaused);
    EXPECT_EQ(session->timeMultiplier, 0.0f);
    EXPECT_EQ(host.LabelText(QuitPage::Question), FrenchAppContent().Text("quit.question"));
    const float minute = session->curDuration;
    host.Step(1.0f, 3);
    EXPECT_EQ(session->curDuration, minute) << "the run went on behind the warning";

    Click(QuitPage::StayButton);
    EXPECT_FALSE(host.IsShown(QuitPage::Root));
    EXPECT_TRUE(host.IsShown(SimulationPage::Root));
    EXPECT_FALSE(session->isSimuPaused);
    EXPECT_EQ(session->timeMultiplier, speed);
    host.Step(1.0f, 1);
    EXPECT_GT(session->curDuration, minute);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// Escape (staying) pressed while the warning still grows in closes it all the same: the run
// must not go on behind a warning left open.
TEST_F(SimulationScreenControlsTest, StayingWhileTheWarningPopsInClosesIt) {
    ASSERT_TRUE(host.Click(SimulationPage::QuitButton));
    ASSERT_TRUE(host.IsShown(QuitPage::Root));
    ASSERT_TRUE(host.FindComponent<Popup_In_Out>(QuitPage::Root)->IsInTransition());
    host.PressKey(Key::Escape);
    SettlePopups(host);
    EXPECT_FALSE(host.IsShown(QuitPage::Root));
    EXPECT_FALSE(session->isSimuPaused);
}

// Staying must not start a run the learner had paused before asking to quit.
TEST_F(SimulationScreenControlsTest, StayingKeepsARunPausedBeforeTheWarningPaused) {
    Click(SimulationPage::PauseButton);
    Click(SimulationPage::QuitButton);
    ASSERT_TRUE(host.IsShown(QuitPage::Root));
    Click(QuitPage::StayButton);
    EXPECT_FALSE(host.IsShown(QuitPage::Root));
    EXPECT_TRUE(session->isSimuPaused);
    EXPECT_EQ(session->timeMultiplier, 0.0f);
    Click(SimulationPage::PlayButton);
    EXPECT_EQ(session->timeMultiplier, 600.0f) << "the speed from before the pause is lost";
}

// A word looked up during a run: the run waits while the definition is read and goes on when it
// is closed; a run the learner paused (a teacher explaining the word) stays paused.
TEST_F(SimulationScreenControlsTest, ADefinitionPausesARunningRunUntilItIsClosed) {
    Click(SimulationPage::Speed2);
    ASSERT_TRUE(host.ClickLink(SimulationPage::LegendName("Absorbed"), "absorption"));
    SettlePopups(host);
    ASSERT_TRUE(host.IsShown(DefinitionPage::Root));
    EXPECT_FALSE(host.IsShown(ExplanationPage::Root));
    EXPECT_TRUE(session->isSimuPaused);
    const float minute = session->curDuration;
    host.Step(1.0f, 3);
    EXPECT_EQ(session->curDuration, minute) << "the run went on behind the definition";
    EXPECT_TRUE(host.IsShown(SimulationPage::PlayButton)) << "the controls must show the pause";
    Click(DefinitionPage::CloseButton);
    host.Step(0.1f, 5);
    EXPECT_FALSE(host.IsShown(DefinitionPage::Root));
    EXPECT_FALSE(session->isSimuPaused);
    EXPECT_EQ(session->timeMultiplier, 1200.0f) << "the run came back at another speed";

    Click(SimulationPage::PauseButton);
    ASSERT_TRUE(host.ClickLink(SimulationPage::LegendName("Absorbed"), "absorption"));
    SettlePopups(host);
    ASSERT_TRUE(host.IsShown(DefinitionPage::Root));
    Click(DefinitionPage::CloseButton);
    host.Step(0.1f, 5);
    EXPECT_FALSE(host.IsShown(DefinitionPage::Root));
    EXPECT_TRUE(session->isSimuPaused);
    EXPECT_EQ(session->timeMultiplier, 0.0f);
    Click(SimulationPage::PlayButton);
    host.Step();
    EXPECT_FALSE(session->isSimuPaused);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// A free run of Patarémacol tablets, with its timed explanations.
class FreeRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppRun::Load(host);
        session = SimuManager::Instance().Get();
        ASSERT_NE(session, nullptr);
        for (const std::string& path :
             {EntryPage::FreeEntry, WelcomePage::CloseButton, ObjectivePage::Case(2),
              FreeBoard.Drug(DrugType::Patarémacol), FreeBoard.Form(GalenicForm::Tablet)}) {
            ASSERT_TRUE(host.Click(path)) << path;
            host.Step(0.1f, 5);
        }
        host.FindComponent<Slider>(FreeBoard.DoseSlider)->SetValue(10);
        host.Step();
        ASSERT_TRUE(host.Click(FreeBoard.StartButton));
        SettlePopups(host);
        ASSERT_TRUE(host.Click(SummaryPage::StartButton));
        SettlePopups(host);
        host.Step();
        ASSERT_TRUE(host.IsShown(SimulationPage::Root));
        texts = &FrenchLessonPopups().Sequence(DrugType::Patarémacol, GalenicForm::Tablet);
        ASSERT_GE(texts->size(), 2u);
    }

    // Frames of 1/60 s until the explanation opens, at most a minute of real time.
    bool WaitForExplanation() {
        for (int frame = 0; frame < 3600 && !host.IsShown(ExplanationPage::Root); ++frame) {
            host.Step();
        }
        SettlePopups(host);
        return host.IsShown(ExplanationPage::Root);
    }

    std::string Explained() const {
        return host.LabelText(ExplanationPage::Description).value_or("");
    }
    std::string Expected(std::size_t entry) const { return *(*texts)[entry].description; }

    UiTestHost host;
    SimuManager* session = nullptr;
    const std::vector<TimedData>* texts = nullptr;
};

// Reading a definition between two explanations neither loses nor skips one: closing it is not
// closing an explanation.
TEST_F(FreeRunTest, ADefinitionReadBetweenExplanationsSkipsNone) {
    ASSERT_TRUE(WaitForExplanation());
    EXPECT_EQ(Explained(), Expected(0));
    ASSERT_TRUE(host.Click(ExplanationPage::CloseButton));
    SettlePopups(host);
    host.Step(0.1f, 5);
    ASSERT_FALSE(host.IsShown(ExplanationPage::Root));
    EXPECT_FALSE(session->isSimuPaused);
    ASSERT_TRUE(host.ClickLink(SimulationPage::LegendName("Liberated"), "liberation"));
    SettlePopups(host);
    ASSERT_TRUE(host.IsShown(DefinitionPage::Root));
    EXPECT_TRUE(session->isSimuPaused);
    ASSERT_TRUE(host.Click(DefinitionPage::CloseButton));
    SettlePopups(host);
    host.Step(0.1f, 5);
    EXPECT_FALSE(host.IsShown(DefinitionPage::Root));
    EXPECT_FALSE(session->isSimuPaused);
    ASSERT_TRUE(WaitForExplanation()) << "the second explanation never came";
    EXPECT_EQ(Explained(), Expected(1));
    EXPECT_GE(session->curDuration, (*texts)[1].timeCode);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

struct RunCase {
    Quillon::Substance::DrugType drug;
    Quillon::Substance::GalenicForm form;
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << AppRun::DrugButton(c.drug) << " " << AppRun::FormButton(c.form);
}

class EveryRunsExplanationsTest : public ::testing::TestWithParam<RunCase> {};

// Frames of ten seconds at the highest speed pass up to 400 simulated minutes: explanations due
// in one frame must all come, in order, one after the other, the run held still from the first
// until the last of them is closed.
TEST_P(EveryRunsExplanationsTest, LongFramesLoseNoExplanationAndHoldTheRunWhileOneIsOpen) {
    const RunCase& c = GetParam();
    UiTestHost host;
    AppRun::Load(host);
    SimuManager* session = SimuManager::Instance().Get();
    for (const std::string& path :
         {EntryPage::FreeEntry, WelcomePage::CloseButton, ObjectivePage::Case(2),
          FreeBoard.Drug(c.drug), FreeBoard.Form(c.form)}) {
        ASSERT_TRUE(host.Click(path)) << path;
        SettlePopups(host);
    }
    host.FindComponent<Slider>(FreeBoard.DoseSlider)->SetValue(5);
    host.Step();
    ASSERT_TRUE(host.Click(FreeBoard.StartButton));
    ASSERT_TRUE(host.Click(SummaryPage::StartButton));
    host.Step();
    ASSERT_TRUE(host.IsShown(SimulationPage::Root));
    ASSERT_TRUE(host.Click(SimulationPage::Speed4));

    const std::vector<TimedData>& expected = FrenchLessonPopups().Sequence(c.drug, c.form);
    std::vector<std::string> explained;
    for (int frame = 0; frame < 2000 && !host.IsShown(EvaluationPage::Root); ++frame) {
        if (!host.IsShown(ExplanationPage::Root)) {
            host.Step(10.0f);
            continue;
        }
        SettlePopups(host);
        explained.push_back(host.LabelText(ExplanationPage::Description).value_or(""));
        const float minute = session->curDuration;
        EXPECT_TRUE(session->isSimuPaused) << explained.back();
        host.Step(10.0f);
        EXPECT_EQ(session->curDuration, minute) << "the run went on behind " << explained.back();
        ASSERT_TRUE(host.Click(ExplanationPage::CloseButton));
        SettlePopups(host);
    }
    ASSERT_TRUE(host.IsShown(EvaluationPage::Root)) << "the run never ended";
    std::vector<std::string> texts;
    for (const TimedData& entry : expected) {
        texts.push_back(entry.description.value_or(""));
    }
    EXPECT_EQ(explained, texts);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, EveryRunsExplanationsTest,
    ::testing::Values(RunCase{DrugType::Patarémacol, GalenicForm::Tablet},
                      RunCase{DrugType::Patarémacol, GalenicForm::Gastro_Resistant_Tablet},
                      RunCase{DrugType::Patarémacol, GalenicForm::Suppository},
                      RunCase{DrugType::Patarémacol, GalenicForm::Intravenous_Injection},
                      RunCase{DrugType::Phormine, GalenicForm::Tablet},
                      RunCase{DrugType::Phormine, GalenicForm::Gastro_Resistant_Tablet},
                      RunCase{DrugType::Phormine, GalenicForm::Suppository},
                      RunCase{DrugType::Phormine, GalenicForm::Intravenous_Injection}));

// A word of an explanation opens its definition over it; closing the definition leaves the
// explanation up and the run paused for it.
TEST_F(FreeRunTest, AWordOfAnExplanationOpensItsDefinitionOverIt) {
    ASSERT_TRUE(WaitForExplanation());
    const std::string& description = ExplanationPage::Description;
    host.FindComponent<TextLabel>(description)
        ->SetText("Le PA est <link=absorption>absorbé</link> par l’intestin.");
    host.Step();
    ASSERT_TRUE(host.ClickLink(description, "absorption"));
    SettlePopups(host);
    ASSERT_TRUE(host.IsShown(DefinitionPage::Root));
    EXPECT_TRUE(host.IsShown(ExplanationPage::Root));
    ASSERT_TRUE(host.Click(DefinitionPage::CloseButton));
    SettlePopups(host);
    EXPECT_FALSE(host.IsShown(DefinitionPage::Root));
    EXPECT_TRUE(host.IsShown(ExplanationPage::Root));
    EXPECT_TRUE(session->isSimuPaused);
    ASSERT_TRUE(host.Click(ExplanationPage::CloseButton));
    SettlePopups(host);
    EXPECT_FALSE(session->isSimuPaused);
}

// The minute of an explanation reached in the frame a definition opens: the explanation waits
// for the definition to close, and the run stays where it is until the explanation is closed.
TEST_F(FreeRunTest, AnExplanationDueWhileADefinitionIsOpenWaitsForIt) {
    ASSERT_TRUE(WaitForExplanation());
    ASSERT_TRUE(host.Click(ExplanationPage::CloseButton));
    SettlePopups(host);
    host.Step(0.1f, 5);
    ASSERT_TRUE(host.ClickLink(SimulationPage::LegendName("Liberated"), "liberation"));
    SettlePopups(host);
    ASSERT_TRUE(host.IsShown(DefinitionPage::Root));
    // As if the frame that opened it had passed the next explanation's minute.
    session->curDuration = (*texts)[1].timeCode;
    host.Step(0.1f, 10);
    EXPECT_FALSE(host.IsShown(ExplanationPage::Root)) << "the explanation replaced the definition";
    EXPECT_TRUE(host.IsShown(DefinitionPage::Root));
    ASSERT_TRUE(host.Click(DefinitionPage::CloseButton));
    SettlePopups(host);
    host.Step(0.1f, 5);
    EXPECT_FALSE(host.IsShown(DefinitionPage::Root));
    ASSERT_TRUE(host.IsShown(ExplanationPage::Root));
    EXPECT_EQ(Explained(), Expected(1));
    EXPECT_TRUE(session->isSimuPaused);
    EXPECT_EQ(session->curDuration, (*texts)[1].timeCode) << "the run went on between the two";
    ASSERT_TRUE(host.Click(ExplanationPage::CloseButton));
    SettlePopups(host);
    host.Step(0.1f, 5);
    EXPECT_FALSE(session->isSimuPaused);
    EXPECT_GT(session->timeMultiplier, 0.0f);
}

TEST_F(SimulationScreenControlsTest, LeavingReloadsTheSceneAtTheStartWithTheSameSession) {
    Click(SimulationPage::QuitButton);
    Click(QuitPage::LeaveButton);
    host.Step(0.1f, 2);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(SimuManager::Instance().Get(), session);
    EXPECT_EQ(host.GetScene().FindAll<SimuManager>().size(), 1u);
    EXPECT_TRUE(host.IsShown(EntryPage::Root));
    EXPECT_FALSE(host.IsShown(SimulationPage::Root));
    EXPECT_FALSE(host.IsShown(QuitPage::Root));
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// The session keeps its clock across the reload; the next run must not start where the last
// one stopped, with its particles already out and no curve until that minute.
TEST_F(SimulationScreenControlsTest, ARunAfterLeavingStartsAtMinuteZero) {
    const auto liberated = [this] {
        int count = 0;
        for (const auto& list : {session->TwoDParticleList, session->ThreeDParticleList}) {
            for (const auto& particle : *list) {
                count += particle && particle->IsLiberated() ? 1 : 0;
            }
        }
        return count;
    };
    host.Step();
    const int atStart = liberated();
    host.Step(1.0f, 10);
    ASSERT_GT(session->curDuration, 60);
    Click(SimulationPage::QuitButton);
    Click(QuitPage::LeaveButton);
    host.Step(0.1f, 2);
    for (const std::string& path :
         {EntryPage::ClassEntry, ObjectivePage::Case(2), ClassBoard.Drug(DrugType::Patarémacol),
          ClassBoard.Form(GalenicForm::Tablet)}) {
        Click(path);
    }
    host.FindComponent<Slider>(ClassBoard.DoseSlider)->SetValue(10);
    host.Step();
    Click(ClassBoard.StartButton);
    Click(SummaryPage::StartButton);
    ASSERT_TRUE(host.IsShown(SimulationPage::Root));
    host.Step();
    EXPECT_EQ(session->prevDuration, 0);
    EXPECT_LE(session->curDuration, 1);
    EXPECT_EQ(liberated(), atStart) << "particles out as if the last run went on";
    host.Step(0.05f, 20);
    EXPECT_GT(host.FindComponent<PolylineShape>(SimulationPage::Curve("Liberated"))->PointCount(),
              0u);
}

TEST_F(SimulationScreenControlsTest, TheVesselsSwitchShowsAndHidesTheVesselsOnTheOrganicViewOnly) {
    auto* box = host.FindComponent<Quillon::UI::SlidingCheckbox>(SimulationPage::VesselsSwitch);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsLeft()) << "the vessels start shown, the switch on the right";
    EXPECT_TRUE(Vessels().Enabled());
    Click(SimulationPage::VesselsSwitch);
    EXPECT_TRUE(box->IsLeft());
    EXPECT_FALSE(Vessels().Enabled());
    EXPECT_TRUE(host.IsShown(AnatomyPage::Heart)) << "only the vessels go";
    Click(SimulationPage::VesselsSwitch);
    EXPECT_TRUE(Vessels().Enabled());

    Click(SimulationPage::CompartmentalButton);
    EXPECT_FALSE(host.IsShown(SimulationPage::BloodVessels));
    auto* controller = host.FindComponent<SimuController>(SimulationPage::Root);
    ASSERT_NE(controller, nullptr);
    controller->BloodVesselsState(false);
    Click(SimulationPage::OrganicButton);
    EXPECT_TRUE(host.IsShown(SimulationPage::BloodVessels));
    EXPECT_TRUE(Vessels().Enabled()) << "hidden while the compartmental view was shown";
    EXPECT_FALSE(box->IsLeft());
}

struct DragCase {
    std::string path;
    bool turns;
};

void PrintTo(const DragCase& c, std::ostream* out) {
    *out << c.path;
}

class ModelDragTest : public SimulationScreenControlsTest,
                      public ::testing::WithParamInterface<DragCase> {};

// A drag over the 3D view turns the anatomy about its vertical axis and its names follow it;
// the panel, the header and the controls keep their drags.
TEST_P(ModelDragTest, OnlyADragOverTheViewTurnsTheAnatomy) {
    const Vector2 named = LiverNameAt();
    ASSERT_TRUE(host.Drag(GetParam().path, {0.3f, 0.5f}, {0.7f, 0.5f}));
    host.Step();
    if (GetParam().turns) {
        EXPECT_GT(Turn(), 10.0f);
        EXPECT_LT((anatomy->Up() - Vector3::Up()).Magnitude(), 1e-4f) << "tilted, not turned";
        EXPECT_GT((LiverNameAt() - named).Magnitude(), 10.0f) << "the liver's name stayed put";
    } else {
        EXPECT_LT(Turn(), 1e-3f);
        EXPECT_LT((LiverNameAt() - named).Magnitude(), 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, ModelDragTest,
                         ::testing::Values(DragCase{SimulationPage::ModelDragArea, true},
                                           DragCase{SimulationPage::Amounts, false},
                                           DragCase{SimulationPage::Header, false},
                                           DragCase{SimulationPage::Controls, false}));

TEST_F(SimulationScreenControlsTest, TheCompartmentalViewLeavesTheAnatomyAlone) {
    const auto from = host.ScreenPoint(SimulationPage::ModelDragArea, {0.3f, 0.5f});
    const auto to = host.ScreenPoint(SimulationPage::ModelDragArea, {0.7f, 0.5f});
    ASSERT_TRUE(from && to);
    Click(SimulationPage::CompartmentalButton);
    EXPECT_FALSE(host.IsShown(SimulationPage::ModelDragArea));
    host.DragBetween(*from, *to);
    EXPECT_LT(Turn(), 1e-3f);
}

// On a desktop the wheel (or a touchpad's pinch) over the view brings the anatomy closer and
// back; over the amounts panel it leaves the model alone. A quick drag let go keeps the model
// turning a little further.
TEST_F(SimulationScreenControlsTest, TheWheelZoomsAndAReleasedDragTurnsOnALittle) {
    auto* zoom = host.FindComponent<ScrollWheelOrganZoom>(AnatomyPage::Root);
    ASSERT_NE(zoom, nullptr);
    const Vector3 start = anatomy->WorldPosition();
    ASSERT_TRUE(host.Scroll(SimulationPage::Amounts, 3.0f));
    EXPECT_EQ(zoom->increment, 0.0f);
    const auto corner = host.ScreenPoint(SimulationPage::ModelDragArea, {0.1f, 0.5f});
    ASSERT_TRUE(corner);
    host.MovePointerTo(*corner);
    Input::FeedMouseWheel(3.0f);
    host.Step();
    host.Step();
    EXPECT_NEAR(zoom->increment, 0.3f, 1e-6f);
    EXPECT_LT(anatomy->WorldPosition().z, start.z - 0.5f) << "the wheel did not zoom";
    Input::FeedMouseWheel(-3.0f);
    host.Step();
    host.Step();
    EXPECT_NEAR(anatomy->WorldPosition().z, start.z, 1e-4f);

    // A tenth of the view in a quarter of a second.
    ASSERT_TRUE(host.Drag(SimulationPage::ModelDragArea, {0.45f, 0.5f}, {0.55f, 0.5f}, 15));
    const Quaternion released = anatomy->WorldRotation();
    host.Step(1.0f / 60.0f, 120);
    const float further = Quaternion::Angle(released, anatomy->WorldRotation());
    EXPECT_GT(further, 1.0f) << "no inertia after the release";
    EXPECT_LT(further, 45.0f) << "more than a little";
    const Quaternion stopped = anatomy->WorldRotation();
    host.Step(1.0f / 60.0f, 10);
    EXPECT_LT(Quaternion::Angle(stopped, anatomy->WorldRotation()), 1e-3f) << "it never stops";
}

// Spreading two fingers brings the anatomy towards the camera without turning it; a replay puts
// the model back as it stood at the start.
TEST_F(SimulationScreenControlsTest, APinchBringsTheAnatomyCloserAndAReplayPutsItBack) {
    const Vector3 start = anatomy->WorldPosition();
    const auto centre = host.ScreenCenter(SimulationPage::ModelDragArea);
    ASSERT_TRUE(centre);
    host.TwoFingerTouch(*centre - Vector2(50, 0), *centre + Vector2(50, 0),
                        *centre - Vector2(100, 0), *centre + Vector2(100, 0));
    host.Step();
    EXPECT_LT(anatomy->WorldPosition().z, start.z - 0.5f) << "the pinch did not zoom";
    EXPECT_FLOAT_EQ(anatomy->WorldPosition().x, start.x);
    EXPECT_LT(Turn(), 1e-3f) << "two fingers turned the model";
    ASSERT_TRUE(host.Drag(SimulationPage::ModelDragArea, {0.3f, 0.5f}, {0.7f, 0.5f}));
    ASSERT_GT(Turn(), 10.0f);

    Click(SimulationPage::Speed4);
    for (int frame = 0; frame < 400 && !host.IsShown(EvaluationPage::Root); ++frame) {
        host.Step(1.0f, 1);
    }
    ASSERT_TRUE(host.IsShown(EvaluationPage::Root));
    Click(EvaluationPage::NextButton);
    Click(EndPage::RedoButton);
    Click(RedoPage::WithoutPopups);
    host.Step();
    ASSERT_TRUE(host.IsShown(SimulationPage::Root));
    EXPECT_TRUE(host.FindComponent<ToggleC>(SimulationPage::Speed1)->isOn)
        << "the replay runs at the normal speed";
    EXPECT_FALSE(host.FindComponent<ToggleC>(SimulationPage::Speed4)->isOn);
    EXPECT_TRUE(host.IsShown(SimulationPage::PauseButton));
    EXPECT_LT(Turn(), 1e-3f);
    EXPECT_EQ(host.FindComponent<ScrollWheelOrganZoom>(AnatomyPage::Root)->increment, 0.0f);
    EXPECT_NEAR(anatomy->WorldPosition().z, start.z, 1e-5f);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

} // namespace
