#include "app/CompartmentDiagram.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/SceneCamera.hpp"
#include "app/SceneFrame.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/gfx/Material.hpp"
#include "platform/gfx/Mesh.hpp"
#include "platform/gfx/MeshGenerators.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace platform;
using Quillon::Substance::EnumName;
using Quillon::Substance::OrganType;

namespace {

struct Compartment {
    const char* name;
    const char* label;
    OrganType organ;
    Vector3 centre;
    Vector3 radii;
    Color color;
    // From the centre: the middle of the name, in the upper part of the disc, and the middle of
    // where the particles go round, under it, so that they never cover the name.
    float nameRise;
    float roundsDrop;
};

// On the plane z = 0 of the diagram, relative to its middle: the administration on the top
// left, the stomach and the liver along the top, the circulation on the left with the bladder
// under it, the colon on the right. Each disc holds its name, on two lines at most, as large as
// it reads in the smallest picture, above the particles that go round in it.
enum Place { Administration, Stomach, Liver, Circulation, Bladder, Colon };
const Compartment Compartments[] = {
    {"Administration",
     "organ.lib",
     OrganType::Lib,
     {-3.3f, 1.95f, 0},
     {1.25f, 0.55f, 0.05f},
     Color(0.55f, 0.6f, 0.7f),
     0,
     0},
    {"Stomach",
     "organ.stomach",
     OrganType::Stomach,
     {-0.55f, 1.95f, 0},
     {0.8f, 0.62f, 0.05f},
     Color(0.86f, 0.5f, 0.48f),
     0.32f,
     -0.22f},
    {"Liver",
     "organ.liver",
     OrganType::Liver,
     {2.35f, 1.95f, 0},
     {0.8f, 0.62f, 0.05f},
     Color(0.52f, 0.16f, 0.12f),
     0.32f,
     -0.22f},
    {"Circulation",
     "organ.circulation",
     OrganType::Circulation,
     {-1.5f, -0.3f, 0},
     {1.1f, 0.8f, 0.05f},
     Color(0.6f, 0.12f, 0.16f),
     0.36f,
     -0.3f},
    {"Bladder",
     "organ.bladder",
     OrganType::Bladder,
     {-1.5f, -2.3f, 0},
     {0.75f, 0.62f, 0.05f},
     Color(0.9f, 0.7f, 0.45f),
     0.32f,
     -0.22f},
    {"Colon",
     "organ.colon",
     OrganType::Colon,
     {1.35f, -1.1f, 0},
     {0.95f, 0.75f, 0.05f},
     Color(0.78f, 0.45f, 0.4f),
     0.34f,
     -0.3f},
};

Vector3 RoundsCentre(Place place) {
    const Compartment& c = Compartments[place];
    return c.centre + Vector3(0, c.roundsDrop, 0);
}

// Where the way from a compartment towards a point leaves its disc.
Vector3 Edge(const Compartment& c, Vector3 towards) {
    const Vector3 d = Vector3(towards.x - c.centre.x, towards.y - c.centre.y, 0).Normalized();
    const float scale = 1.0f / std::sqrt((d.x / c.radii.x) * (d.x / c.radii.x) +
                                         (d.y / c.radii.y) * (d.y / c.radii.y));
    return c.centre + d * scale;
}

// The ways a dose goes; two ways between one pair of compartments run side by side.
struct Flow {
    Place from, to;
    float side;
};
constexpr Flow Flows[] = {{Administration, Stomach, 0}, {Administration, Circulation, 0},
                          {Administration, Colon, 0},   {Stomach, Liver, 0},
                          {Stomach, Circulation, 0},    {Stomach, Colon, 0},
                          {Circulation, Bladder, 0},    {Circulation, Colon, 0.14f},
                          {Colon, Circulation, 0.14f},  {Liver, Colon, 0.14f},
                          {Colon, Liver, 0.14f}};

// How many units of the scene frame a unit of the diagram spans, and where a point of the
// diagram's plane falls on the frame: the diagram stands as if on the plane of the anatomy.
const float DiagramFrameUnits = SceneFrame::Size.y / 2 /
                                std::tan(SceneCamera::FieldOfView / 2 * 3.14159265f / 180) /
                                (SceneCamera::ViewCentre.z - SceneCamera::Position.z);
Vector2 OnFrame(Vector3 point) {
    return {SceneFrame::Size.x / 2 + (SceneCamera::ViewCentre.x + point.x) * DiagramFrameUnits,
            SceneFrame::Size.y / 2 - (SceneCamera::ViewCentre.y + point.y) * DiagramFrameUnits};
}

// A name's box: two lines of its text, across this share of its disc's width.
constexpr float NameHeight = 70;
constexpr float NameWidthShare = 0.9f;

// In front of the discs and the arrows.
constexpr float PathDepth = -0.22f;

// From the edge of one disc to the edge of the other, shifted to its side.
std::vector<Vector3> FlowLine(const Flow& flow) {
    const Compartment& a = Compartments[flow.from];
    const Compartment& b = Compartments[flow.to];
    const Vector3 along = Vector3(b.centre.x - a.centre.x, b.centre.y - a.centre.y, 0).Normalized();
    const Vector3 side = Vector3(along.y, -along.x, 0) * flow.side;
    return {Edge(a, b.centre + side) + side, Edge(b, a.centre + side) + side};
}

// A flat head pointing along the arrow, at its end.
std::shared_ptr<Mesh> ArrowHead(Vector3 tip, Vector3 along) {
    const Vector3 side(-along.y, along.x, 0);
    auto mesh = std::make_shared<Mesh>("ArrowHead");
    const Vector3 back = tip - along * 0.28f;
    mesh->vertices = {tip, back + side * 0.21f, back - side * 0.21f};
    mesh->normals.assign(3, Vector3(0, 0, -1));
    mesh->uv.assign(3, Vector2(0, 0));
    mesh->indices = {0, 1, 2, 0, 2, 1};
    return mesh;
}

void AddArrows(AppBuild& app, SceneObject& root) {
    SceneObject& arrows = app.scene.CreateObject("Arrows", &root.GetTransform());
    const auto material = LitMaterial("flow", Color(0.42f, 0.5f, 0.64f), 0.2f);
    for (const Flow& flow : Flows) {
        const auto line = FlowLine(flow);
        const Vector3 along = (line[1] - line[0]).Normalized();
        SceneObject& arrow =
            app.scene.CreateObject(std::string(EnumName(Compartments[flow.from].organ)) + "To" +
                                       std::string(EnumName(Compartments[flow.to].organ)),
                                   &arrows.GetTransform());
        arrow.AddComponent<Renderer>(MeshGenerators::Tube({line[0], line[1] - along * 0.3f},
                                                          {DiagramArrowRadius, DiagramArrowRadius},
                                                          16, true),
                                     material);
        app.scene.CreateObject("Head", &arrow.GetTransform())
            .AddComponent<Renderer>(ArrowHead(line[1] + Vector3(0, 0, -0.2f), along), material);
    }
}

std::vector<Vector3> InFront(std::vector<Vector3> points) {
    for (Vector3& point : points) {
        point.z = PathDepth;
    }
    return points;
}

OrganGraphLayout DiagramRoutes() {
    OrganGraphLayout layout;
    layout.maxLeg = CompartmentalMaxLeg;
    const auto flower = [](Place place, float shift, Vector3 radii, int lobes, float turn) {
        return InFront(Flower(RoundsCentre(place) + Vector3(shift, 0, 0), radii, lobes, turn));
    };
    layout.circuits = {
        {"Stomach", OrganType::Stomach, flower(Stomach, 0, {0.5f, 0.22f, 0}, 8, 0)},
        {"Liver", OrganType::Liver, flower(Liver, 0, {0.5f, 0.22f, 0}, 8, 180)},
        {"Circulation", OrganType::Circulation, flower(Circulation, 0, {0.75f, 0.24f, 0}, 8, 90)},
        {"Bladder", OrganType::Bladder, flower(Bladder, 0, {0.5f, 0.22f, 0}, 8, 90)},
        // A small round at the colon's left end, where a suppository lies, apart from the colon's
        // own circuit.
        {"Rectum", OrganType::Colon, flower(Colon, -0.55f, {0.12f, 0.12f, 0}, 1, 180)},
        {"Colon", OrganType::Colon, flower(Colon, 0.15f, {0.5f, 0.24f, 0}, 8, 180)}};
    const auto circuitOf = [](Place place, bool firstStep) -> std::string {
        if (place == Colon) {
            return firstStep ? "Rectum" : "Colon";
        }
        return Compartments[place].name;
    };
    for (const Flow& flow : Flows) {
        if (flow.from == Administration) {
            continue;
        }
        // Only a suppository starts in the colon: what leaves the colon leaves the rectum.
        layout.routes.push_back(
            {circuitOf(flow.from, true), circuitOf(flow.to, false), InFront(FlowLine(flow))});
    }
    // Each form from the administration into the compartment of its first step, then rounds
    // there; an injection goes straight into the blood.
    const auto entry = [&](Place to, float wayShare) {
        const auto line = InFront(FlowLine({Administration, to, 0}));
        return OrganGraphLayout::Entry{
            circuitOf(to, true),
            {InFront({Compartments[Administration].centre})[0], line[0], line[1]},
            InFront(Round(RoundsCentre(to) + (to == Colon ? Vector3(-0.5f, 0, 0) : Vector3()),
                          to == Colon ? Vector3(0.22f, 0.16f, 0) : Vector3(0.36f, 0.16f, 0))),
            wayShare};
    };
    layout.entries = {entry(Stomach, FormWayShare), entry(Stomach, FormWayShare),
                      entry(Colon, FormWayShare), entry(Circulation, InjectionWayShare)};
    return layout;
}

} // namespace

