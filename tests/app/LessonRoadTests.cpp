// The lesson's road as a learner takes it: each run judged against the case chosen, whichever
// the entry and whatever came before; the explanation after a failed verdict; the way back from
// the case screen, the board and the summary with the choices kept.
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/endscreen/EndScreen.hpp"
#include "screens/evaluation/ObjectiveEvaluation.hpp"
#include "screens/summary/NarrationClips.hpp"
#include "simulation/SimuManager.hpp"

#include "AppPages.hpp"
#include "AppRun.hpp"
#include "SettlePopups.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;
using namespace AppPages;
using Quillon::Substance::DrugType;
using Quillon::Substance::EntryType;
using Quillon::Substance::GalenicForm;

class LessonRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppRun::Load(host);
        session = SimuManager::Instance().Get();
        ASSERT_NE(session, nullptr);
    }

    void Click(const std::string& path) { ASSERT_TRUE(host.Click(path)) << path; }

    // From the entry screen to the summary: the entry, the case (1 to 4), and the board's drug,
    // form and dose slider.
    void Choose(EntryType entry, int caseNumber, DrugType drug, GalenicForm form, float dose) {
        Click(entry == EntryType::Free ? EntryPage::FreeEntry : EntryPage::ClassEntry);
        if (host.IsShown(WelcomePage::Root)) {
            SettlePopups(host);
            Click(WelcomePage::CloseButton);
            SettlePopups(host);
        }
        Click(ObjectivePage::Case(caseNumber));
        const BoardPage& board = Board(session->entryType);
        ASSERT_TRUE(host.IsShown(board.Root));
        Click(board.Drug(drug));
        Click(board.Form(form));
        host.FindComponent<Slider>(board.DoseSlider)->SetValue(dose);
        host.Step();
        Click(board.StartButton);
        ASSERT_TRUE(host.IsShown(SummaryPage::Root));
    }

    // From the summary through the run, its popups closed as they come, to the verdict.
    void RunToVerdict() {
        Click(SummaryPage::StartButton);
        Click(SimulationPage::Speed4);
        for (int frame = 0; frame < 2000 && !host.IsShown(EvaluationPage::Root); ++frame) {
            if (host.IsShown(ExplanationPage::Root)) {
                SettlePopups(host);
                Click(ExplanationPage::CloseButton);
                SettlePopups(host);
            }
            host.Step(0.25f, 1);
        }
        ASSERT_TRUE(host.IsShown(EvaluationPage::Root));
    }

    std::string Verdict() const {
        return host.LabelText(EvaluationPage::Result).value_or("<none>");
    }

    // The explanation shown under the verdict, or "" when there is none.
    std::string Explanation() const {
        return host.IsShown(EvaluationPage::Explanation)
                   ? host.LabelText(EvaluationPage::ExplanationText).value_or("")
                   : "";
    }

    static std::string CaseExplanation(int caseNumber, const char* key) {
        const auto& explanations = FrenchAppContent().cases[caseNumber - 1].explanations;
        const auto found = explanations.find(key);
        return found != explanations.end() ? found->second : "<missing>";
    }

    // Which of the four case panels the screen shows, 1 to 4, or 0 for none.
    int CaseShownOn(const std::string& panel) const {
        int shown = 0;
        for (int i = 1; i <= 4; ++i) {
            if (host.IsShown(CaseOn(panel, i))) {
                EXPECT_EQ(shown, 0) << "two cases shown on " << panel;
                shown = i;
            }
        }
        return shown;
    }

    UiTestHost host;
    SimuManager* session = nullptr;
};

struct FreeRun {
    const char* name;
    bool afterClassSession;
    int caseNumber;
    DrugType drug;
    GalenicForm form;
    float dose;
    std::string_view verdict;
    const char* explanation; // the case's explanation key
};

void PrintTo(const FreeRun& run, std::ostream* out) {
    *out << run.name;
}

class LessonFreeRoadTest : public LessonRoadTest, public ::testing::WithParamInterface<FreeRun> {};

