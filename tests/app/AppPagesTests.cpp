// The page objects against the scene the app builds: every part a test presses or reads by its
// page constant is there, so that a renamed part fails here, by its path, before it fails a test
// that only finds nothing to click.
#include "AppPages.hpp"
#include "AppRun.hpp"

#include "platform/ui/UiTestHost.hpp"
#include "substance/FormsAndDrugs.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace AppPages;
using Quillon::Substance::DrugTypes;
using Quillon::Substance::GalenicForms;

// Builds one flat list of scene paths, which the test below looks up one by one. The list is kept
// by hand, so a new page constant is checked only once it is added here. Every path must exist
// while the end screen is up, since the lookup happens once, at that point. Constants expected to
// be absent, such as the entry page's back button, must stay out, because the test asserts that
// they find nothing. A path listed twice would only be looked up twice.
std::vector<std::string> EveryPart() {
    // Fixed paths come first. Where a function builds a path from an index or key, only samples
    // are listed, such as Percent(0) and Percent(4), or ComparedCurve(0). The families that vary
    // by case, drug, form or amount are filled in by the loops further down.
    std::vector<std::string> parts{
        AnatomyPage::Root,
        AnatomyPage::BloodVessels,
        AnatomyPage::Heart,
        MainCamera,
        EntryPage::Root,
        EntryPage::ClassEntry,
        EntryPage::ClassEntryLabel,
        EntryPage::FreeEntry,
        EntryPage::GuideButton,
        EntryPage::GuideMissing,
        EntryPage::SoundButton,
        EntryPage::SoundLabel,
        EntryPage::TextSizeButton,
        EntryPage::TextSizeLabel,
        EntryPage::ContactButton,
        EntryPage::FullScreenButton,
        EntryPage::QuitButton,
        WelcomePage::Root,
        WelcomePage::Card,
        WelcomePage::CloseButton,
        ContactPage::Root,
        ContactPage::Card,
        ContactPage::ContactText,
        ContactPage::WebLinks,
        ContactPage::CloseButton,
        ObjectivePage::Root,
        ObjectivePage::BackButton,
        ObjectivePage::CasePage,
        ObjectivePage::PreviousCases,
        ObjectivePage::NextCases,
        OverdosePage::Root,
        OverdosePage::Card,
        OverdosePage::PataremacolText,
        OverdosePage::PhormineText,
        OverdosePage::BackButton,
        OverdosePage::ContinueButton,
        SummaryPage::Root,
        SummaryPage::BackButton,
        SummaryPage::CasePanel,
        SummaryPage::Choice,
        SummaryPage::Title,
        SummaryPage::Caption,
        SummaryPage::ListenButton,
        SummaryPage::StopButton,
        SummaryPage::StartButton,
        SimulationPage::Root,
        SimulationPage::Header,
        SimulationPage::GuideButton,
        SimulationPage::QuitButton,
        SimulationPage::FullScreenButton,
        SimulationPage::CasePanel,
        SimulationPage::Controls,
        SimulationPage::Speeds,
        SimulationPage::Speed1,
        SimulationPage::Speed2,
        SimulationPage::Speed4,
        SimulationPage::PlayButton,
        SimulationPage::PauseButton,
        SimulationPage::OrganicButton,
        SimulationPage::CompartmentalButton,
        SimulationPage::ModelDragArea,
        SimulationPage::SceneFrame,
        SimulationPage::BloodVessels,
        SimulationPage::VesselsSwitch,
        SimulationPage::Organs,
        SimulationPage::OrgansSwitch,
        SimulationPage::AnatomyLabels,
        SimulationPage::AnatomyLabel("organ.liver"),
        SimulationPage::DiagramLabels,
        SimulationPage::Amounts,
        SimulationPage::Hours,
        SimulationPage::StateLegend,
        SimulationPage::SolidSample,
        SimulationPage::StateLegendText("Particles"),
        SimulationPage::StateLegendText("Solid"),
        SimulationPage::StateLegendText("Dashed"),
        SimulationPage::Graph,
        SimulationPage::GraphCursor,
        SimulationPage::BloodLine,
        SimulationPage::ComparedCurve(0),
        SimulationPage::ComparedBloodCurve(0),
        SimulationPage::ComparedLabels,
        SimulationPage::ComparedBloodLabels,
        SimulationPage::GraphReading,
        GuidePage::Root,
        GuidePage::Card,
        GuidePage::Text,
        GuidePage::Counter,
        GuidePage::PreviousButton,
        GuidePage::NextButton,
        GuidePage::NextLabel,
        GuidePage::CloseButton,
        ExplanationPage::Root,
        ExplanationPage::Card,
        ExplanationPage::Description,
        ExplanationPage::CloseButton,
        DefinitionPage::Root,
        DefinitionPage::Card,
        DefinitionPage::Description,
        DefinitionPage::CloseButton,
        DefinitionPage::Paging,
        DefinitionPage::CurrentPage,
        DefinitionPage::PageCount,
        DefinitionPage::PreviousPage,
        DefinitionPage::NextPage,
        QuitPage::Root,
        QuitPage::Card,
        QuitPage::Question,
        QuitPage::StayButton,
        QuitPage::LeaveButton,
        EvaluationPage::Root,
        EvaluationPage::Heading,
        EvaluationPage::Card,
        EvaluationPage::Title,
        EvaluationPage::StateIcon,
        EvaluationPage::Result,
        EvaluationPage::Explanation,
        EvaluationPage::ExplanationText,
        EvaluationPage::NextButton,
        EndPage::Root,
        EndPage::Voice,
        EndPage::Run,
        EndPage::RunTitle,
        EndPage::ListenButton,
        EndPage::StopButton,
        EndPage::NarrationText,
        EndPage::FiguresButton,
        EndPage::FiguresLabel,
        EndPage::Figures,
        EndPage::Figure("BloodPeak"),
        EndPage::Figure("BloodWindow"),
        EndPage::Curves,
        EndPage::CompareChooser,
        EndPage::CompareBy("Absorbed"),
        EndPage::CompareBy("Eliminated"),
        EndPage::Plot,
        EndPage::Hours,
        EndPage::Graph,
        EndPage::GraphCursor,
        EndPage::CursorReadout,
        EndPage::CursorDot("Liberated"),
        EndPage::CursorDot("Blood"),
        EndPage::CursorValue("Blood"),
        EndPage::GraphReading,
        EndPage::GraphUnit,
        EndPage::BloodLine,
        EndPage::BloodCurve,
        EndPage::ToxicLine,
        EndPage::Percent(0),
        EndPage::Percent(4),
        EndPage::ComparedCurve(0),
        EndPage::ComparedBloodCurve(0),
        EndPage::ComparedLabels,
        EndPage::ComparedBloodLabels,
        EndPage::LegendUnder,
        EndPage::LegendBeside,
        EndPage::LegendRun(EndPage::LegendUnder, 3),
        EndPage::LegendTitle(EndPage::LegendBeside, 3),
        EndPage::SaveButton,
        EndPage::SaveMessage,
        EndPage::Actions,
        EndPage::RedoButton,
        EndPage::RestartButton,
        EndPage::MainBoardButton,
        RedoPage::Root,
        RedoPage::Card,
        RedoPage::WithoutPopups,
        RedoPage::CloseButton,
        StudentPromptPage::Root,
        StudentPromptPage::Card,
        StudentPromptPage::Text,
        StudentPromptPage::FirstName,
        StudentPromptPage::ClassName,
        StudentPromptPage::FieldText(StudentPromptPage::FirstName),
        StudentPromptPage::FieldCaret(StudentPromptPage::FirstName),
        StudentPromptPage::ConfirmButton,
        StudentPromptPage::CloseButton,
    };
    // Case numbers start at 1, not 0. Each number adds eight paths, four here and one for each of
    // the four panels in the inner loop, so the four cases add 32.
    for (int number = 1; number <= 4; ++number) {
        parts.push_back(ObjectivePage::Case(number));
        parts.push_back(ObjectivePage::CaseTitle(number));
        parts.push_back(CaseTextOf(ObjectivePage::Case(number)));
        // CaseOn gives the path of a case within a panel, and CaseTitleOf derives the title's path
        // from that. The title is looked up on the class board's panel only, whereas the case
        // itself is looked up on all four panels.
        parts.push_back(CaseTitleOf(CaseOn(ClassBoard.CasePanel, number)));
        // The braced list must hold elements of a single type, or the loop does not compile. It
        // lives until the loop ends, and push_back stores its own strings, so nothing in the
        // result refers back to it.
        for (const std::string& panel : {ClassBoard.CasePanel, FreeBoard.CasePanel,
                                         SummaryPage::CasePanel, SimulationPage::CasePanel}) {
            parts.push_back(CaseOn(panel, number));
        }
    }
    // Only parts that both boards have belong in this loop. A part found on one board alone would
    // fail for the other, so those are added after it. Iterating over pointers avoids copying the
    // two page objects.
    for (const BoardPage* board : {&ClassBoard, &FreeBoard}) {
        // WeightValue is expected on both boards, although the controls that change the weight are
        // expected on the free board only. DrugInfo is given a text key here and a drug in the
        // loop below.
        for (const std::string& part :
             {board->Root, board->BackButton, board->CasePanel, board->Choices, board->DrugHeading,
              board->FormHeading, board->DoseSlider, board->DoseLess, board->DoseMore,
              board->ConcentrationHeading, board->Concentration, board->ExpectedPeak,
              board->WeightValue, board->StartButton, board->DrugInfo("board.drugHint")}) {
            parts.push_back(part);
        }
        for (const auto drug : DrugTypes) {
            parts.push_back(board->Drug(drug));
            parts.push_back(board->DrugInfo(drug));
        }
        for (const auto form : GalenicForms) {
            parts.push_back(board->Form(form));
        }
    }
    // From here to the weight controls, the parts are required of the free board alone.
    parts.push_back(FreeBoard.AlertButton);
    // The test also asserts that these same three fields find nothing on the class board, so
    // moving them into the shared loop above would contradict it.
    for (const std::string& part :
         {FreeBoard.WeightSlider, FreeBoard.WeightLess, FreeBoard.WeightMore}) {
        parts.push_back(part);
    }
    // The summary has one panel and one text per form, while the end screen has a panel for each
    // pair of drug and form. With D drugs, each form therefore adds 2 + D paths.
    for (const auto form : GalenicForms) {
        parts.push_back(SummaryPage::FormPanel(form));
        parts.push_back(SummaryPage::FormText(form));
        for (const auto drug : DrugTypes) {
            parts.push_back(EndPage::FormPanel(drug, form));
        }
    }
    // These keys become part of the paths on both the simulation and the end page, so their
    // spelling must match the scene's on both. Each adds ten paths, 40 in all.
    for (const char* amount : {"Liberated", "Absorbed", "Degraded", "Eliminated"}) {
        // FrameAround takes another page's path and derives the guide's frame from it, so renaming
        // a simulation legend affects the guide's path as well as the legend's own.
        for (const std::string& part :
             {SimulationPage::Legend(amount), SimulationPage::LegendName(amount),
              SimulationPage::LegendSlider(amount), SimulationPage::Curve(amount),
              SimulationPage::LegendPart(amount, "Value"), SimulationPage::LegendMark(amount),
              SimulationPage::LegendGlow(amount),
              GuidePage::FrameAround(SimulationPage::Legend(amount)), EndPage::Legend(amount),
              EndPage::Curve(amount)}) {
            parts.push_back(part);
        }
    }
    return parts;
}

