/*
 * Draws the session's earlier runs beside the current one, as faded patterned curves with end
 * labels and a legend, on the end screen's graph and on the simulation's. AddRunComparison builds
 * the parts and hands them to the component. The simulation being shown leads to RunStarts, and
 * the end screen being shown leads to OnShow, which also records the finished run. Both refresh
 * _compared and _duration from the history and the session before Redraw, because Draw reads them
 * together with the chosen _amount. AddTo puts the same picks into the report, so that it matches
 * the screen.
 */
#include "app/tools/RunComparison.hpp"
#include "screens/entry/ChoiceRecall.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/run/BloodGraph.hpp"
#include "app/run/GraphPlacement.hpp"
#include "app/tools/RunComparisonLabels.hpp"
#include "app/tools/RunFigures.hpp"
#include "app/tools/RunReport.hpp"
#include "app/ui/Reflow.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "pktable/DrugBloodContent.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RichTextMarkup.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "simulation/SimuManager.hpp"
#include "substance/BloodFigures.hpp"
#include "substance/FormsAndDrugs.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <algorithm>
#include <vector>

using namespace platform;
using namespace ScreenLayout;
using Quillon::Substance::GalenicScenario;
using Quillon::Substance::Objective;
using Quillon::Substance::ParticleState;

namespace {

// Paler than the current run, and thinner, yet a dotted line still reads.
constexpr float Fade = 0.7f;
constexpr float ComparedThickness = 3;
constexpr float LabelSize = 22;
// A row of the legend.
constexpr float LegendRow = 32;

// The colour's own alpha is replaced by Fade, not multiplied by it, so a colour that was already
// translucent comes out at 0.7 as well.
Color Faded(Color color) {
    return {color.r, color.g, color.b, Fade};
}

// Only the form and the dose go into the label, with the form's markup stripped. Runs that differ
// only by their drug therefore get the same label.
std::string CurveLabel(const TextTable& texts, const Objective& choice) {
    // The board's name of the form, which opens a line: "Comprimé 1000 mg".
    return texts.Format(
        "compare.curveLabel",
        {ParseRichText(texts.Text(Quillon::Substance::Record(choice.galenicForm).label)).plain,
         std::to_string(choice.dosePA)});
}

// One run's amount, or its concentration on the mg/L scale, minute by minute up to `last`, in
// curve units.
std::vector<Vector2> Path(const RunComparison::PastRun& run, ParticleState amount, bool inBlood,
                          float bloodTop, int last, float duration, Vector2 units) {
    // Minutes 0 and `last` are both included, so a path to minute 60 has 61 points, and a negative
    // `last` gives an empty path. The concentration is clamped to the scale, while the amount is
    // only brought from percent to a share. For example, with a duration of 120 and units of 800
    // by 400, 75 % at minute 30 becomes the point (200, 300).
    std::vector<Vector2> path;
    for (int minute = 0; minute <= last; ++minute) {
        const auto t = static_cast<float>(minute);
        const float share =
            inBlood ? std::clamp(Quillon::Substance::ConcentrationAt(
                                     *run.scenario, t, static_cast<float>(run.choice.dosePA),
                                     run.drug, run.weightKg) /
                                     bloodTop,
                                 0.0f, 1.0f)
                    : AmountPercent(*run.scenario, amount, t) / 100;
        path.push_back({t / duration * units.x, share * units.y});
    }
    return path;
}

// A run of the session as the comparison keeps it.
std::optional<RunComparison::PastRun> SessionRun(const TextTable& texts) {
    // Gives nothing without a session or when no scenario can be made for its form and drug;
    // OnShow then leaves the history as it was.
    const SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr) {
        return std::nullopt;
    }
    const Objective& choice = session->userMainBoardParams;
    std::shared_ptr<const GalenicScenario> scenario =
        Quillon::Substance::MakeScenario(choice.galenicForm, choice.drugType);
    if (!scenario) {
        return std::nullopt;
    }
    // Duration, drug figures and weight are copied from the session here, so the run can still be
    // drawn with its own values once the session has moved on to another choice. The cast drops
    // any fraction of a minute, as Path steps by whole minutes.
    return RunComparison::PastRun{choice,
                                  RunTitle(texts, choice),
                                  scenario,
                                  static_cast<int>(session->maxDuration),
                                  Quillon::Substance::BuiltInBloodContent().For(choice.drugType),
                                  PatientWeightKg(*session)};
}

