// The compartmental view: the places a dose goes through as flat discs joined by the particles'
// paths (administration, stomach, circulation, liver, bladder, colon and rectum), with their
// names on the canvas.
#pragma once

#include "app/OrganGraph.hpp"

struct AppBuild;

// Fills app.diagram (a scene root) and app.diagramLabels (under the simulation screen).
OrganGraph BuildCompartmentDiagram(AppBuild& app);
