// The end screen's builder: the curves, the verdict and the replay choices, wired to EndScreen
// (screens/endscreen); the figures, comparison, cursor and report come from the tools room.
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/run/BloodGraph.hpp"
#include "app/run/GraphFrame.hpp"
#include "app/run/GraphPlacement.hpp"
#include "app/run/SoundControls.hpp"
#include "app/tools/CurveCursor.hpp"
#include "app/tools/ReportSaver.hpp"
#include "app/tools/RunComparison.hpp"
#include "app/tools/RunFiguresPanel.hpp"
#include "app/ui/KeyboardFocus.hpp"
#include "app/ui/OneSize.hpp"
#include "app/ui/Reflow.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/ui/AudioPlayer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/endscreen/EndScreen.hpp"
#include "screens/reset/ResetController.hpp"
#include "screens/summary/NarrationClips.hpp"
#include "simulation/SimuManager.hpp"
#include "substance/FormsAndDrugs.hpp"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

using namespace platform;
using namespace ScreenLayout;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;

namespace {

// The graph with its scales and units, drawn at this size in its own units and placed scaled as
// a whole on the curves panel.
constexpr float PlotWidth = 780;
constexpr float PlotHeight = 600;
constexpr float GraphLeft = 100;
constexpr float GraphTop = 60;
constexpr float GraphWidth = 640;
constexpr float GraphHeight = 460;
// The plot's scales stay readable: never smaller than this, nor larger than that.
constexpr float MinPlotScale = 0.86f;
constexpr float MaxPlotScale = 1.3f;
// The run's panel at its narrowest beside the curves, and at its shortest above them.
constexpr float MinRunWidth = 660;
// Nor wider than lines can be read at: in a very wide window (2560x1080) the run's panel and the
// curves stand side by side in the middle, the rest left to the margins.
constexpr float MaxRunWidth = 1100;
constexpr float MinRunHeight = 640;
// The curves panel around the plot: the amounts' names above it, the chooser under it.
constexpr float CurvesPadding = 20;
constexpr float LegendHeight = 40;
constexpr float ChooserHeight = RunComparison::ChooserHeight;
constexpr float CurvesAroundPlot = 2 * CurvesPadding + LegendHeight + 10;
// The save message's three lines (the folder, then the two files, whose names hold the run's
// title) want this much width; the title beside it, that much.
constexpr float MessageWidth = 940;
constexpr float HeadingWidth = 420;

// Summary panels of one drug, in the end screen's form order: tablet, gastro-resistant tablet,
// intravenous injection, suppository; the screen's layout places them.
std::vector<Ref<SceneObject>> Resumes(AppBuild& app, SceneObject& parent,
                                      const Quillon::Substance::DrugRecord& drug) {
    std::vector<Ref<SceneObject>> panels;
    for (const GalenicForm form : Quillon::Substance::FormsInPanelOrder()) {
        const std::string formKey = Quillon::Substance::Record(form).SummaryKey();
        SceneObject& panel = UiFactory::CreateElement(
            app.scene, std::string(drug.name) + "." + formKey, parent, Unplaced());
        AddText(app, "Text", panel, UiFactory::Fill(),
                app.texts.Text(drug.SummaryKey()) + "\n\n" + app.texts.Text(formKey), 30,
                AppStyle::DarkInk);
        panels.push_back(Ref<SceneObject>(panel));
    }
    return panels;
}

EndScreen::DrugClips Clips(const Quillon::Substance::DrugRecord& drug) {
    const auto clip = [&drug](GalenicForm form) {
        return NarrationClips::Get(std::string("end.") + drug.word + "." +
                                   Quillon::Substance::Record(form).clip);
    };
    return {clip(GalenicForm::Tablet), clip(GalenicForm::Gastro_Resistant_Tablet),
            clip(GalenicForm::Intravenous_Injection), clip(GalenicForm::Suppository)};
}

Button& Action(AppBuild& app, SceneObject& parent, const char* name, const char* label,
               EndScreen& end, void (EndScreen::*action)()) {
    Button& button = AddButton(app, name, parent, Unplaced(), app.texts.Text(label), 30);
    CallsOnClick(button, end, action);
    return button;
}

// Asks whether the replay shows the timed explanations; closing it stays on the end screen.
void BuildRedoPopup(AppBuild& app, EndScreen& end) {
    SceneObject& popup = *app.redoPopup;
    const UiRect cardRect{0, 0, 1000, 500};
    SceneObject& card = AddPopupCard(app, popup, cardRect.width, cardRect.height);
    // The question, the two ways to replay side by side, and the way out under them.
    UiRect inside = Inset(cardRect, {60, 60, 60, 40});
    Place(AddHeading(app, "Question", card, Unplaced(), app.texts.Text("end.redoQuestion"), 40,
                     AppStyle::DarkInk, true)
              .Object(),
          CutTop(inside, 80, 90));
    const std::vector<UiRect> choices = EqualRow(CutTop(inside, 100, 40), 2, 40);
    struct Choice {
        const char* name;
        const char* label;
        void (EndScreen::*action)();
    };
    const Choice all[] = {
        {"WithPopups", "end.withPopups", &EndScreen::ResetAndGoToAnimationScreenWithPopup},
        {"WithoutPopups", "end.withoutPopups",
         &EndScreen::ResetAndGoToAnimationScreenWithoutPopup}};
    std::vector<Button*> replays;
    for (std::size_t i = 0; i < std::size(all); ++i) {
        const Choice& choice = all[i];
        Button& button =
            AddButton(app, choice.name, card, Unplaced(), app.texts.Text(choice.label), 30);
        replays.push_back(&button);
        Place(button.Object(), choices[i]);
        // The replay starts at the end of the frame: the question goes at once, not popping out
        // over the run's first explanation.
        button.onClick.AddListener([popup = Ref<SceneObject>(popup)] {
            if (popup) {
                popup->SetActive(false);
            }
        });
        CallsOnClick(button, end, choice.action);
        if (choice.action == &EndScreen::ResetAndGoToAnimationScreenWithPopup) {
            FocusWhenShown(popup, button);
        }
    }
    DrawButtonsAtOneSize(replays);
    Button& close = AddCloseButton(app, card, Unplaced(), app.texts.Text("popup.close"));
    Place(close.Object(), Anchor(inside, {0.5f, 0}, {360, 90}));
    HidesOnClick(close, popup);
}

// What the end screen's layout places.
struct EndParts {
    Ref<SceneObject> heading;
    Ref<SceneObject> save;
    Ref<TextLabel> message;
    Ref<SceneObject> run;
    Ref<SceneObject> icon;
    Ref<TextLabel> title;
    std::vector<Ref<SceneObject>> resumes;
    Ref<SceneObject> narration;
    Ref<SceneObject> figures;
    Ref<SceneObject> listen;
    Ref<SceneObject> stop;
    Ref<SceneObject> figuresButton;
    Ref<SceneObject> curves;
    std::vector<Ref<SceneObject>> legends;
    Ref<SceneObject> plot;
    Ref<SceneObject> chooser;
    Ref<SceneObject> legendUnderPlot;
    Ref<SceneObject> legendInRun;
    Ref<SceneObject> actions;
    std::vector<Ref<SceneObject>> actionButtons;
};

// Lays out again an object placed by the screen that lays its own children out.
void PlaceAndLayOut(const Ref<SceneObject>& object, const UiRect& rect) {
    Place(object, rect);
    if (SceneObject* o = object.Get()) {
        if (auto* reflow = o->GetComponent<Reflow>()) {
            reflow->LayOutNow();
        }
    }
}

// The run's panel: its form and title at the top, the summary (or the narration's words, or
// the figures in its place),
// and its two buttons at the foot, side by side or, in a narrow panel, one above the other.
void LayOutRun(const EndParts& p, const UiRect& panel, bool withLegend) {
    UiRect inside = Inset(Inner(panel), {40, 25, 40, 25});
    const bool side = inside.width >= 700;
    const UiRect foot = CutBottom(inside, side ? 85 : 2 * 80 + 15, 15);
    // The compared runs' legend over the buttons.
    if (SceneObject* legend = p.legendInRun.Get()) {
        legend->SetActive(withLegend);
    }
    if (withLegend) {
        PlaceAndLayOut(p.legendInRun, CutBottom(inside, RunComparison::LegendHeight, 15));
    }
    const std::vector<UiRect> buttons = side ? EqualRow(foot, 2, 30) : EqualColumn(foot, 2, 15);
    Place(p.listen, buttons[0]);
    Place(p.stop, buttons[0]);
    Place(p.figuresButton, buttons[1]);
    UiRect header = CutTop(inside, 100, 15);
    Place(p.icon, CutLeft(header, 100, 25));
    // Two lines of the title beside the icon, smaller in a narrow panel.
    if (TextLabel* title = p.title.Get()) {
        title->fontSize = header.width < 560 ? 30 : 36;
        Place(title->Object(), header);
    }
    for (const Ref<SceneObject>& resume : p.resumes) {
        Place(resume, inside);
    }
    Place(p.narration, inside);
    PlaceAndLayOut(p.figures, inside);
}

// The curves panel: the amounts' names in a row at its top right, the plot scaled in the middle,
// the comparison's chooser along its foot, with the compared runs' legend under it when asked.
void LayOutCurves(const EndParts& p, const UiRect& panel, float plotScale, bool withLegend) {
    const bool comparing = p.chooser && p.chooser->ActiveSelf();
    const float legendHeight = withLegend ? RunComparison::LegendHeight + 10 : 0;
    // The names, the plot and the chooser keep together in the middle of a roomier panel.
    const UiRect inside = Inset(Inner(panel), CurvesPadding);
    const float height = LegendHeight + 10 + PlotHeight * plotScale +
                         (comparing ? 10 + ChooserHeight + legendHeight : 0);
    UiRect group = Anchor(inside, {0.5f, 0.5f}, {inside.width, std::min(height, inside.height)});
    // The names above the plotting area, ending where it ends.
    const UiRect names =
        Inset(Anchor(CutTop(group, LegendHeight, 10), {0.5f, 0},
                     {std::min(group.width, PlotWidth * plotScale), LegendHeight}),
              {GraphLeft * plotScale, 0, (PlotWidth - GraphLeft - GraphWidth) * plotScale, 0});
    const float nameWidth = std::min(130.0f, names.width / static_cast<float>(p.legends.size()));
    const std::vector<UiRect> cells = EqualRow(
        Anchor(names, {1, 0}, {nameWidth * static_cast<float>(p.legends.size()), names.height}),
        static_cast<int>(p.legends.size()));
    for (std::size_t i = 0; i < p.legends.size(); ++i) {
        Place(p.legends[i], cells[i]);
    }
    if (SceneObject* legend = p.legendUnderPlot.Get()) {
        legend->SetActive(withLegend);
    }
    if (withLegend) {
        const UiRect legend = CutBottom(group, RunComparison::LegendHeight, 10);
        PlaceAndLayOut(p.legendUnderPlot,
                       Anchor(legend, {0.5f, 0}, {std::min(legend.width, 820.0f), legend.height}));
    }
    if (comparing) {
        const UiRect chooser = CutBottom(group, ChooserHeight, 10);
        PlaceAndLayOut(p.chooser, Anchor(chooser, {0.5f, 0},
                                         {std::min(chooser.width, 820.0f), chooser.height}));
    }
    if (SceneObject* plot = p.plot.Get()) {
        PlaceScaled(*plot, group, {PlotWidth, PlotHeight}, plotScale);
    }
}

// The three ways on in a row in the middle of the strip, each at most 420 wide.
void LayOutActions(const EndParts& p, const UiRect& strip) {
    Place(p.actions, strip);
    const auto count = static_cast<float>(p.actionButtons.size());
    const float width = std::min(strip.width, 420 * count + 40 * (count - 1));
    const std::vector<UiRect> cells =
        EqualRow(Anchor(Inner(strip), {0.5f, 0}, {width, strip.height}),
                 static_cast<int>(p.actionButtons.size()), 40);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Place(p.actionButtons[i], cells[i]);
    }
}