// Two runs count as the same when drug, form and dose match. Weight and duration are not looked
// at, so repeating a choice for another patient replaces the earlier run in the history instead of
// being compared with it.
bool SameChoice(const Objective& a, const Objective& b) {
    return a.drugType == b.drugType && a.galenicForm == b.galenicForm && a.dosePA == b.dosePA;
}

} // namespace

// Chooses the runs to compare with the session's choice. Without a session the list is left empty,
// and the duration and the blood peak keep their former values.
void RunComparison::PickCompared() {
    const SimuManager* session = SimuManager::Instance().Get();
    _compared.clear();
    if (session == nullptr) {
        return;
    }
    const Objective& choice = session->userMainBoardParams;
    // Walks from the newest run to the oldest, so when there are more than MaxCompared candidates
    // the latest ones win. With a history of A, B, C and B as the current choice, the picks are C
    // then A. This position also decides each run's pattern, legend row and label slot.
    for (auto run = _history.rbegin(); run != _history.rend() && _compared.size() < MaxCompared;
         ++run) {
        if (!SameChoice(run->choice, choice)) {
            _compared.push_back(*run);
        }
    }
    _duration = static_cast<int>(session->maxDuration);
    // The blood's scale holds the earlier runs of the same drug; those of the other drug, read
    // on another scale against another window, are left out of that reading.
    float peak = 0;
    for (const PastRun& run : _compared) {
        if (run.choice.drugType == choice.drugType && run.scenario) {
            peak = std::max(peak,
                            FiguresFor({run.scenario.get(), static_cast<float>(run.choice.dosePA),
                                        run.drug, run.weightKg, run.duration})
                                .cmaxMgPerL);
        }
    }
    // Passed on even when it is 0, so that a peak left by an earlier pick does not go on
    // stretching the scale. It must be set before Redraw, since Draw asks for the top of that
    // scale.
    SetComparedBloodPeak(peak);
}

// Called when the simulation is shown. The run about to be played is not recorded here; only
// OnShow adds to the history.
void RunComparison::RunStarts() {
    PickCompared();
    Redraw();
}

void RunComparison::OnShow() {
    PickCompared();
    // Keeps one entry for each choice, with the latest at the back where PickCompared starts.
    // After A, B, C, finishing B again gives A, C, B. Showing the screen twice for one run just
    // replaces its entry. The move comes last because the erase still reads the current run's
    // choice.
    if (std::optional<PastRun> current = SessionRun(_e.texts)) {
        std::erase_if(_history, [&current](const PastRun& run) {
            return SameChoice(run.choice, current->choice);
        });
        _history.push_back(std::move(*current));
    }
    Redraw();
}

void RunComparison::Compare(ParticleState amount) {
    _amount = AmountOf(amount).state;
    Redraw();
}

void RunComparison::Redraw() {
    const bool any = !_compared.empty();
    // The chooser is touched, and chooserChanged called, only when its visibility really changes,
    // so the callback is not raised at each change of amount.
    if (SceneObject* chooser = _e.chooser.Get();
        chooser != nullptr && chooser->ActiveSelf() != any) {
        chooser->SetActive(any);
        if (chooserChanged) {
            chooserChanged();
        }
    }
    const Amount& amount = AmountOf(_amount);
    for (const Amount& each : Amounts) {
        if (Image* mark = _e.choices[each.state].Get()) {
            mark->color = each.state == amount.state ? AppStyle::Accent : Color::White();
        }
    }
    for (const Legend& legend : _e.legends) {
        for (std::size_t i = 0; i < legend.entries.size(); ++i) {
            const LegendEntry& entry = legend.entries[i];
            // Row 0 stands for the current run and shows only when there is something to compare
            // it with. Row i stands for compared run i - 1: with one compared run, rows 0 and 1
            // show. Testing i == 0 first keeps the unsigned subtraction from wrapping.
            const bool shown = i == 0 ? any : i - 1 < _compared.size();
            if (SceneObject* row = entry.row.Get()) {
                row->SetActive(shown);
            }
            if (TextLabel* title = entry.title.Get()) {
                title->SetText(!shown   ? ""
                               : i == 0 ? _e.texts.Text("compare.current")
                                        : _compared[i - 1].title);
            }
        }
    }
    Draw(_e.end);
    Draw(_e.run);
}

