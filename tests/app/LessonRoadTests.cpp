// The lesson's road as a learner takes it: each run judged against the case chosen, whichever
// the entry and whatever came before; the explanation after a failed verdict; the way back from
// the case screen, the board and the summary with the choices kept.
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScene.hpp"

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

#include "SettlePopups.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;
using Quillon::Substance::EntryType;

class LessonRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.SetBuildList({[](Scene& scene) { BuildAppScene(scene, {.scattering = false}); }});
        host.LoadScene(0);
        host.Step();
        session = SimuManager::Instance().Get();
        ASSERT_NE(session, nullptr);
    }

    void Click(const std::string& path) { ASSERT_TRUE(host.Click(path)) << path; }

    // From the entry screen to the summary: the entry, the case (1 to 4), and the board's drug,
    // form and dose slider.
    void Choose(const char* entry, int caseNumber, const char* drug, const char* form, float dose) {
        Click(std::string("Canvas/Entry/") + entry);
        if (host.IsShown("Canvas/FreeEntryWelcome")) {
            SettlePopups(host);
            Click("Canvas/FreeEntryWelcome/Card/CloseButton");
            SettlePopups(host);
        }
        Click("Canvas/Objective/Objective" + std::to_string(caseNumber));
        board = session->entryType == EntryType::Free ? "Canvas/MainBoardFree"
                                                      : "Canvas/MainBoardClass";
        ASSERT_TRUE(host.IsShown(board));
        Click(board + "/Choices/" + drug);
        Click(board + "/Choices/" + form);
        host.FindComponent<Slider>(board + "/Choices/DoseSlider")->SetValue(dose);
        host.Step();
        Click(board + "/Choices/StartButton");
        ASSERT_TRUE(host.IsShown("Canvas/Summary"));
    }

    // From the summary through the run, its popups closed as they come, to the verdict.
    void RunToVerdict() {
        Click("Canvas/Summary/Choice/StartButton");
        Click("Canvas/Simulation/Controls/Speeds/Speed4");
        for (int frame = 0; frame < 2000 && !host.IsShown("Canvas/Evaluation"); ++frame) {
            if (host.IsShown("Canvas/TextPopup")) {
                SettlePopups(host);
                Click("Canvas/TextPopup/Card/CloseButton");
                SettlePopups(host);
            }
            host.Step(0.25f, 1);
        }
        ASSERT_TRUE(host.IsShown("Canvas/Evaluation"));
    }

    std::string Verdict() const {
        return host.LabelText("Canvas/Evaluation/Card/Result").value_or("<none>");
    }

    // The explanation shown under the verdict, or "" when there is none.
    std::string Explanation() const {
        return host.IsShown("Canvas/Evaluation/Card/Explanation")
                   ? host.LabelText("Canvas/Evaluation/Card/Explanation/Text").value_or("")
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
            if (host.IsShown(panel + "/Case" + std::to_string(i))) {
                EXPECT_EQ(shown, 0) << "two cases shown on " << panel;
                shown = i;
            }
        }
        return shown;
    }

    UiTestHost host;
    SimuManager* session = nullptr;
    std::string board;
};

struct FreeRun {
    const char* name;
    bool afterClassSession;
    int caseNumber;
    const char* drug;
    const char* form;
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
        Choose("ClassEntry", 4, "Pataremacol", "Suppository", 7);
        RunToVerdict();
        ASSERT_EQ(Verdict(), FrenchAppContent().Text(ObjectiveMessages::Success));
        Click("Canvas/Evaluation/NextButton");
        Click("Canvas/End/Actions/RestartButton");
        host.Step(0.1f, 2);
        ASSERT_TRUE(host.IsShown("Canvas/Entry"));
        EXPECT_EQ(session->curObjective().index, -1) << "the reloaded lesson keeps its old case";
    }
    Choose("FreeEntry", run.caseNumber, run.drug, run.form, run.dose);
    EXPECT_EQ(session->entryType, EntryType::Free);
    EXPECT_EQ(session->curObjective().index, run.caseNumber - 1);
    EXPECT_EQ(CaseShownOn("Canvas/Summary/CasePanel"), run.caseNumber);
    RunToVerdict();
    EXPECT_EQ(Verdict(), FrenchAppContent().Text(run.verdict));
    EXPECT_EQ(Explanation(), CaseExplanation(run.caseNumber, run.explanation));
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LessonFreeRoadTest,
    ::testing::Values(FreeRun{"FreshRight", false, 1, "Phormine", "Injection", 5,
                              ObjectiveMessages::Success, "success"},
                      FreeRun{"FreshWrongDrug", false, 1, "Pataremacol", "Tablet", 1,
                              ObjectiveMessages::WrongDrug, "drug"},
                      FreeRun{"FreshWrongForm", false, 3, "Phormine", "Suppository", 5,
                              ObjectiveMessages::Diarrhoea, "Suppository"},
                      FreeRun{"AfterClassRight", true, 2, "Pataremacol", "Tablet", 10,
                              ObjectiveMessages::Success, "success"},
                      FreeRun{"AfterClassUnderDose", true, 2, "Pataremacol", "Tablet", 5,
                              ObjectiveMessages::UnderDose, "under"}));

