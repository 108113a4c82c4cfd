// The simulation screen's guided tour through the app scene: "?" opens it on its first step with
// the run held, the steps go forward and back with their parts framed, Escape closes it at any
// step and the run goes on, a run the learner had paused stays paused.
#include "AppPages.hpp"
#include "AppRun.hpp"
#include "app/AppContent.hpp"
#include "app/run/GuideTour.hpp"
#include "app/tools/RunFigures.hpp"

#include "platform/ui/Button.hpp"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;

using AppPages::GuidePage;
using AppPages::SimulationPage;

class GuideTourTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppRun::Load(host);
        AppRun::StartRun(host, DrugType::Phormine, GalenicForm::Suppository);
        host.Step(0.1f, 5);
        tour = host.FindComponent<GuideTour>(SimulationPage::Root);
        ASSERT_NE(tour, nullptr);
    }

    UiTestHost host;
    GuideTour* tour = nullptr;
};

TEST_F(GuideTourTest, StepsThroughTheScreenAndClosesWithEscapeAtAnyStep) {
    const AppContent& texts = FrenchAppContent();
    const char* keys[] = {"guide.views", "guide.speed", "guide.gauges", "guide.graph",
                          "guide.glossary"};
    EXPECT_FALSE(host.IsShown(GuidePage::Root));
    ASSERT_TRUE(host.Click(SimulationPage::GuideButton));
    ASSERT_TRUE(host.IsShown(GuidePage::Root));
    EXPECT_TRUE(SimuManager::Instance()->isSimuPaused);
    ASSERT_EQ(tour->StepCount(), 5u);
    const float minute = SimuManager::Instance()->curDuration;
    for (std::size_t step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(tour->StepIndex(), step);
        EXPECT_EQ(host.LabelText(GuidePage::Text), texts.Text(keys[step]));
        EXPECT_EQ(host.LabelText(GuidePage::Counter),
                  Fill(texts.Text("guide.counter"), {std::to_string(step + 1), "5"}));
        EXPECT_EQ(host.FindComponent<Button>(GuidePage::PreviousButton)->interactable(), step > 0);
        EXPECT_EQ(host.LabelText(GuidePage::NextLabel),
                  texts.Text(step == 4 ? "guide.last" : "guide.next"));
        if (step < 4) {
            ASSERT_TRUE(host.Click(GuidePage::NextButton));
        }
    }
    // Framed: the graph at its step, and nothing of it at another.
    ASSERT_TRUE(host.Click(GuidePage::PreviousButton));
    EXPECT_TRUE(host.IsShown(GuidePage::FrameAround(SimulationPage::Graph)));
    ASSERT_TRUE(host.Click(GuidePage::PreviousButton));
    EXPECT_FALSE(host.IsShown(GuidePage::FrameAround(SimulationPage::Graph)));
    EXPECT_TRUE(host.IsShown(GuidePage::FrameAround(SimulationPage::Legend("Absorbed"))));
    EXPECT_EQ(SimuManager::Instance()->curDuration, minute) << "the run went on under the tour";

    host.PressKey(Key::Escape);
    EXPECT_FALSE(host.IsShown(GuidePage::Root));
    EXPECT_FALSE(host.IsShown(GuidePage::FrameAround(SimulationPage::Legend("Absorbed"))));
    EXPECT_FALSE(SimuManager::Instance()->isSimuPaused);
    host.Step(0.5f, 2);
    EXPECT_GT(SimuManager::Instance()->curDuration, minute);

    // "Terminer" on the last step closes it too.
    ASSERT_TRUE(host.Click(SimulationPage::GuideButton));
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(host.Click(GuidePage::NextButton));
    }
    EXPECT_FALSE(host.IsShown(GuidePage::Root));
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

TEST_F(GuideTourTest, ARunPausedBeforeTheTourStaysPaused) {
    SimuManager::Instance()->PauseSimu();
    ASSERT_TRUE(host.Click(SimulationPage::GuideButton));
    ASSERT_TRUE(host.Click(GuidePage::CloseButton));
    EXPECT_FALSE(host.IsShown(GuidePage::Root));
    EXPECT_TRUE(SimuManager::Instance()->isSimuPaused);
    // Escape with the tour shut does nothing to it.
    host.PressKey(Key::Escape);
    EXPECT_FALSE(host.IsShown(GuidePage::Root));
}

// The tour holds the run: the speeds and "Lecture" pressed under its card do nothing, and once
// it closes the run goes on at the speed it had.
TEST_F(GuideTourTest, TheSpeedsAndPlayDoNothingWhileTheTourHoldsTheRun) {
    SimuManager& session = *SimuManager::Instance();
    const float speed = session.timeMultiplier;
    ASSERT_GT(speed, 0.0f);
    ASSERT_TRUE(host.Click(SimulationPage::GuideButton));
    const float minute = session.curDuration;
    for (const std::string& control :
         {SimulationPage::Speed2, SimulationPage::PlayButton, SimulationPage::Speed4}) {
        SCOPED_TRACE(control);
        ASSERT_TRUE(host.Click(control));
        host.Step(0.5f, 2);
        EXPECT_TRUE(session.isSimuPaused);
        EXPECT_EQ(session.curDuration, minute) << "the run went on under the tour";
        EXPECT_TRUE(host.IsShown(GuidePage::Root));
        EXPECT_TRUE(host.IsShown(SimulationPage::PlayButton));
    }
    ASSERT_TRUE(host.Click(GuidePage::CloseButton));
    EXPECT_FALSE(session.isSimuPaused);
    EXPECT_EQ(session.timeMultiplier, speed);
    host.Step(0.5f, 2);
    EXPECT_GT(session.curDuration, minute);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// The learner's pause and the tour each hold the run: it goes on only once both let it go.
TEST_F(GuideTourTest, TheLearnersPauseOutlastsTheTourAndPlayWaitsForTheTourToClose) {
    SimuManager& session = *SimuManager::Instance();
    ASSERT_TRUE(host.Click(SimulationPage::PauseButton));
    ASSERT_TRUE(host.Click(SimulationPage::GuideButton));
    ASSERT_TRUE(host.Click(GuidePage::CloseButton));
    EXPECT_TRUE(session.isSimuPaused) << "the tour resumed the learner's pause";
    ASSERT_TRUE(host.Click(SimulationPage::GuideButton));
    ASSERT_TRUE(host.Click(SimulationPage::PlayButton));
    EXPECT_TRUE(session.isSimuPaused) << "Lecture resumed the run under the tour";
    host.PressKey(Key::Escape);
    EXPECT_FALSE(host.IsShown(GuidePage::Root));
    EXPECT_TRUE(session.isSimuPaused);
    ASSERT_TRUE(host.Click(SimulationPage::PlayButton));
    EXPECT_FALSE(session.isSimuPaused);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

} // namespace
