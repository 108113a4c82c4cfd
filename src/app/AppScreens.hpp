// One builder per screen of the app scene; each fills the root AppBuild gives it, wires its
// controls, and returns what later builders need, which they take as arguments: the order of
// BuildAppScene is the order these types allow. The popups builder publishes the explanations'
// panel the run's particle views open and the popups' buttons the run answers; the simulation
// screen publishes the curves the end screen reads.
#pragma once

#include "platform/core/Vector2.hpp"
#include "simulation/Amounts.hpp"

#include <vector>

namespace platform {
class Button;
class PolylineShape;
class SceneObject;
class TextLabel;
} // namespace platform

struct AppBuild;
class PopupPanel;
class PopupWithTimeCodeController;
class SimuController;
class SimulationControls;

// The popups a run answers.
struct RunPopups {
    // The timed explanations' panel (the glossary's popup is its own) and its close button.
    PopupPanel& explanations;
    platform::Button& explanationClose;
    // The quit warning's two answers.
    platform::Button& quitStay;
    platform::Button& quitLeave;
};

// The run's curves, and the size of their plotting area, in whose units they are drawn (the end
// screen's graph, of other proportions, stretches them onto its own).
struct RunCurves {
    PerAmount<platform::PolylineShape*> curves{};
    platform::Vector2 units{};
};

struct SimulationScreen {
    RunCurves curves;
    SimulationControls& controls;
};

// A particle's disc, in the units of the view it goes round in.
inline constexpr float ParticleRadius = 0.075f;

// How long a particle stays in the organ of its last step, in simulated minutes: a day, longer
// than any run.
inline constexpr float ParticleStayMinutes = 24 * 60;

// The particles of both views for every drug and form, with the run's timed explanations.
struct ParticleViews {
    SimuController& controller;
    std::vector<PopupWithTimeCodeController*> timedPopups;
    // The class case recalled under the curves ("Case"), for the screen's layout to place; shown
    // in class entry only.
    platform::SceneObject& caseRecall;
};

RunPopups BuildPopups(AppBuild& app);
void BuildEntryScreen(AppBuild& app);
void BuildObjectiveScreen(AppBuild& app);
void BuildMainBoardScreens(AppBuild& app);
void BuildSummaryScreen(AppBuild& app);
SimulationScreen BuildSimulationScreen(AppBuild& app, const RunPopups& popups);
// On the simulation screen, after its view.
ParticleViews BuildParticleViews(AppBuild& app, PopupPanel& explanations);
// Returns the verdict's line, which the end screen's saved report repeats.
platform::TextLabel& BuildEvaluationScreen(AppBuild& app);
void BuildEndScreen(AppBuild& app, const RunCurves& curves, platform::TextLabel& verdict);