// The title at the top left and the save button at the top right, its message between them when
// the band has room for it, under them when not; the ways on in a row at the foot. Between them,
// a window taller than wide stacks the run above the curves, a wider one puts them side by side;
// the plot is as large as the run's panel leaves room for, within readable bounds.
void LayOutEnd(const EndParts& p, const UiRect& area) {
    UiRect rest = Inset(area, {40, 0, 40, 30});
    UiRect top = CutTop(rest, 130, 10);
    Place(p.save, Anchor(CutRight(top, 280, 30), {1, 0.5f}, {280, 85}));
    Place(p.heading, Inset(CutLeft(top, HeadingWidth, 30), {0, 25, 0, 25}));
    if (TextLabel* message = p.message.Get()) {
        const bool said = !message->Text().empty();
        Place(message->Object(), top.width >= MessageWidth ? Inset(top, {0, 10, 0, 10})
                                 : said                    ? CutTop(rest, 100, 15)
                                                           : UiRect{top.x, top.y, top.width, 0});
    }
    LayOutActions(p, CutBottom(rest, 85, 25));
    // The chooser's strip, when there are earlier runs to compare, and their legend: under it
    // where the plot keeps about its size, as in a window taller than wide; over the run's
    // buttons otherwise, where the height goes to the plot. The key figures take the run's
    // panel and, in a window taller than wide, the height the legend would take from it: the
    // labels at the curves' ends then tell the runs apart.
    const bool comparing = p.chooser && p.chooser->ActiveSelf();
    const bool portrait = IsPortrait(area.Size());
    const auto plotScale = [&](float around) {
        const float byWidth = portrait
                                  ? (rest.width - 2 * CurvesPadding) / PlotWidth
                                  : (rest.width - 30 - MinRunWidth - 2 * CurvesPadding) / PlotWidth;
        const float byHeight = portrait ? (rest.height - 25 - MinRunHeight - around) / PlotHeight
                                        : (rest.height - around) / PlotHeight;
        return std::clamp(std::min({byWidth, byHeight, MaxPlotScale}), MinPlotScale, MaxPlotScale);
    };
    const float withoutLegend = CurvesAroundPlot + (comparing ? ChooserHeight + 10 : 0);
    const float withLegend = withoutLegend + RunComparison::LegendHeight + 10;
    const bool figures = p.figures && p.figures->ActiveSelf();
    const bool legendUnder =
        comparing &&
        (portrait ? !figures : plotScale(withLegend) >= 0.95f * plotScale(withoutLegend));
    const bool legendInRun = comparing && !legendUnder && !figures;
    const float around = legendUnder ? withLegend : withoutLegend;
    const float scale = plotScale(around);
    if (!portrait) {
        const float curvesWidth = PlotWidth * scale + 2 * CurvesPadding;
        const float spare = rest.width - curvesWidth - 30 - MaxRunWidth;
        if (spare > 0) {
            rest = Inset(rest, {spare / 2, 0, spare / 2, 0});
        }
    }
    const UiRect curves = portrait ? CutBottom(rest, PlotHeight * scale + around, 25)
                                   : CutRight(rest, PlotWidth * scale + 2 * CurvesPadding, 30);
    Place(p.curves, curves);
    LayOutCurves(p, curves, scale, legendUnder);
    Place(p.run, rest);
    LayOutRun(p, rest, legendInRun);
}

} // namespace