// Refills one graph's compared curves and end labels from _compared, for the chosen amount and for
// the blood. Each part is checked for null, so a graph that lacks some of them still gets the
// rest.
void RunComparison::Draw(const Graph& graph) const {
    const Amount& amount = AmountOf(_amount);
    // At least 1, since Path divides each minute by it.
    const float duration = static_cast<float>(std::max(_duration, 1));
    const std::optional<SessionBlood> current = CurrentBlood();
    const float bloodTop = current ? BloodScaleTop(*current) : 1.0f;
    // Pixels per curve unit on each axis, handed to PatternedPolyline with the path: 800 pixels
    // across 400 units gives 2. An axis without units falls back to 1 rather than divide by zero.
    const Vector2 toPixels{graph.units.x > 0 ? graph.size.x / graph.units.x : 1,
                           graph.units.y > 0 ? graph.size.y / graph.units.y : 1};
    std::vector<CurveEndLabels::Label> percentLabels;
    std::vector<CurveEndLabels::Label> bloodLabels;
    // Finds a label by its position in the list last given to SetLabels, or gives an empty Ref
    // when the position does not exist. The lists rebuilt below must therefore keep the order and
    // length that AddLabels set up.
    const auto labelOf = [](const Ref<CurveEndLabels>& labels, std::size_t i) {
        const CurveEndLabels* l = labels.Get();
        return l != nullptr && i < l->Labels().size() ? l->Labels()[i].text : Ref<TextLabel>();
    };
    // The current run's label, when the graph has one, takes slot 0 and moves the compared runs'
    // labels up by one.
    const std::size_t first = graph.labelsCurrent ? 1 : 0;
    if (graph.labelsCurrent) {
        const SimuManager* session = SimuManager::Instance().Get();
        const bool drawn = !_compared.empty() && current && session != nullptr;
        const std::string text = drawn ? CurveLabel(_e.texts, session->userMainBoardParams) : "";
        const auto t = static_cast<float>(_duration);
        const float percent = drawn ? AmountPercent(*current->scenario, amount.state, t) : 0;
        const float blood = drawn ? ConcentrationAt(*current->scenario, t, current->doseMg,
                                                    current->drug, current->weightKg)
                                  : 0;
        for (const auto& [labels, list, end] :
             {std::tuple{graph.percentLabels, &percentLabels, percent / 100},
              std::tuple{graph.bloodLabels, &bloodLabels,
                         std::clamp(blood / bloodTop, 0.0f, 1.0f)}}) {
            Ref<TextLabel> label = labelOf(labels, 0);
            if (TextLabel* l = label.Get()) {
                l->SetText(text);
                l->color =
                    labels.Get() == graph.percentLabels.Get() ? amount.color : BloodCurveColor;
            }
            // The current run spans the whole time axis, so its label sits at x = 1, at the height
            // the curve reaches there. The slot is filled even when the text is empty, to keep the
            // compared labels at their positions.
            list->push_back({label, {1, end}});
        }
    }
    const SimuManager* session = SimuManager::Instance().Get();
    for (std::size_t i = 0; i < MaxCompared; ++i) {
        for (const bool inBlood : {false, true}) {
            // A run of another drug keeps its amount curve but has no blood curve, as the blood's
            // scale is worked out for the session's drug only.
            const bool drawn =
                i < _compared.size() && _compared[i].scenario &&
                (!inBlood || (session != nullptr && _compared[i].choice.drugType ==
                                                        session->userMainBoardParams.drugType));
            PolylineShape* curve = (inBlood ? graph.blood : graph.percent)[i].Get();
            const Ref<CurveEndLabels>& labels = inBlood ? graph.bloodLabels : graph.percentLabels;
            Ref<TextLabel> label = labelOf(labels, first + i);
            const Color colour = inBlood ? BloodCurveColor : amount.color;
            Vector2 end{};
            if (curve != nullptr) {
                // Cleared before knowing whether the run is drawn, so a slot that no longer has a
                // run does not keep its old curve.
                curve->ClearPoints();
                curve->color = Faded(colour);
                curve->thickness = ComparedThickness;
            }
            if (drawn) {
                // The current run's time axis: a longer run is drawn up to its end.
                const PastRun& run = _compared[i];
                // Stops at whichever run ends first. Against a current run of 60 minutes, one of
                // 120 is cut at 60; against a current run of 120, one of 60 ends halfway along the
                // axis.
                const int last = std::min(run.duration, _duration);
                const std::vector<Vector2> path =
                    Path(run, amount.state, inBlood, bloodTop, last, duration, graph.units);
                if (curve != nullptr) {
                    for (const PolylinePoint& point :
                         PatternedPolyline(path, ComparedPattern(i), toPixels)) {
                        curve->AddPoint(point);
                    }
                }
                // Labels are placed in shares of the graph, so the path's last point is divided
                // back by the units: x = 400 of 800 gives 0.5. When there is no path, or an axis
                // has no units, the end stays at the origin.
                if (!path.empty() && graph.units.x > 0 && graph.units.y > 0) {
                    end = {path.back().x / graph.units.x, path.back().y / graph.units.y};
                }
            }
            if (TextLabel* l = label.Get()) {
                l->SetText(drawn ? CurveLabel(_e.texts, _compared[i].choice) : "");
                l->color = colour;
            }
            (inBlood ? bloodLabels : percentLabels).push_back({label, end});
        }
    }
    if (CurveEndLabels* labels = graph.percentLabels.Get()) {
        labels->SetLabels(std::move(percentLabels));
    }
    if (CurveEndLabels* labels = graph.bloodLabels.Get()) {
        labels->SetLabels(std::move(bloodLabels));
    }
}

