#include "app/CompartmentDiagram.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/SceneCamera.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Material.hpp"
#include "platform/gfx/MeshGenerators.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"

#include <string>
#include <utility>

using namespace platform;
using Quillon::Substance::OrganType;

namespace {

struct Compartment {
    const char* name;
    const char* label;
    OrganType organ;
    Vector3 centre;
    Vector3 radii;
    Color color;
};

// On the plane z = 0, relative to the middle of the view.
const Compartment Compartments[] = {
    {"Administration",
     "organ.lib",
     OrganType::Lib,
     {-2.6f, 1.9f, 0},
     {0.75f, 0.42f, 0.05f},
     Color(0.55f, 0.6f, 0.7f)},
    {"Stomach",
     "organ.stomach",
     OrganType::Stomach,
     {-0.6f, 1.9f, 0},
     {0.75f, 0.42f, 0.05f},
     Color(0.86f, 0.5f, 0.48f)},
    {"Circulation",
     "organ.circulation",
     OrganType::Circulation,
     {0.3f, 0.1f, 0},
     {1.3f, 0.5f, 0.05f},
     Color(0.75f, 0.12f, 0.14f)},
    {"Liver",
     "organ.liver",
     OrganType::Liver,
     {2.3f, 1.9f, 0},
     {0.75f, 0.42f, 0.05f},
     Color(0.52f, 0.16f, 0.12f)},
    {"Bladder",
     "organ.bladder",
     OrganType::Bladder,
     {2.3f, -1.8f, 0},
     {0.75f, 0.42f, 0.05f},
     Color(0.9f, 0.7f, 0.45f)},
    {"Colon",
     "organ.colon",
     OrganType::Colon,
     {-1.7f, -1.8f, 0},
     {0.75f, 0.42f, 0.05f},
     Color(0.78f, 0.45f, 0.4f)},
};

// The ways a dose goes, as thin tubes between compartments: from the administration into the
// stomach, the colon or the blood; absorption, the liver's round trip, urinary and faecal
// elimination.
constexpr std::pair<int, int> Flows[] = {{0, 1}, {0, 2}, {0, 5}, {1, 2}, {2, 3},
                                         {3, 2}, {2, 4}, {3, 5}, {5, 2}};

void AddFlows(AppBuild& app, SceneObject& root) {
    const auto material = LitMaterial("flow", Color(0.45f, 0.52f, 0.64f), 0.2f);
    for (const auto& [from, to] : Flows) {
        const Vector3 a = Compartments[from].centre;
        const Vector3 b = Compartments[to].centre;
        // Two ways between one pair of compartments run side by side.
        const Vector3 along = (b - a).Normalized();
        const Vector3 side = Vector3(-along.y, along.x, 0) * 0.12f;
        SceneObject& flow = app.scene.CreateObject(std::string(Compartments[from].name) + "To" +
                                                       Compartments[to].name,
                                                   &root.GetTransform());
        flow.AddComponent<Renderer>(
            MeshGenerators::Tube({a + side + Vector3(0, 0, 0.3f), b + side + Vector3(0, 0, 0.3f)},
                                 {0.035f, 0.035f}, 10, true),
            material);
    }
}

} // namespace

OrganGraph BuildCompartmentDiagram(AppBuild& app) {
    SceneObject& root = app.scene.CreateObject("CompartmentDiagram");
    root.GetTransform().SetLocalPosition(SceneCamera::World(SceneCamera::ViewCentre));
    root.GetTransform().SetLocalScale(Vector3::One() * SceneCamera::WorldScale);
    app.diagram = &root;
    SceneObject& labels =
        UiFactory::CreateElement(app.scene, "DiagramLabels", *app.simulation, UiFactory::Fill());
    app.diagramLabels = &labels;

    OrganGraphLayout layout;
    for (const Compartment& c : Compartments) {
        SceneObject& disc = app.scene.CreateObject(c.name, &root.GetTransform());
        disc.GetTransform().SetLocalPosition(c.centre + Vector3(0, 0, 0.1f));
        disc.AddComponent<Renderer>(MeshGenerators::Ellipsoid(c.radii, 48, 12),
                                    LitMaterial(c.name, c.color, 0.2f));
        const Vector2 pixel = SceneCamera::ReferencePixel(SceneCamera::ViewCentre + c.centre);
        AddHeading(app, c.name, labels, Box(pixel.x - 120, pixel.y - 22, 240, 44),
                   app.texts.Text(c.label), 24, AppStyle::Ink, true);
        if (c.organ != OrganType::Lib) {
            layout.organs.push_back({c.organ,
                                     c.centre + Vector3(0, 0, -0.1f),
                                     {c.radii.x * 0.7f, c.radii.y * 0.6f, 0.0f}});
        }
    }
    AddFlows(app, root);
    const Vector3 administration = Compartments[0].centre + Vector3(0, 0, -0.1f);
    layout.entries = {administration, administration, administration, administration};
    OrganGraph graph = BuildOrganGraph(app.scene, root.GetTransform(), layout);
    root.SetActive(false);
    labels.SetActive(false);
    return graph;
}