// The run recalled: its title and form, the summary of its drug and form with a narration, its
// final curves, and the ways on.
void BuildEndScreen(AppBuild& app, const RunCurves& curves, TextLabel& verdict) {
    SceneObject& screen = *app.end;
    EndParts parts;
    TextLabel& heading = AddHeading(app, "Heading", screen, Unplaced(), app.texts.Text("end.title"),
                                    56, AppStyle::Accent);
    heading.verticalAlignment = TextVerticalAlign::Middle;
    parts.heading = Ref<SceneObject>(heading.Object());
    EndScreen::Elements e;
    e.texts = app.texts.table;
    SceneObject& left = AddPanel(app, "Run", screen, Unplaced(), AppStyle::PanelLight);
    parts.run = Ref<SceneObject>(left);
    e.galenicFormIcon =
        Ref<Image>(UiFactory::CreateImage(app.scene, "FormIcon", left, Unplaced(), Color::White()));
    parts.icon = Ref<SceneObject>(e.galenicFormIcon->Object());
    TextLabel& title = AddHeading(app, "Title", left, Unplaced(), "", 36, AppStyle::DarkInk);
    title.verticalAlignment = TextVerticalAlign::Middle;
    e.title = Ref<TextLabel>(title);
    parts.title = Ref<TextLabel>(title);
    e.galenicFormResumePata = Resumes(app, left, Quillon::Substance::Record(DrugType::Patarémacol));
    e.galenicFormResumePhor = Resumes(app, left, Quillon::Substance::Record(DrugType::Phormine));
    parts.resumes = e.galenicFormResumePata;
    parts.resumes.insert(parts.resumes.end(), e.galenicFormResumePhor.begin(),
                         e.galenicFormResumePhor.end());
    // The narration's words in the summary's place, under the figures when they are shown.
    SceneObject& narration = UiFactory::CreateElement(app.scene, "Narration", left, Unplaced());
    TextLabel& words =
        AddText(app, "Text", narration, UiFactory::Fill(), "", 30, AppStyle::DarkInk);
    words.Object().SetActive(false);
    e.narrationText = Ref<TextLabel>(words);
    e.clipTexts = NarrationClips::Texts();
    parts.narration = Ref<SceneObject>(narration);

    SceneObject& right = AddPanel(app, "Curves", screen, Unplaced(), AppStyle::Panel);
    parts.curves = Ref<SceneObject>(right);
    SceneObject& plot = UiFactory::CreateElement(app.scene, "Plot", right, Unplaced());
    parts.plot = Ref<SceneObject>(plot);
    SceneObject& area = AddGraphFrame(app, plot, GraphLeft, GraphTop, GraphWidth, GraphHeight);
    area.AddComponent<GraphPlacement>().curveUnits = curves.units;
    const PerAmount<PolylineShape*> ends = AddAmountCurves(app, area);
    GraphReading& reading = AddBloodGraph(app, plot, area, curves.units, true);
    RunComparison& comparison = AddRunComparison(app, screen, area, {GraphWidth, GraphHeight},
                                                 reading, curves, right, left);
    parts.chooser = Ref<SceneObject>(comparison.Chooser());
    parts.legendUnderPlot = Ref<SceneObject>(comparison.LegendPanel(RunComparison::UnderPlot));
    parts.legendInRun = Ref<SceneObject>(comparison.LegendPanel(RunComparison::InRunPanel));
    AddCurveCursor(app, area, {GraphWidth, GraphHeight});
    // Which curve is which: the amounts' names in their curves' colours, as on the run's rows,
    // each opening its definition.
    for (const Amount& amount : Amounts) {
        TextLabel& label = AddHeading(app, std::string(amount.name) + "Legend", right, Unplaced(),
                                      app.texts.Text(amount.textKey), 24, amount.color);
        label.alignment = TextAlign::Center;
        label.verticalAlignment = TextVerticalAlign::Middle;
        LinkToGlossary(app, label);
        parts.legends.emplace_back(label.Object());
    }
    e.animLibLine = Ref<PolylineShape>(curves.curves.liberated);
    e.endLibLine = Ref<PolylineShape>(ends.liberated);
    e.animAbsLine = Ref<PolylineShape>(curves.curves.absorbed);
    e.endAbsLine = Ref<PolylineShape>(ends.absorbed);
    e.animDegLine = Ref<PolylineShape>(curves.curves.degraded);
    e.endDegLine = Ref<PolylineShape>(ends.degraded);
    e.animLEliLine = Ref<PolylineShape>(curves.curves.eliminated);
    e.endEliLine = Ref<PolylineShape>(ends.eliminated);

    e.classEntryMainBoard = Ref<SceneObject>(app.classBoard);
    e.freeEntryMainBoard = Ref<SceneObject>(app.freeBoard);
    e.pataClips = Clips(Quillon::Substance::Record(DrugType::Patarémacol));
    e.phorClips = Clips(Quillon::Substance::Record(DrugType::Phormine));
    e.audioSource = Ref<AudioPlayer>(
        app.scene.CreateObject("Voice", &screen.GetTransform()).AddComponent<AudioPlayer>());
    e.animationScreen = Ref<SceneObject>(app.simulation);
    e.resetController = Ref<ResetController>(app.reset);
    e.askToRedoWithPopup = Ref<SceneObject>(app.redoPopup);
    auto& end = screen.AddComponent<EndScreen>();
    end.SetElements(e);

    Button& listen =
        Action(app, left, "ListenButton", "end.listen", end, &EndScreen::PlayResumeAudioClip);
    parts.listen = Ref<SceneObject>(listen.Object());
    parts.stop = Ref<SceneObject>(
        AddNarrationStop(
            app, listen, [voice = e.audioSource] { return voice && voice->isPlaying(); },
            [voice = e.audioSource] {
                if (voice) {
                    voice->Stop();
                }
            })
            .Object());
    SceneObject& figures = AddRunFiguresPanel(app, left);
    figures.GetComponent<RunFiguresPanel>()->FollowReading(reading);
    parts.figures = Ref<SceneObject>(figures);
    Button& figuresSwitch = AddRunFiguresSwitch(app, left, figures);
    parts.figuresButton = Ref<SceneObject>(figuresSwitch.Object());
    DrawButtonsAtOneSize({&listen, &figuresSwitch});
    SceneObject& actions = UiFactory::CreateElement(app.scene, "Actions", screen, Unplaced());
    parts.actions = Ref<SceneObject>(actions);
    Button& mainBoard = Action(app, actions, "MainBoardButton", "end.mainBoard", end,
                               &EndScreen::ResetAndGoToMainBoard);
    FocusWhenShown(screen, mainBoard);
    Button& redo = Action(app, actions, "RedoButton", "end.redo", end, &EndScreen::Redo);
    Button& restart =
        Action(app, actions, "RestartButton", "end.restart", end, &EndScreen::ResetScene);
    DrawButtonsAtOneSize({&mainBoard, &redo, &restart});
    // The session outlives the reload (at the end of the frame): the next run starts at minute 0.
    // Starting over is how the next learner at the computer begins: the saved sheet asks for a
    // name again, the last one forgotten.
    restart.onClick.AddListener([] {
        if (SimuManager* session = SimuManager::Instance().Get()) {
            session->ResetValues();
            session->studentName.clear();
            session->studentClass.clear();
            session->studentAsked = false;
        }
    });
    for (Button* button : {&mainBoard, &redo, &restart}) {
        parts.actionButtons.emplace_back(button->Object());
    }
    BuildRedoPopup(app, end);
    const ReportSaverParts saver = AddReportSaver(app, screen, verdict);
    saver.saver.addCompared = [comparison = Ref<RunComparison>(comparison)](ReportContent content) {
        return comparison ? comparison->AddTo(std::move(content)) : content;
    };
    parts.save = Ref<SceneObject>(saver.button.Object());
    parts.message = Ref<TextLabel>(saver.message);
    Reflow& layout = AddReflow(screen, [parts](const UiRect& rect) { LayOutEnd(parts, rect); });
    const auto layOutAgain = [layout = Ref<Reflow>(layout)] {
        if (layout) {
            layout->LayOutNow();
        }
    };
    comparison.chooserChanged = layOutAgain;
    // The compared runs' legend yields to the key figures where there is no room for both.
    figuresSwitch.onClick.AddListener(layOutAgain);
    saver.saver.messageChanged = layOutAgain;
}
