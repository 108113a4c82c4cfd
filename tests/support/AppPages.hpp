// Page objects of the app scene: where each screen's and popup's parts are, by path from the
// canvas, so that a test names what it presses and reads ("the run's pause control"), and a
// renamed part is changed here once. Shown or not: UiTestHost::IsShown, which reports a path
// that names nothing.
#pragma once

#include "substance/FormsAndDrugs.hpp"
#include "substance/Types.hpp"

#include <cstddef>
#include <string>

namespace AppPages {

inline const std::string CanvasRoot = "Canvas";

// One of the four cases a case panel holds, 1 to 4; the panel shows the case chosen alone.
inline std::string CaseOn(const std::string& panel, int number) {
    return panel + "/Case" + std::to_string(number);
}

// A case card's title and text, on a case panel or the case screen.
inline std::string CaseTitleOf(const std::string& card) {
    return card + "/CaseTitle";
}
inline std::string CaseTextOf(const std::string& card) {
    return card + "/CaseText";
}

// The camera of the 3D scene, outside the canvas.
inline const std::string MainCamera = "Main Camera";

// The 3D anatomy, outside the canvas.
struct AnatomyPage {
    static inline const std::string Root = "Anatomy";
    static inline const std::string BloodVessels = Root + "/BloodVessels";
    static inline const std::string Heart = Root + "/Heart";
};

struct EntryPage {
    static inline const std::string Root = CanvasRoot + "/Entry";
    static inline const std::string ClassEntry = Root + "/ClassEntry";
    static inline const std::string ClassEntryLabel = ClassEntry + "/Label";
    static inline const std::string FreeEntry = Root + "/FreeEntry";
    static inline const std::string GuideButton = Root + "/GuideButton";
    // Said where the teacher's guide was looked for, when it is nowhere.
    static inline const std::string GuideMissing = Root + "/GuideMissing";
    static inline const std::string SoundButton = Root + "/SoundButton";
    static inline const std::string SoundLabel = SoundButton + "/Label";
    static inline const std::string TextSizeButton = Root + "/TextSizeButton";
    static inline const std::string TextSizeLabel = TextSizeButton + "/Label";
    static inline const std::string ContactButton = Root + "/ContactButton";
    static inline const std::string FullScreenButton = Root + "/FullScreenButton";
    static inline const std::string QuitButton = Root + "/QuitButton";
    // None: the first screen has nowhere to go back to.
    static inline const std::string BackButton = Root + "/BackButton";
    // Any other part of the screen, by its name.
    static std::string Part(const std::string& name) { return Root + "/" + name; }
};

// The free entry's welcome, over the case screen.
struct WelcomePage {
    static inline const std::string Root = CanvasRoot + "/FreeEntryWelcome";
    static inline const std::string Card = Root + "/Card";
    static inline const std::string CloseButton = Card + "/CloseButton";
};

struct ContactPage {
    static inline const std::string Root = CanvasRoot + "/ContactPopup";
    static inline const std::string Card = Root + "/Card";
    static inline const std::string ContactText = Card + "/ContactText";
    static inline const std::string WebLinks = Card + "/WebLinks";
    static inline const std::string CloseButton = Card + "/CloseButton";
};

// The case (objective) screen: one button per case, 1 to 4.
struct ObjectivePage {
    static inline const std::string Root = CanvasRoot + "/Objective";
    static inline const std::string BackButton = Root + "/BackButton";
    static std::string Case(int number) { return Root + "/Objective" + std::to_string(number); }
    static std::string CaseTitle(int number) { return Case(number) + "/CaseTitle"; }
    // Four cases a page: the page shown ("Page 1 sur 2") and the buttons that turn it.
    static inline const std::string CasePage = Root + "/CasePage";
    static inline const std::string PreviousCases = Root + "/PreviousCases";
    static inline const std::string NextCases = Root + "/NextCases";
    // Names a case file that was ignored, and why.
    static inline const std::string CaseFileNotice = Root + "/CaseFileNotice";
};

// One of the two main boards, the class entry's and the free entry's: the same parts under
// another root.
struct BoardPage {
    std::string Root;
    std::string BackButton = Root + "/BackButton";
    std::string CasePanel = Root + "/CasePanel";
    // The patient's weight under the case: set with its slider and step buttons on the free
    // board, read only on the class board.
    std::string WeightSlider = CasePanel + "/WeightSlider";
    std::string WeightValue = CasePanel + "/WeightValue";
    std::string WeightLess = CasePanel + "/WeightLess";
    std::string WeightMore = CasePanel + "/WeightMore";
    std::string Choices = Root + "/Choices";
    std::string DrugHeading = Choices + "/DrugHeading";
    std::string FormHeading = Choices + "/FormHeading";
    std::string DoseSlider = Choices + "/DoseSlider";
    std::string DoseLess = Choices + "/DoseLess";
    std::string DoseMore = Choices + "/DoseMore";
    // The dose over the patient's blood, and the peak it is expected to reach.
    std::string ConcentrationHeading = Choices + "/ConcentrationHeading";
    std::string Concentration = Choices + "/Concentration";
    std::string ExpectedPeak = Choices + "/ExpectedPeak";
    // The free board's button that opens the overdose warning's explanation.
    std::string AlertButton = Choices + "/AlertButton";
    std::string StartButton = Choices + "/StartButton";