// Completes the report's content with the runs now compared, each with the pattern its position
// gives it on screen. The scenario goes in as a plain pointer: the PastRun keeps the ownership, so
// the content should be used before the runs are picked again.
ReportContent RunComparison::AddTo(ReportContent content) const {
    for (std::size_t i = 0; i < _compared.size(); ++i) {
        const PastRun& run = _compared[i];
        content.compared.push_back({{run.title, run.scenario.get(), run.duration},
                                    CurveLabel(_e.texts, run.choice),
                                    ComparedPattern(i)});
    }
    if (const SimuManager* session = SimuManager::Instance().Get()) {
        content.currentLabel = CurveLabel(_e.texts, session->userMainBoardParams);
    }
    content.comparedAmount = _amount;
    // The heading comes in as a template and leaves filled with the chosen amount's legend.
    content.comparedHeading = Fill(content.comparedHeading, {content.legend[_amount]});
    content.currentName = _e.texts.Format("compare.currentReport", {content.run.title});
    return content;
}

void ComparedOnRun::OnShow() {
    if (RunComparison* c = comparison.Get()) {
        c->RunStarts();
    }
}

namespace {

// Under the area's first curve (after the frame and its grid, or in the blood layer under the
// concentration's curve): the compared runs' curves.
std::array<Ref<PolylineShape>, RunComparison::MaxCompared>
AddComparedCurves(AppBuild& app, SceneObject& parent, const std::string& name) {
    // Starts as the end of the children, for a parent that has no curve yet.
    std::size_t under = parent.GetTransform().ChildCount();
    for (std::size_t i = 0; i < parent.GetTransform().ChildCount(); ++i) {
        if (parent.GetTransform().GetChild(i).Object().GetComponent<PolylineShape>() != nullptr) {
            under = i;
            break;
        }
    }
    std::array<Ref<PolylineShape>, RunComparison::MaxCompared> curves;
    for (std::size_t i = 0; i < RunComparison::MaxCompared; ++i) {
        auto& curve = app.scene.CreateObject(name + std::to_string(i), &parent.GetTransform())
                          .AddComponent<PolylineShape>();
        curve.thickness = ComparedThickness;
        // Inserting at the first curve's index pushes that curve up. If it was at 2, the compared
        // curves take 2, 3 and so on, after the frame and grid but before it.
        curve.GetTransform().SetSiblingIndex(under + i);
        curves[i] = Ref<PolylineShape>(curve);
    }
    return curves;
}

// Creates `count` empty, inactive labels under one holder. The count fixes how many slots Draw can
// fill, so it has to include the current run's label where the graph shows one.
Ref<CurveEndLabels> AddLabels(AppBuild& app, SceneObject& parent, const std::string& name,
                              const RectLayout& layout, std::size_t count) {
    SceneObject& holder = UiFactory::CreateElement(app.scene, name, parent, layout);
    auto& labels = holder.AddComponent<CurveEndLabels>();
    std::vector<CurveEndLabels::Label> list;
    for (std::size_t i = 0; i < count; ++i) {
        TextLabel& text = AddHeading(app, "Label" + std::to_string(i), holder, Unplaced(), "",
                                     LabelSize, AppStyle::Ink);
        text.alignment = TextAlign::Right;
        text.raycastTarget = false;
        text.Object().SetActive(false);
        list.push_back({Ref<TextLabel>(text), {}});
    }
    labels.SetLabels(std::move(list));
    return Ref<CurveEndLabels>(labels);
}

// The graph's compared curves in both readings, the reading showing the ones it reads.
// The legend: each run's line, in the app's ink whatever the amount, and its title, a run a line,
// on a panel of the graph's own colour; hidden until the screen's layout places it.
RunComparison::Legend AddLegend(AppBuild& app, SceneObject& parent) {
    RunComparison::Legend legend;
    Image& backing =
        UiFactory::CreateImage(app.scene, "Compared", parent, Unplaced(), AppStyle::Panel);
    backing.raycastTarget = false;
    SceneObject& panel = backing.Object();
    std::vector<Ref<SceneObject>> rows;
    for (std::size_t i = 0; i < legend.entries.size(); ++i) {
        SceneObject& row =
            UiFactory::CreateElement(app.scene, "Run" + std::to_string(i), panel, Unplaced());
        SceneObject& sample = UiFactory::CreateElement(app.scene, "Line", row, Unplaced());
        Place(sample, Anchor({0, 0, 56, LegendRow}, {0, 0.5f}, {56, LegendRow}));
        sample.AddComponent<GraphPlacement>();
        auto& line =
            app.scene.CreateObject("Sample", &sample.GetTransform()).AddComponent<PolylineShape>();
        line.color = i == 0 ? AppStyle::Ink : Faded(AppStyle::Ink);
        line.thickness = i == 0 ? 4 : ComparedThickness;
        // Row i takes pattern i - 1, the one Draw gives compared run i - 1, and the current run's
        // line is solid. Changing one side alone would make the legend name the wrong curve.
        for (const PolylinePoint& point :
             PatternedPolyline({{2, LegendRow / 2}, {54, LegendRow / 2}},
                               i == 0 ? LinePattern::Solid : ComparedPattern(i - 1))) {
            line.AddPoint(point);
        }
        TextLabel& title = AddText(app, "ComparedTitle", row, Unplaced(), "", 22, AppStyle::Ink);
        title.verticalAlignment = TextVerticalAlign::Middle;
        title.raycastTarget = false;
        Place(title.Object(), {64, 0, 300, LegendRow});
        legend.entries[i] = {Ref<SceneObject>(row), Ref<PolylineShape>(line),
                             Ref<TextLabel>(title)};
        rows.emplace_back(row);
    }
    // The rows share the panel's height equally, whether shown or not. Each title starts at 64,
    // which is 8 past the 56 of the line sample, and its width is held at 0 when the row is
    // narrower than that.
    AddReflow(panel, [rows](const UiRect& area) {
        const std::vector<UiRect> lines =
            EqualColumn(Inset(area, {16, 4, 16, 4}), static_cast<int>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Place(rows[i], lines[i]);
            if (SceneObject* r = rows[i].Get()) {
                if (Transform* title = r->GetTransform().Find("ComparedTitle")) {
                    Place(title->Object(),
                          {64, 0, std::max(lines[i].width - 64, 0.0f), lines[i].height});
                }
            }
        }
    });
    panel.SetActive(false);
    legend.panel = Ref<SceneObject>(panel);
    return legend;
}

RunComparison::Graph AddComparedGraph(AppBuild& app, SceneObject& area, SceneObject& panel,
                                      GraphReading& reading, Vector2 units, Vector2 size,
                                      bool labelsCurrent) {
    RunComparison::Graph graph;
    graph.units = units;
    graph.size = size;
    graph.labelsCurrent = labelsCurrent;
    graph.percent = AddComparedCurves(app, area, "ComparedCurve");
    Transform* blood = area.GetTransform().Find("Blood");
    // Without a "Blood" layer the blood curves stay empty Refs, which Draw passes over.
    if (blood != nullptr) {
        graph.blood = AddComparedCurves(app, blood->Object(), "ComparedBloodCurve");
    }
    // Matches `first` in Draw: one more slot when the current run is labelled too.
    const std::size_t count = RunComparison::MaxCompared + (labelsCurrent ? 1 : 0);
    // On a graph drawn squeezed the labels go over it on its panel, at the text's own shape.
    SceneObject& holder = labelsCurrent ? area : panel;
    const RectLayout layout = labelsCurrent ? UiFactory::Fill() : Unplaced();
    graph.percentLabels = AddLabels(app, holder, "ComparedLabels", layout, count);
    graph.bloodLabels = AddLabels(app, holder, "ComparedBloodLabels", layout, count);
    // The flag tells the reading which parts belong to the blood: false for the amount's curves
    // and labels, true for the blood's labels. The blood curves are not added themselves, being
    // children of the "Blood" layer.
    for (const Ref<PolylineShape>& curve : graph.percent) {
        reading.AddReadingPart(Ref<SceneObject>(curve->Object()), false);
    }
    reading.AddReadingPart(Ref<SceneObject>(graph.percentLabels->Object()), false);
    reading.AddReadingPart(Ref<SceneObject>(graph.bloodLabels->Object()), true);
    return graph;
}

} // namespace

