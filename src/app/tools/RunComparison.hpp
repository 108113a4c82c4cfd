// Comparing forms: the session's earlier runs (up to three, the most recent first) drawn under
// the current one on both graphs of a run, the simulation's and the end screen's, for one amount
// at a time in "% de la dose" and as the concentration in "Dans le sang (mg/L)". Each earlier
// run has its own line pattern and a label at its curve's end (its form and dose); the end
// screen's legend, outside the plot, names every run with its pattern. In the blood only the
// runs of the current run's drug are drawn, on a scale that holds them. The runs are kept while the
// app stays open ("Nouveau choix" keeps them; "Recommencer", which starts the whole app again,
// forgets them). A run is never compared with itself: running the same drug, form and dose
// again, or replaying it, leaves it out of its own comparison.
#pragma once

#include "widgets/utils/TextTable.hpp"

#include "app/tools/RunComparisonLines.hpp"

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "simulation/Amounts.hpp"
#include "substance/DrugBlood.hpp"
#include "substance/GalenicScenario.hpp"
#include "substance/Objective.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Image;
class PolylineShape;
class SceneObject;
class TextLabel;
} // namespace platform

struct AppBuild;
struct ReportContent;
struct RunCurves;
class CurveEndLabels;
class GraphReading;

class RunComparison : public platform::Cloneable<RunComparison> {
public:
    static constexpr std::size_t MaxCompared = 3;
    // The chooser's row of buttons under the end screen's plot, and the legend's height, a run a
    // line.
    static constexpr float ChooserHeight = 70;
    static constexpr float LegendHeight = (1 + MaxCompared) * 32 + 8;

    struct PastRun {
        Quillon::Substance::Objective choice;
        std::string title;
        std::shared_ptr<const Quillon::Substance::GalenicScenario> scenario;
        int duration = 0;
        // The blood that run was read in.
        Quillon::Substance::DrugBlood drug;
        float weightKg = 0;
    };
    // One graph's drawings of the comparison.
    struct Graph {
        // The curves' units and the plotting area's own size, which the patterns are measured
        // in.
        platform::Vector2 units;
        platform::Vector2 size;
        std::array<platform::Ref<platform::PolylineShape>, MaxCompared> percent;
        std::array<platform::Ref<platform::PolylineShape>, MaxCompared> blood;
        // The current run's label first (none on the simulation's graph, whose curve grows),
        // then the compared runs'.
        platform::Ref<CurveEndLabels> percentLabels;
        platform::Ref<CurveEndLabels> bloodLabels;
        bool labelsCurrent = false;
    };
    struct LegendEntry {
        platform::Ref<platform::SceneObject> row;
        platform::Ref<platform::PolylineShape> sample;
        platform::Ref<platform::TextLabel> title;
    };
    // The current run, then the compared ones.
    struct Legend {
        platform::Ref<platform::SceneObject> panel;
        std::array<LegendEntry, 1 + MaxCompared> entries;
    };
    // Where the end screen's layout may show the legend: under the chooser, where the plot
    // keeps its size, or in the run's panel.
    enum LegendPlace { UnderPlot, InRunPanel };
    struct Elements {
        Graph end;
        Graph run;
        std::array<Legend, 2> legends;
        platform::Ref<platform::SceneObject> chooser;
        PerAmount<platform::Ref<platform::Image>> choices;
        // The learner's texts, for the runs' titles and labels.
        TextTable texts;
    };
    void SetElements(Elements elements) { _e = std::move(elements); }
    // Called once the chooser has been shown or hidden (there are earlier runs to compare or
    // none), for the screen to lay itself out around it.
    std::function<void()> chooserChanged;

    // Draws the compared runs' curves of this amount.
    void Compare(Quillon::Substance::ParticleState amount);
    Quillon::Substance::ParticleState Compared() const { return _amount; }
    // The runs drawn under the current one, the most recent first.
    const std::vector<PastRun>& ComparedRuns() const { return _compared; }
    // The amount chooser, which the screen's layout places.
    platform::SceneObject* Chooser() const { return _e.chooser.Get(); }
    // The legends, one of which the screen's layout shows with the chooser, outside the plot.
    platform::SceneObject* LegendPanel(LegendPlace place) const {
        return _e.legends[place].panel.Get();
    }
    // The report's content with the compared runs added.
    ReportContent AddTo(ReportContent content) const;
    // The simulation starts: the session's choice is compared with the earlier runs.
    void RunStarts();

protected:
    void OnShow() override;

private:
    void PickCompared();
    void Redraw();
    void Draw(const Graph& graph) const;

    Elements _e;
    // Every run ended this session, the most recent last, each choice once.
    std::vector<PastRun> _history;
    std::vector<PastRun> _compared;
    Quillon::Substance::ParticleState _amount = Quillon::Substance::ParticleState::Absorbed;
    int _duration = 0;
};

// On the simulation screen: tells the comparison that a run starts, for its graph.
class ComparedOnRun : public platform::Cloneable<ComparedOnRun> {
public:
    platform::Ref<RunComparison> comparison;

protected:
    void OnShow() override;
};

// On the end screen's plotting area (of the given size in canvas units, its blood layer and
// reading made): the compared runs' curves under the current run's, in both readings, and their
// labels; under chooserParent the amount chooser "CompareChooser", which lays its buttons out in
// a row across the rectangle its parent's layout gives it; under chooserParent and under
// runPanel a legend "Compared", hidden, which the screen's layout shows and places. The same
// curves and labels on the simulation's graph (that of `run`, with its reading), drawn when the
// simulation screen is shown. The comparison itself goes on the screen.
RunComparison& AddRunComparison(AppBuild& app, platform::SceneObject& screen,
                                platform::SceneObject& area, platform::Vector2 size,
                                GraphReading& reading, const RunCurves& run,
                                platform::SceneObject& chooserParent,
                                platform::SceneObject& runPanel);