UiRect CompartmentDiagramArea() {
    Vector2 low = OnFrame(Compartments[0].centre);
    Vector2 high = low;
    for (const Compartment& c : Compartments) {
        const Vector2 a = OnFrame(c.centre - c.radii);
        const Vector2 b = OnFrame(c.centre + c.radii);
        low = {std::min({low.x, a.x, b.x}), std::min({low.y, a.y, b.y})};
        high = {std::max({high.x, a.x, b.x}), std::max({high.y, a.y, b.y})};
    }
    // A margin for the discs' shading and the arrows' heads.
    constexpr float Margin = 12;
    return {low.x - Margin, low.y - Margin, high.x - low.x + 2 * Margin,
            high.y - low.y + 2 * Margin};
}

OrganGraph BuildCompartmentDiagram(AppBuild& app) {
    SceneObject& root = app.scene.CreateObject("CompartmentDiagram");
    // Further back and larger by the same factor: the camera sees the diagram as if it stood
    // on the plane of the anatomy.
    const Vector3 camera = SceneCamera::World(SceneCamera::Position);
    root.GetTransform().SetLocalPosition(
        camera + (SceneCamera::World(SceneCamera::ViewCentre) - camera) * DiagramDepthFactor);
    root.GetTransform().SetLocalScale(Vector3::One() * SceneCamera::WorldScale *
                                      DiagramDepthFactor);
    app.diagram = &root;
    SceneObject& labels =
        UiFactory::CreateElement(app.scene, "DiagramLabels", *app.simulation, UiFactory::Fill());
    app.diagramLabels = &labels;

    for (const Compartment& c : Compartments) {
        SceneObject& disc = app.scene.CreateObject(c.name, &root.GetTransform());
        disc.GetTransform().SetLocalPosition(c.centre + Vector3(0, 0, 0.1f));
        disc.AddComponent<Renderer>(MeshGenerators::Ellipsoid(c.radii, 48, 12),
                                    LitMaterial(c.name, c.color, 0.2f));
        // On its compartment, as it would stand on the plane of the anatomy, within the disc's
        // width at the name's height however large the name is drawn.
        const float rise = c.nameRise / c.radii.y;
        const float width = 2 * c.radii.x * std::sqrt(1 - rise * rise) * NameWidthShare;
        auto& follow = AddHeading(app, c.name, labels, Box(0, 0, 240, NameHeight),
                                  app.texts.Text(c.label), 24, AppStyle::Ink, true)
                           .Object()
                           .AddComponent<StayOnScenePoint>();
        follow.model = Ref<Transform>(root.GetTransform());
        follow.point = c.centre + Vector3(0, c.nameRise, 0);
        follow.offset = {0, -NameHeight / 2};
        follow.frameWidth = width * DiagramFrameUnits;
    }
    AddArrows(app, root);
    OrganGraph graph = BuildOrganGraph(app.scene, root.GetTransform(), DiagramRoutes());
    root.SetActive(false);
    labels.SetActive(false);
    return graph;
}
