// The compartmental view: the places a dose goes through as flat discs (administration, stomach,
// small intestine, liver, circulation, bladder, rectum and colon) joined by arrows, one for every
// way a dose goes from one to another, with the particles' paths inside the arrows and their names
// on the canvas.
#pragma once

#include "app/views/OrganGraph.hpp"

#include "platform/ui/LayoutMath.hpp"

struct AppBuild;

// The diagram stands this many times further from the camera than the anatomy, and as many
// times larger, so that it looks the same size while the particles' wobble, which is the same
// length in both views, looks smaller: it then keeps within the arrows.
inline constexpr float DiagramDepthFactor = 2.5f;
// The radius of the arrows that the particles travel in, in the diagram's units: wider than the
// wobble.
inline constexpr float DiagramArrowRadius = 0.12f;

// Where the diagram's discs lie on the scene frame (see SceneFrame.hpp), in its units: the part
// of the frame the compartmental view fits to its cell.
platform::UiRect CompartmentDiagramArea();

// Fills app.diagram (a scene root) and app.diagramLabels (under the simulation screen).
OrganGraph BuildCompartmentDiagram(AppBuild& app);
