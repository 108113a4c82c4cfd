// The organic view: a torso's organs as smooth generated meshes with the scattering effect
// (stomach, liver, heart and vessels, kidneys, bladder, colon and rectum), the paths particles
// travel on among them, and the organs' names on the canvas, which follow the model as the
// learner turns it (ModelRotator) and brings it closer (ScrollWheelOrganZoom).
#pragma once

#include "app/OrganGraph.hpp"

struct AppBuild;

struct AnatomyOptions {
    bool scattering = true;
};

// Fills app.anatomy (a scene root), app.anatomyLabels (under the simulation screen) and
// app.bloodVessels; the model's pose joins app.reset.
OrganGraph BuildAnatomy(AppBuild& app, const AnatomyOptions& options);