// A free run is judged against the case its learner chose, not a default one nor the last
// class session's, and its summary shows that case.
TEST_P(LessonFreeRoadTest, TheVerdictJudgesTheCaseChosen) {
    const FreeRun& run = GetParam();
    if (run.afterClassSession) {
        // A whole class session on case 4, then "Recommencer".
        Choose(EntryType::Class, 4, DrugType::Patarémacol, GalenicForm::Suppository, 7);
        RunToVerdict();
        ASSERT_EQ(Verdict(), FrenchAppContent().Text(ObjectiveMessages::Success));
        Click(EvaluationPage::NextButton);
        Click(EndPage::RestartButton);
        host.Step(0.1f, 2);
        ASSERT_TRUE(host.IsShown(EntryPage::Root));
        EXPECT_EQ(session->curObjective().index, -1) << "the reloaded lesson keeps its old case";
    }
    Choose(EntryType::Free, run.caseNumber, run.drug, run.form, run.dose);
    EXPECT_EQ(session->entryType, EntryType::Free);
    EXPECT_EQ(session->curObjective().index, run.caseNumber - 1);
    EXPECT_EQ(CaseShownOn(SummaryPage::CasePanel), run.caseNumber);
    RunToVerdict();
    EXPECT_EQ(Verdict(), FrenchAppContent().Text(run.verdict));
    EXPECT_EQ(Explanation(), CaseExplanation(run.caseNumber, run.explanation));
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LessonFreeRoadTest,
    ::testing::Values(FreeRun{"FreshRight", false, 1, DrugType::Phormine,
                              GalenicForm::Intravenous_Injection, 5, ObjectiveMessages::Success,
                              "success"},
                      FreeRun{"FreshWrongDrug", false, 1, DrugType::Patarémacol,
                              GalenicForm::Tablet, 1, ObjectiveMessages::WrongDrug, "drug"},
                      FreeRun{"FreshWrongForm", false, 3, DrugType::Phormine,
                              GalenicForm::Suppository, 5, ObjectiveMessages::Diarrhoea,
                              "Suppository"},
                      FreeRun{"AfterClassRight", true, 2, DrugType::Patarémacol,
                              GalenicForm::Tablet, 10, ObjectiveMessages::Success, "success"},
                      FreeRun{"AfterClassUnderDose", true, 2, DrugType::Patarémacol,
                              GalenicForm::Tablet, 5, ObjectiveMessages::UnderDose, "under"}));

// Case 3's answer: Phormine in a gastro-resistant capsule, 50 mg. Its verdict, and on the end
// screen its own narration, the one that says most of the dose is degraded.
TEST_F(LessonRoadTest, CaseThreesAnswerSucceedsAndIsNarratedAsItsOwnRun) {
    Choose(EntryType::Class, 3, DrugType::Phormine, GalenicForm::Gastro_Resistant_Tablet, 5);
    EXPECT_EQ(CaseShownOn(SummaryPage::CasePanel), 3);
    RunToVerdict();
    EXPECT_EQ(Verdict(), FrenchAppContent().Text(ObjectiveMessages::Success));
    EXPECT_EQ(Explanation(), CaseExplanation(3, "success"));
    Click(EvaluationPage::NextButton);
    ASSERT_TRUE(host.IsShown(EndPage::Root));
    const auto* end = host.FindComponent<EndScreen>(EndPage::Root);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->ClipToPlay(), NarrationClips::Get("end.phormine.tablet_gr"));
    EXPECT_TRUE(
        host.IsShown(EndPage::FormPanel(DrugType::Phormine, GalenicForm::Gastro_Resistant_Tablet)));
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// "Retour", and Escape, go back one screen: from the summary to the board, from the board to
// the cases, from the cases to the entry; the choices made stay made, the case is forgotten only
// on the entry screen.
TEST_F(LessonRoadTest, TheWayBackKeepsTheChoicesAndForgetsTheCaseOnlyAtTheEntry) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Retour");
        const auto back = [this, escape](const std::string& backButton) {
            if (escape) {
                host.PressKey(Key::Escape);
            } else {
                Click(backButton);
            }
            host.Step();
        };
        Choose(EntryType::Free, 4, DrugType::Patarémacol, GalenicForm::Suppository, 7);
        back(SummaryPage::BackButton);
        ASSERT_TRUE(host.IsShown(FreeBoard.Root));
        EXPECT_FALSE(host.IsShown(SummaryPage::Root));
        EXPECT_EQ(CaseShownOn(FreeBoard.CasePanel), 4);
        EXPECT_EQ(host.FindComponent<Image>(FreeBoard.Form(GalenicForm::Suppository))->color,
                  AppStyle::Accent);
        EXPECT_EQ(host.SliderValue(FreeBoard.DoseSlider), 7.0f);
        EXPECT_TRUE(host.FindComponent<Button>(FreeBoard.StartButton)->interactable());
        EXPECT_TRUE(host.IsShown(FreeBoard.DrugInfo(DrugType::Patarémacol)));

        back(FreeBoard.BackButton);
        ASSERT_TRUE(host.IsShown(ObjectivePage::Root));
        EXPECT_FALSE(host.IsShown(FreeBoard.Root));
        EXPECT_EQ(session->curObjective().index, 3);
        back(ObjectivePage::BackButton);
        ASSERT_TRUE(host.IsShown(EntryPage::Root));
        EXPECT_FALSE(host.IsShown(ObjectivePage::Root));
        EXPECT_EQ(session->curObjective().index, -1);
        EXPECT_EQ(session->userMainBoardParams.dosePA, 700) << "the learner's choice is kept";
        EXPECT_EQ(host.Find(EntryPage::BackButton), nullptr);
        if (escape) {
            // Escape on the entry screen has nowhere to go.
            back(EntryPage::BackButton);
            EXPECT_TRUE(host.IsShown(EntryPage::Root));
        }
    }
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// Escape closing a popup over a screen closes only the popup: the screen stays.
TEST_F(LessonRoadTest, EscapeOverAPopupClosesItAndStaysOnTheScreen) {
    Click(EntryPage::FreeEntry);
    ASSERT_TRUE(host.IsShown(WelcomePage::Root));
    SettlePopups(host);
    host.PressKey(Key::Escape);
    host.Step();
    SettlePopups(host);
    EXPECT_FALSE(host.IsShown(WelcomePage::Root));
    EXPECT_TRUE(host.IsShown(ObjectivePage::Root));
}

