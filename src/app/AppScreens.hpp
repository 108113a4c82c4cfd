// One builder per screen of the app scene; each fills the root AppBuild gives it and wires its
// controls. Run in this order: the simulation screen publishes the curves the end screen reads,
// and the popups builder the glossary popup that texts link to.
#pragma once

struct AppBuild;

void BuildPopups(AppBuild& app);
void BuildEntryScreen(AppBuild& app);
void BuildObjectiveScreen(AppBuild& app);
void BuildMainBoardScreens(AppBuild& app);
void BuildSummaryScreen(AppBuild& app);
void BuildSimulationScreen(AppBuild& app);
// The particles of both views for every drug and form, with the run's timed popups; on the
// simulation screen, after its view.
void BuildParticleViews(AppBuild& app);
void BuildEvaluationScreen(AppBuild& app);
void BuildEndScreen(AppBuild& app);