// Case 3's answer: Phormine in a gastro-resistant capsule, 50 mg. Its verdict, and on the end
// screen its own narration, the one that says most of the dose is degraded.
TEST_F(LessonRoadTest, CaseThreesAnswerSucceedsAndIsNarratedAsItsOwnRun) {
    Choose("ClassEntry", 3, "Phormine", "TabletGr", 5);
    EXPECT_EQ(CaseShownOn("Canvas/Summary/CasePanel"), 3);
    RunToVerdict();
    EXPECT_EQ(Verdict(), FrenchAppContent().Text(ObjectiveMessages::Success));
    EXPECT_EQ(Explanation(), CaseExplanation(3, "success"));
    Click("Canvas/Evaluation/NextButton");
    ASSERT_TRUE(host.IsShown("Canvas/End"));
    const auto* end = host.FindComponent<EndScreen>("Canvas/End");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->ClipToPlay(), NarrationClips::Get("end.phormine.tablet_gr"));
    EXPECT_TRUE(host.IsShown("Canvas/End/Run/Phormine.summary.formTabletGr"));
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// "Retour", and Escape, go back one screen: from the summary to the board, from the board to
// the cases, from the cases to the entry; the choices made stay made, the case is forgotten only
// on the entry screen.
TEST_F(LessonRoadTest, TheWayBackKeepsTheChoicesAndForgetsTheCaseOnlyAtTheEntry) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Retour");
        const auto back = [this, escape](const std::string& screen) {
            if (escape) {
                host.PressKey(Key::Escape);
            } else {
                Click(screen + "/BackButton");
            }
            host.Step();
        };
        Choose("FreeEntry", 4, "Pataremacol", "Suppository", 7);
        back("Canvas/Summary");
        ASSERT_TRUE(host.IsShown("Canvas/MainBoardFree"));
        EXPECT_FALSE(host.IsShown("Canvas/Summary"));
        EXPECT_EQ(CaseShownOn("Canvas/MainBoardFree/CasePanel"), 4);
        const std::string choices = "Canvas/MainBoardFree/Choices/";
        EXPECT_EQ(host.FindComponent<Image>(choices + "Suppository")->color, AppStyle::Accent);
        EXPECT_EQ(host.SliderValue(choices + "DoseSlider"), 7.0f);
        EXPECT_TRUE(host.FindComponent<Button>(choices + "StartButton")->interactable());
        EXPECT_TRUE(host.IsShown(choices + "DrugInfo.board.infoPataremacol"));

        back("Canvas/MainBoardFree");
        ASSERT_TRUE(host.IsShown("Canvas/Objective"));
        EXPECT_FALSE(host.IsShown("Canvas/MainBoardFree"));
        EXPECT_EQ(session->curObjective().index, 3);
        back("Canvas/Objective");
        ASSERT_TRUE(host.IsShown("Canvas/Entry"));
        EXPECT_FALSE(host.IsShown("Canvas/Objective"));
        EXPECT_EQ(session->curObjective().index, -1);
        EXPECT_EQ(session->userMainBoardParams.dosePA, 700) << "the learner's choice is kept";
        EXPECT_EQ(host.Find("Canvas/Entry/BackButton"), nullptr);
        if (escape) {
            // Escape on the entry screen has nowhere to go.
            back("Canvas/Entry");
            EXPECT_TRUE(host.IsShown("Canvas/Entry"));
        }
    }
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// Escape closing a popup over a screen closes only the popup: the screen stays.
TEST_F(LessonRoadTest, EscapeOverAPopupClosesItAndStaysOnTheScreen) {
    Click("Canvas/Entry/FreeEntry");
    ASSERT_TRUE(host.IsShown("Canvas/FreeEntryWelcome"));
    SettlePopups(host);
    host.PressKey(Key::Escape);
    host.Step();
    SettlePopups(host);
    EXPECT_FALSE(host.IsShown("Canvas/FreeEntryWelcome"));
    EXPECT_TRUE(host.IsShown("Canvas/Objective"));
}

// The board says what "PA" means in class entry too, where no timed popup explains it.
TEST_F(LessonRoadTest, TheClassBoardExplainsPA) {
    Click("Canvas/Entry/ClassEntry");
    Click("Canvas/Objective/Objective2");
    const std::string heading =
        host.LabelText("Canvas/MainBoardClass/Choices/DrugHeading").value_or("");
    EXPECT_NE(heading.find("Principe actif (PA)"), std::string::npos) << heading;
}

// The board tells what the drug chosen treats and its doses; back on the board for a new choice,
// with none made, it asks for one again.
TEST_F(LessonRoadTest, TheBoardDescribesTheDrugChosenUntilTheBoardStartsAfresh) {
    const std::string info = "Canvas/MainBoardClass/Choices/DrugInfo.board.";
    Click("Canvas/Entry/ClassEntry");
    Click("Canvas/Objective/Objective2");
    EXPECT_TRUE(host.IsShown(info + "drugHint"));
    EXPECT_FALSE(host.IsShown(info + "infoPataremacol"));
    EXPECT_FALSE(host.IsShown(info + "infoPhormine"));
    Click("Canvas/MainBoardClass/Choices/Phormine");
    EXPECT_TRUE(host.IsShown(info + "infoPhormine"));
    EXPECT_FALSE(host.IsShown(info + "drugHint"));
    Click("Canvas/MainBoardClass/Choices/Pataremacol");
    EXPECT_TRUE(host.IsShown(info + "infoPataremacol"));
    EXPECT_FALSE(host.IsShown(info + "infoPhormine"));
    Click("Canvas/MainBoardClass/Choices/Tablet");
    host.FindComponent<Slider>("Canvas/MainBoardClass/Choices/DoseSlider")->SetValue(10);
    host.Step();
    Click("Canvas/MainBoardClass/Choices/StartButton");
    RunToVerdict();
    Click("Canvas/Evaluation/NextButton");
    Click("Canvas/End/Actions/MainBoardButton");
    host.Step();
    ASSERT_TRUE(host.IsShown("Canvas/MainBoardClass"));
    EXPECT_EQ(CaseShownOn("Canvas/MainBoardClass/CasePanel"), 2);
    EXPECT_TRUE(host.IsShown(info + "drugHint"));
    EXPECT_FALSE(host.IsShown(info + "infoPataremacol"));
}

} // namespace