RunComparison& AddRunComparison(AppBuild& app, SceneObject& screen, SceneObject& area, Vector2 size,
                                GraphReading& reading, const RunCurves& run,
                                SceneObject& chooserParent, SceneObject& runPanel) {
    RunComparison::Elements e;
    e.texts = app.texts.table;
    e.end = AddComparedGraph(app, area, area, reading, run.units, size, true);
    // The simulation's graph: its area holds its curves, its panel the reading's link.
    if (run.curves.absorbed != nullptr) {
        // Climbs from a curve to its area, then to the panel that holds the "GraphReading" child,
        // and gives up at the first missing step, leaving e.run without parts. The local runPanel
        // hides the parameter of that name, which the second legend uses further down.
        Transform* runArea = run.curves.absorbed->GetTransform().Parent();
        Transform* runPanel = runArea != nullptr ? runArea->Parent() : nullptr;
        Transform* link = runPanel != nullptr ? runPanel->Find("GraphReading") : nullptr;
        GraphReading* runReading =
            link != nullptr ? link->Object().GetComponent<GraphReading>() : nullptr;
        if (runReading != nullptr) {
            // The units also serve as the size here, so the pattern's scale is 1 on both axes.
            e.run = AddComparedGraph(app, runArea->Object(), runPanel->Object(), *runReading,
                                     run.units, run.units, false);
        }
    }

    SceneObject& chooser =
        UiFactory::CreateElement(app.scene, "CompareChooser", chooserParent, Unplaced());
    TextLabel& label = AddText(app, "Label", chooser, Unplaced(), app.texts.Text("compare.choose"),
                               22, AppStyle::Muted);
    label.verticalAlignment = TextVerticalAlign::Middle;
    auto& comparison = screen.AddComponent<RunComparison>();
    std::vector<Ref<SceneObject>> buttons;
    for (const Amount& amount : Amounts) {
        Button& button = AddButton(app, "Compare" + std::string(amount.name), chooser, Unplaced(),
                                   ParseRichText(app.texts.Text(amount.textKey)).plain, 22);
        // The button must carry an Image: it is dereferenced unchecked, and Redraw colours it to
        // mark the chosen amount.
        e.choices[amount.state] = Ref<Image>(*button.Object().GetComponent<Image>());
        // Holds a Ref and looks the component up at each click, so a click after the comparison is
        // gone does nothing.
        button.onClick.AddListener(
            [comparison = Ref<RunComparison>(comparison), state = amount.state] {
                if (RunComparison* c = comparison.Get()) {
                    c->Compare(state);
                }
            });
        buttons.emplace_back(button.Object());
    }
    e.legends[RunComparison::UnderPlot] = AddLegend(app, chooserParent);
    e.legends[RunComparison::InRunPanel] = AddLegend(app, runPanel);
    // "Comparer :" and the four amounts' buttons sharing the rest of the row.
    AddReflow(chooser, [label = Ref<SceneObject>(label.Object()), buttons](const UiRect& area) {
        UiRect row = area;
        // Room for "Comparer :" at the largest text size.
        Place(label, CutLeft(row, 175, 10));
        const std::vector<UiRect> cells = EqualRow(row, static_cast<int>(buttons.size()), 10);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            Place(buttons[i], cells[i]);
        }
    });
    // Hidden until there are earlier runs to compare.
    chooser.SetActive(false);
    e.chooser = Ref<SceneObject>(chooser);
    // Comes once the elements are complete, since they are moved into the component here and `e`
    // must not be used afterwards.
    comparison.SetElements(std::move(e));
    // Without a simulation object nothing calls RunStarts from here, and the comparison is then
    // refreshed by the end screen alone.
    if (SceneObject* simulation = app.simulation) {
        simulation->AddComponent<ComparedOnRun>().comparison = Ref<RunComparison>(comparison);
    }
    return comparison;
}
