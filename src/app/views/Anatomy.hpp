// The organic view: a torso's organs as smooth generated meshes with the scattering effect (the
// digestive tract from the mouth to the anus, liver, heart and vessels, kidneys, bladder and
// ureters), the paths particles travel on among them along the ducts and vessels, and the
// organs' names on the canvas, which follow the model as the learner turns it (ModelRotator) and
// brings it closer (ScrollWheelOrganZoom). An OrganView on the model shows or hides its organs.
#pragma once

#include "app/views/OrganGraph.hpp"

#include "platform/core/Vector3.hpp"
#include "platform/gfx/MeshGenerators.hpp"

#include <vector>

struct AppBuild;

// An organ the particles go round in, as its mesh is made: in the model's frame, in layout
// units, turned about the view's axis.
struct OrganVolume {
    const char* name;
    Quillon::Substance::OrganType organ;
    platform::Vector3 centre;
    platform::Vector3 radii;
    float turnDegrees;
    std::vector<platform::SurfaceBump> bumps;

    // Whether the point is inside, or within `margin` of its surface.
    bool Contains(platform::Vector3 point, float margin = 0.0f) const;
};

// A vessel, a duct or the bowel: a tube of one radius through points, in the model's frame.
// The organ is that of the particles' circuit inside it, if any: the blood's runs along the
// aorta and the vena cava, a gastro-resistant capsule's along the small intestine.
struct AnatomyTube {
    const char* name;
    Quillon::Substance::OrganType organ;
    std::vector<platform::Vector3> points;
    float radius;

    float DistanceFromAxis(platform::Vector3 point) const;
};

// The liver, the stomach, the heart, the bladder and the left kidney.
const std::vector<OrganVolume>& OrganVolumes();
// Every tube the particles' routes go along.
const std::vector<AnatomyTube>& AnatomyTubes();

struct AnatomyOptions {
    bool scattering = true;
};

// Fills app.anatomy (a scene root), app.anatomyLabels (under the simulation screen) and
// app.bloodVessels; the model's pose joins app.reset.
OrganGraph BuildAnatomy(AppBuild& app, const AnatomyOptions& options);
