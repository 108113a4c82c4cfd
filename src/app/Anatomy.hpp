// The organic view: a torso's organs as smooth generated meshes with the scattering effect (the
// digestive tract from the mouth to the anus, liver, heart and vessels, kidneys, bladder and
// ureters), the paths particles travel on among them along the ducts and vessels, and the
// organs' names on the canvas, which follow the model as the learner turns it (ModelRotator) and
// brings it closer (ScrollWheelOrganZoom). An OrganView on the model shows or hides its organs.
#pragma once

#include "app/OrganGraph.hpp"

struct AppBuild;

// The longest connecting path of the organic view, in layout units: its state-change distances
// are longer, so that looks change in the organs, not on the way.
inline constexpr float OrganicMaxLeg = 3.1f;

struct AnatomyOptions {
    bool scattering = true;
};

// Fills app.anatomy (a scene root), app.anatomyLabels (under the simulation screen) and
// app.bloodVessels; the model's pose joins app.reset.
OrganGraph BuildAnatomy(AppBuild& app, const AnatomyOptions& options);