// The board says what "PA" means in class entry too, where no timed popup explains it.
TEST_F(LessonRoadTest, TheClassBoardExplainsPA) {
    Click(EntryPage::ClassEntry);
    Click(ObjectivePage::Case(2));
    const std::string heading = host.LabelText(ClassBoard.DrugHeading).value_or("");
    EXPECT_NE(heading.find("Principe actif (PA)"), std::string::npos) << heading;
}

// The board tells what the drug chosen treats and its doses; back on the board for a new choice,
// with none made, it asks for one again.
TEST_F(LessonRoadTest, TheBoardDescribesTheDrugChosenUntilTheBoardStartsAfresh) {
    const std::string hint = ClassBoard.DrugInfo("board.drugHint");
    const std::string pataremacol = ClassBoard.DrugInfo(DrugType::Patarémacol);
    const std::string phormine = ClassBoard.DrugInfo(DrugType::Phormine);
    Click(EntryPage::ClassEntry);
    Click(ObjectivePage::Case(2));
    EXPECT_TRUE(host.IsShown(hint));
    EXPECT_FALSE(host.IsShown(pataremacol));
    EXPECT_FALSE(host.IsShown(phormine));
    Click(ClassBoard.Drug(DrugType::Phormine));
    EXPECT_TRUE(host.IsShown(phormine));
    EXPECT_FALSE(host.IsShown(hint));
    Click(ClassBoard.Drug(DrugType::Patarémacol));
    EXPECT_TRUE(host.IsShown(pataremacol));
    EXPECT_FALSE(host.IsShown(phormine));
    Click(ClassBoard.Form(GalenicForm::Tablet));
    host.FindComponent<Slider>(ClassBoard.DoseSlider)->SetValue(10);
    host.Step();
    Click(ClassBoard.StartButton);
    RunToVerdict();
    Click(EvaluationPage::NextButton);
    Click(EndPage::MainBoardButton);
    host.Step();
    ASSERT_TRUE(host.IsShown(ClassBoard.Root));
    EXPECT_EQ(CaseShownOn(ClassBoard.CasePanel), 2);
    EXPECT_TRUE(host.IsShown(hint));
    EXPECT_FALSE(host.IsShown(pataremacol));
}

} // namespace