    std::string Drug(Quillon::Substance::DrugType drug) const {
        return Choice(Quillon::Substance::Record(drug).name);
    }
    std::string Form(Quillon::Substance::GalenicForm form) const {
        return Choice(Quillon::Substance::Record(form).name);
    }
    // A drug's or a form's button by its name ("Pataremacol", "TabletGr").
    std::string Choice(const std::string& name) const { return Choices + "/" + name; }
    // The text about the chosen drug, named by its content key ("board.infoPhormine").
    std::string DrugInfo(const std::string& key) const { return Choices + "/DrugInfo." + key; }
    std::string DrugInfo(Quillon::Substance::DrugType drug) const {
        return DrugInfo(Quillon::Substance::Record(drug).InfoKey());
    }
};

inline const BoardPage ClassBoard{CanvasRoot + "/MainBoardClass"};
inline const BoardPage FreeBoard{CanvasRoot + "/MainBoardFree"};

inline const BoardPage& Board(Quillon::Substance::EntryType entry) {
    return entry == Quillon::Substance::EntryType::Free ? FreeBoard : ClassBoard;
}

// The overdose warning, over a board.
struct OverdosePage {
    static inline const std::string Root = CanvasRoot + "/OverdoseWarning";
    static inline const std::string Card = Root + "/Card";
    static inline const std::string PataremacolText = Card + "/PataText";
    static inline const std::string PhormineText = Card + "/PhorText";
    static inline const std::string BackButton = Card + "/BackButton";
    static inline const std::string ContinueButton = Card + "/ContinueButton";
};

struct SummaryPage {
    static inline const std::string Root = CanvasRoot + "/Summary";
    static inline const std::string BackButton = Root + "/BackButton";
    static inline const std::string CasePanel = Root + "/CasePanel";
    static inline const std::string Choice = Root + "/Choice";
    static inline const std::string Title = Choice + "/Title";
    static inline const std::string Caption = Choice + "/Caption";
    static inline const std::string ListenButton = Choice + "/ListenButton";
    static inline const std::string StopButton = Choice + "/StopButton";
    static inline const std::string StartButton = Choice + "/StartButton";
    // The panel of a form, shown for the form chosen alone, and its sentence.
    static std::string FormPanel(Quillon::Substance::GalenicForm form) {
        return Choice + "/" + Quillon::Substance::Record(form).name;
    }
    static std::string FormText(Quillon::Substance::GalenicForm form) {
        return FormPanel(form) + "/Text";
    }
};

struct SimulationPage {
    static inline const std::string Root = CanvasRoot + "/Simulation";
    static inline const std::string Header = Root + "/Header";
    static inline const std::string GuideButton = Header + "/GuideButton";
    static inline const std::string QuitButton = Header + "/QuitButton";
    static inline const std::string FullScreenButton = Header + "/FullScreenButton";
    // The class case's panel; a free run has none shown.
    static inline const std::string CasePanel = Root + "/Case";
    static inline const std::string Controls = Root + "/Controls";
    static inline const std::string Speeds = Controls + "/Speeds";
    static inline const std::string Speed1 = Speeds + "/Speed1";
    static inline const std::string Speed2 = Speeds + "/Speed2";
    static inline const std::string Speed4 = Speeds + "/Speed4";
    // The speed toggle of a multiplier: 1, 2 or 4.
    static std::string Speed(int multiplier) {
        return Speeds + "/Speed" + std::to_string(multiplier);
    }
    static inline const std::string PlayButton = Controls + "/PlayButton";
    static inline const std::string PauseButton = Controls + "/PauseButton";
    static inline const std::string OrganicButton = Controls + "/OrganicButton";
    static inline const std::string CompartmentalButton = Controls + "/CompartmentalButton";
    // The 3D view's surface, which turns the anatomy.
    static inline const std::string ModelDragArea = Root + "/ModelDragArea";
    static inline const std::string SceneFrame = Root + "/SceneFrame";
    static inline const std::string BloodVessels = Root + "/BloodVessels";
    static inline const std::string VesselsSwitch = BloodVessels + "/Switch";
    static inline const std::string Organs = Root + "/Organs";
    static inline const std::string OrgansSwitch = Organs + "/Switch";
    static inline const std::string AnatomyLabels = Root + "/AnatomyLabels";
    static inline const std::string DiagramLabels = Root + "/DiagramLabels";
    static inline const std::string Amounts = Root + "/Amounts";
    static inline const std::string Hours = Amounts + "/Hours";
    static inline const std::string StateLegend = Amounts + "/StateLegend";
    static inline const std::string SolidSample = StateLegend + "/SolidSample";
    // The legend's texts: "Particles", "Solid", "Dashed".
    static std::string StateLegendText(const std::string& name) { return StateLegend + "/" + name; }
    static inline const std::string Graph = Amounts + "/Graph";
    static inline const std::string GraphCursor = Graph + "/Cursor";
    // An organ's name over the anatomy, by its content key ("organ.liver").
    static std::string AnatomyLabel(const std::string& key) { return AnatomyLabels + "/" + key; }
    static std::string DiagramLabel(const std::string& name) { return DiagramLabels + "/" + name; }
    // An amount's row of the panel: "Liberated", "Absorbed", "Degraded", "Eliminated".
    static std::string Legend(const std::string& amount) {
        return Amounts + "/" + amount + "Legend";
    }
    static std::string LegendName(const std::string& amount) {
        return Legend(amount) + "/" + amount + "Name";
    }
    static std::string LegendSlider(const std::string& amount) {
        return Legend(amount) + "/" + amount + "Slider";
    }
    // The light of a row while its state's particles are shown alone.
    static std::string LegendGlow(const std::string& amount) { return Legend(amount) + "/Glow"; }
    // Another part of an amount's row ("Value"), named after the amount.
    static std::string LegendPart(const std::string& amount, const std::string& part) {
        return Legend(amount) + "/" + amount + part;
    }
    // The mark of the amount's state, between its name and its gauge.
    static std::string LegendMark(const std::string& amount) {
        return LegendName(amount) + "/" + amount + "Mark";
    }
    static std::string Curve(const std::string& amount) { return Graph + "/" + amount + "Curve"; }
    // The earlier runs compared: their curves, in the amounts' and the blood's reading, and
    // their labels.
    static inline const std::string BloodLine = Graph + "/Blood";
    static std::string ComparedCurve(std::size_t run) {
        return Graph + "/ComparedCurve" + std::to_string(run);
    }
    static std::string ComparedBloodCurve(std::size_t run) {
        return BloodLine + "/ComparedBloodCurve" + std::to_string(run);
    }
    static inline const std::string ComparedLabels = Amounts + "/ComparedLabels";
    static inline const std::string ComparedBloodLabels = Amounts + "/ComparedBloodLabels";
    static inline const std::string GraphReading = Amounts + "/GraphReading";
};

struct GuidePage {
    static inline const std::string Root = SimulationPage::Root + "/Guide";
    static inline const std::string Card = Root + "/Card";
    static inline const std::string Text = Card + "/Text";
    static inline const std::string Counter = Card + "/Counter";
    static inline const std::string PreviousButton = Card + "/PreviousButton";
    static inline const std::string NextButton = Card + "/NextButton";
    static inline const std::string NextLabel = NextButton + "/Label";
    static inline const std::string CloseButton = Card + "/CloseButton";
    // The frame the tour lights around one of the screen's parts.
    static std::string FrameAround(const std::string& part) { return part + "/GuideFrame"; }
};

// The run's timed explanations.
struct ExplanationPage {
    static inline const std::string Root = CanvasRoot + "/TextPopup";
    static inline const std::string Card = Root + "/Card";
    static inline const std::string Description = Card + "/Description";
    static inline const std::string CloseButton = Card + "/CloseButton";
};

// A word's definition from the glossary, over any screen or explanation. A text too long for
// the card is shown in pages instead of its description.
struct DefinitionPage {
    static inline const std::string Root = CanvasRoot + "/DefinitionPopup";
    static inline const std::string Card = Root + "/Card";
    static inline const std::string Description = Card + "/Description";
    static inline const std::string CloseButton = Card + "/CloseButton";
    static inline const std::string Paging = Card + "/Paging";
    static inline const std::string CurrentPage = Paging + "/CurrentPage";
    static inline const std::string PageCount = Paging + "/PageCount";
    static inline const std::string PreviousPage = Paging + "/PreviousPage";
    static inline const std::string NextPage = Paging + "/NextPage";
    // A page's text, 1 to the page count.
    static std::string Page(int number) {
        return Card + "/Pages/Pager/Texts/Page" + std::to_string(number);
    }
};

struct QuitPage {
    static inline const std::string Root = CanvasRoot + "/QuitWarning";
    static inline const std::string Card = Root + "/Card";
    static inline const std::string Question = Card + "/Question";
    static inline const std::string StayButton = Card + "/StayButton";
    static inline const std::string LeaveButton = Card + "/LeaveButton";
};

// The verdict at the end of a run.
struct EvaluationPage {
    static inline const std::string Root = CanvasRoot + "/Evaluation";
    static inline const std::string Heading = Root + "/Heading";
    static inline const std::string Card = Root + "/Card";
    static inline const std::string Title = Card + "/Title";
    static inline const std::string StateIcon = Card + "/StateIcon";
    static inline const std::string Result = Card + "/Result";
    static inline const std::string Explanation = Card + "/Explanation";
    static inline const std::string ExplanationText = Explanation + "/Text";
    static inline const std::string NextButton = Root + "/NextButton";
};

struct EndPage {
    static inline const std::string Root = CanvasRoot + "/End";
    static inline const std::string Voice = Root + "/Voice";
    static inline const std::string Run = Root + "/Run";
    static inline const std::string RunTitle = Run + "/Title";
    static inline const std::string ListenButton = Run + "/ListenButton";
    static inline const std::string StopButton = Run + "/StopButton";
    static inline const std::string NarrationText = Run + "/Narration/Text";
    static inline const std::string FiguresButton = Run + "/FiguresButton";
    static inline const std::string FiguresLabel = FiguresButton + "/Label";
    static inline const std::string Figures = Run + "/Figures";
    static inline const std::string Curves = Root + "/Curves";
    static inline const std::string CompareChooser = Curves + "/CompareChooser";
    static inline const std::string Plot = Curves + "/Plot";
    static inline const std::string Hours = Plot + "/Hours";
    static inline const std::string Graph = Plot + "/Graph";
    static inline const std::string GraphCursor = Graph + "/Cursor";
    static inline const std::string CursorReadout = GraphCursor + "/Readout";
    // The link under the hours that switches the graph between amounts and blood.
    static inline const std::string GraphReading = Plot + "/GraphReading";
    static inline const std::string GraphUnit = Plot + "/GraphUnit";
    // The concentration's line of the blood reading.
    static inline const std::string BloodLine = Graph + "/Blood";
    static inline const std::string BloodCurve = BloodLine + "/BloodCurve";
    // The toxic threshold's line, shown where the scale reaches it.
    static inline const std::string ToxicLine = BloodLine + "/Toxic";
    // The scale's figure at a quarter step, 0 to 4.
    static std::string Percent(int quarter) { return Plot + "/Percent" + std::to_string(quarter); }
    // The cursor's dot on an amount's curve ("Liberated", "Blood"), and its value in the readout.
    static std::string CursorDot(const std::string& amount) {
        return GraphCursor + "/" + amount + "Dot";
    }
    static std::string CursorValue(const std::string& amount) {
        return CursorReadout + "/" + amount + "Value";
    }
    // The earlier runs compared: their curves, in the amounts' and the blood's reading, their
    // labels on the plot, and their legend, under the plot or in the run's panel.
    static std::string ComparedCurve(std::size_t run) {
        return Graph + "/ComparedCurve" + std::to_string(run);
    }
    static std::string ComparedBloodCurve(std::size_t run) {
        return BloodLine + "/ComparedBloodCurve" + std::to_string(run);
    }
    static inline const std::string ComparedLabels = Graph + "/ComparedLabels";
    static inline const std::string ComparedBloodLabels = Graph + "/ComparedBloodLabels";
    static inline const std::string LegendUnder = Curves + "/Compared";
    static inline const std::string LegendBeside = Run + "/Compared";
    // A legend's line, 0 the current run, and its title.
    static std::string LegendRun(const std::string& legend, std::size_t run) {
        return legend + "/Run" + std::to_string(run);
    }
    static std::string LegendTitle(const std::string& legend, std::size_t run) {
        return LegendRun(legend, run) + "/ComparedTitle";
    }
    static inline const std::string SaveButton = Root + "/SaveButton";
    static inline const std::string SaveMessage = Root + "/SaveMessage";
    static inline const std::string Actions = Root + "/Actions";
    static inline const std::string RedoButton = Actions + "/RedoButton";
    static inline const std::string RestartButton = Actions + "/RestartButton";
    static inline const std::string MainBoardButton = Actions + "/MainBoardButton";
    // The run's form panel, named by its drug and the form's content key.
    static std::string FormPanel(Quillon::Substance::DrugType drug,
                                 Quillon::Substance::GalenicForm form) {
        return Run + "/" + Quillon::Substance::Record(drug).name + "." +
               Quillon::Substance::Record(form).SummaryKey();
    }
    // A key figure of the run ("BloodPeak", "BloodWindow").
    static std::string Figure(const std::string& name) { return Figures + "/" + name; }
    static std::string Legend(const std::string& amount) {
        return Curves + "/" + amount + "Legend";
    }
    static std::string Curve(const std::string& amount) { return Graph + "/" + amount + "Curve"; }
    // The choice of the amount the earlier runs are compared by ("Absorbed", "Eliminated").
    static std::string CompareBy(const std::string& amount) {
        return CompareChooser + "/Compare" + amount;
    }
};

// The learner's name and class, asked before the first sheet is saved.
struct StudentPromptPage {
    static inline const std::string Root = CanvasRoot + "/StudentPrompt";
    static inline const std::string Card = Root + "/Card";
    static inline const std::string Text = Card + "/Text";
    static inline const std::string FirstName = Card + "/FirstName";
    static inline const std::string ClassName = Card + "/ClassName";
    static inline const std::string ConfirmButton = Card + "/ConfirmButton";
    static inline const std::string CloseButton = Card + "/CloseButton";
    // A field's text as drawn, and its caret.
    static std::string FieldText(const std::string& field) { return field + "/Text"; }
    static std::string FieldCaret(const std::string& field) { return field + "/Caret"; }
};

// The question a replay asks: with the explanations again or without them.
struct RedoPage {
    static inline const std::string Root = CanvasRoot + "/RedoQuestion";
    static inline const std::string Card = Root + "/Card";
    static inline const std::string WithoutPopups = Card + "/WithoutPopups";
    static inline const std::string CloseButton = Card + "/CloseButton";
};

} // namespace AppPages