// On the end screen, the run played through: every screen and popup is built by then.
TEST(AppPagesTest, EveryPageConstantNamesAPartOfTheScene) {
    platform::UiTestHost host;
    AppRun::Open(host, {.screen = "end"});
    // Stops at the first frame that shows the end screen. The limit of 600 frames turns a run that
    // never gets there into a failure below instead of an endless loop.
    for (int frame = 0; frame < 600 && !host.IsShown(EndPage::Root); ++frame) {
        host.Step();
    }
    // Fatal on purpose: without the end screen, the lookups below could report many missing paths
    // that all have this one cause.
    ASSERT_TRUE(host.IsShown(EndPage::Root));
    // Only presence is required, not visibility, as most of these parts belong to pages other than
    // the one shown. EXPECT lets the loop go on after a miss, so a single run names every missing
    // path.
    for (const std::string& part : EveryPart()) {
        EXPECT_NE(host.Find(part), nullptr) << part;
    }
    // The first screen has nowhere to go back to; the class board's patient is the case's.
    EXPECT_EQ(host.Find(EntryPage::BackButton), nullptr);
    // Both boards share the BoardPage type, so the class board has these fields too, but they must
    // lead to nothing in the scene.
    for (const std::string& part :
         {ClassBoard.WeightSlider, ClassBoard.WeightLess, ClassBoard.WeightMore}) {
        EXPECT_EQ(host.Find(part), nullptr) << part;
    }
}

} // namespace
