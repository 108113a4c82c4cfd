// The frame both graphs of a run are drawn on: the simulation's, growing minute by minute, and
// the end screen's, recalling it.
#pragma once

#include "platform/core/Vector2.hpp"
#include "simulation/Amounts.hpp"

namespace platform {
class PolylineShape;
class SceneObject;
} // namespace platform

struct AppBuild;

// Under panel, at (x, y) in canvas units, a plotting area named "Graph" of the given size with
// its grid, the percent scale on its left, the unit labels, and under its time axis the hour
// marks ("Hours", one per simulated hour, every third numbered) shown up to the run's duration.
// Curves added under the returned area are drawn in its units.
platform::SceneObject& AddGraphFrame(AppBuild& app, platform::SceneObject& panel, float x, float y,
                                     float width, float height);
// Moves the frame AddGraphFrame made under panel, its plotting area's top-left corner to at (in
// the panel's units), every part around it as AddGraphFrame puts it; the width is kept, and the
// height too unless one is given (the area is then drawn squeezed, its own units unchanged).
void PlaceGraphFrame(platform::SceneObject& panel, platform::Vector2 at, float height = 0);
// Under the plotting area, one curve per amount in its colour, named after it ("LiberatedCurve").
PerAmount<platform::PolylineShape*> AddAmountCurves(AppBuild& app, platform::SceneObject& area);
