#include "app/views/CompartmentDiagram.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/views/SceneCamera.hpp"
#include "app/views/SceneFrame.hpp"

#include "platform/core/Log.hpp"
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
#include <utility>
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

// On the plane z = 0 of the diagram, relative to its middle, on three rows: the administration,
// the stomach and the small intestine; the circulation, the liver and the colon; the bladder and
// the rectum. The blood from the stomach and the intestine goes through the liver before the
// circulation; the rectum's lower veins reach the circulation directly. Each disc holds its
// name, on two lines at most, as large as it reads in the smallest picture, above the particles
// that go round in it.
enum Place { Administration, Stomach, Intestine, Liver, Circulation, Bladder, Rectum, Colon };
const Compartment Compartments[] = {
    {"Administration",
     "organ.lib",
     OrganType::Lib,
     {-3.2f, 2.0f, 0},
     {1.2f, 0.55f, 0.05f},
     Color(0.55f, 0.6f, 0.7f),
     0,
     0},
    {"Stomach",
     "organ.stomach",
     OrganType::Stomach,
     {-0.55f, 2.0f, 0},
     {0.8f, 0.6f, 0.05f},
     Color(0.86f, 0.5f, 0.48f),
     0.3f,
     -0.22f},
    {"Intestine",
     "organ.intestine",
     OrganType::Stomach,
     {2.3f, 2.0f, 0},
     {0.8f, 0.6f, 0.05f},
     Color(0.9f, 0.66f, 0.58f),
     0.3f,
     -0.22f},
    {"Liver",
     "organ.liver",
     OrganType::Liver,
     {-0.55f, -0.25f, 0},
     {0.85f, 0.65f, 0.05f},
     Color(0.52f, 0.16f, 0.12f),
     0.32f,
     -0.22f},
    {"Circulation",
     "organ.circulation",
     OrganType::Circulation,
     {-3.3f, -0.25f, 0},
     {0.95f, 0.8f, 0.05f},
     Color(0.6f, 0.12f, 0.16f),
     0.36f,
     -0.34f},
    // Large enough for the urine of a whole dose, which stays there to the end of the run.
    {"Bladder",
     "organ.bladder",
     OrganType::Bladder,
     {-3.3f, -2.45f, 0},
     {0.95f, 0.7f, 0.05f},
     Color(0.9f, 0.7f, 0.45f),
     0.36f,
     -0.24f},
    {"Rectum",
     "organ.rectum",
     OrganType::Colon,
     {-0.55f, -2.35f, 0},
     {0.75f, 0.55f, 0.05f},
     Color(0.72f, 0.4f, 0.38f),
     0.28f,
     -0.2f},
    {"Colon",
     "diagram.colon",
     OrganType::Colon,
     {2.3f, -0.85f, 0},
     {0.85f, 0.75f, 0.05f},
     Color(0.78f, 0.45f, 0.4f),
     0.34f,
     -0.26f},
};

Vector3 RoundsCentre(Place place) {
    const Compartment& c = Compartments[place];
    return c.centre + Vector3(0, c.roundsDrop, 0);
}

// The point of a disc's rim (scaled by `inset`) at an angle, in radians from the right.
Vector3 Rim(const Compartment& c, float angle, float inset = 1.0f) {
    return c.centre + Vector3(std::cos(angle) * c.radii.x, std::sin(angle) * c.radii.y, 0) * inset;
}

float AngleOf(const Compartment& c, Vector3 point) {
    return std::atan2((point.y - c.centre.y) / c.radii.y, (point.x - c.centre.x) / c.radii.x);
}

// The ways a dose goes from one place to the next; two ways between one pair of places run side
// by side, and a way may run beside the line between the discs' centres (the one into the
// bladder, so as to come in beside its name).
struct Flow {
    Place from, to;
    float side;
};
constexpr Flow Flows[] = {
    {Administration, Stomach, 0},
    {Administration, Circulation, 0},
    {Administration, Rectum, 0},
    {Stomach, Intestine, 0},
    {Stomach, Liver, -0.35f},
    {Intestine, Liver, 0},
    {Intestine, Colon, 0},
    {Liver, Circulation, 0.14f},
    {Circulation, Liver, 0.14f},
    {Liver, Colon, 0},
    {Circulation, Bladder, 0.45f},
    {Rectum, Circulation, 0.12f},
    {Rectum, Liver, 0},
};

const Flow& FlowBetween(Place from, Place to) {
    for (const Flow& flow : Flows) {
        if (flow.from == from && flow.to == to) {
            return flow;
        }
    }
    Log::Error("Compartment diagram: no arrow from ", Compartments[from].name, " to ",
               Compartments[to].name);
    return Flows[0];
}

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

// The dosage forms go in front of the discs and the arrows. The particles are drawn over them
// whatever their depth: their paths lie between the arrows' and the discs' planes, so that they
// are seen where those are, wherever the camera sees them from.
constexpr float PathDepth = -0.22f;
constexpr float ParticleDepth = 0.05f;
// How far beyond its round a particle may rest in its compartment.
constexpr float RoundsReach = 0.15f;

// Where a line from a point inside a disc, going along a direction, leaves the disc.
Vector3 Exit(const Compartment& c, Vector3 from, Vector3 along) {
    const Vector3 p((from.x - c.centre.x) / c.radii.x, (from.y - c.centre.y) / c.radii.y, 0);
    const Vector3 d(along.x / c.radii.x, along.y / c.radii.y, 0);
    // |p + d t| = 1, the root ahead.
    const float a = Vector3::Dot(d, d);
    const float b = Vector3::Dot(p, d);
    const float t = (-b + std::sqrt(std::max(b * b - a * (Vector3::Dot(p, p) - 1), 0.0f))) / a;
    return from + along * t;
}

// From the edge of one disc to the edge of the other, along the line between their centres
// shifted to its side.
std::vector<Vector3> FlowLine(const Flow& flow) {
    const Compartment& a = Compartments[flow.from];
    const Compartment& b = Compartments[flow.to];
    const Vector3 along = Vector3(b.centre.x - a.centre.x, b.centre.y - a.centre.y, 0).Normalized();
    const Vector3 side = Vector3(along.y, -along.x, 0) * flow.side;
    return {Exit(a, a.centre + side, along), Exit(b, b.centre + side, -along)};
}

// Inside a disc, from one angle of its rim to another the way that keeps clear of its name, at
// the top: round by the bottom when the short way would pass over the top.
std::vector<Vector3> RimArc(const Compartment& c, float from, float to) {
    constexpr float Pi = 3.14159265f;
    constexpr float Inset = 0.82f;
    const auto wrap = [&](float angle) {
        while (angle > Pi) {
            angle -= 2 * Pi;
        }
        while (angle <= -Pi) {
            angle += 2 * Pi;
        }
        return angle;
    };
    // Measured from the top, the way round the bottom never crosses 0.
    const float a = wrap(from - Pi / 2);
    const float b = wrap(to - Pi / 2);
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(b - a) / (Pi / 10))));
    std::vector<Vector3> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(Rim(c, a + (b - a) * t + Pi / 2, Inset));
    }
    return points;
}

// A point of the rim is under the name when it is below the top of the particles' rounds.
bool BelowName(const Compartment& c, Vector3 point) {
    return point.y <= c.centre.y + c.roundsDrop + 0.1f;
}

// Down the rim from where a way comes in, to the side of the disc at the height of its rounds:
// the way then reaches the rounds without crossing the name.
std::vector<Vector3> ToRoundsSide(const Compartment& c, Vector3 in) {
    if (BelowName(c, in)) {
        return {};
    }
    const float level = std::asin(std::clamp(c.roundsDrop / c.radii.y / 0.82f, -1.0f, 1.0f));
    const float entry = AngleOf(c, in);
    const float side = std::cos(entry) >= 0 ? level : 3.14159265f - level;
    return RimArc(c, entry, side);
}

// Round the disc's rim under its rounds and back a little further in, from the side at the
// height of its rounds to the other: where the ways into it go round, clear of the name and of
// the particles resting inside.
std::vector<Vector3> LowerRim(const Compartment& c) {
    constexpr float Pi = 3.14159265f;
    const float level = std::asin(std::clamp(c.roundsDrop / c.radii.y / 0.82f, -1.0f, 1.0f));
    std::vector<Vector3> rim;
    for (const float inset : {0.84f, 0.78f}) {
        for (int i = 0; i <= 12; ++i) {
            const float t = static_cast<float>(inset > 0.8f ? i : 12 - i) / 12.0f;
            rim.push_back(Rim(c, Pi - level + (Pi + 2 * level) * t, inset));
        }
    }
    return rim;
}

// A way through the places of `stops`, from the first's rounds to the last's edge, along the
// arrows between them and, in a place it only passes through, round under that place's name.
std::vector<Vector3> WayThrough(const std::vector<Place>& stops) {
    std::vector<Vector3> points;
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        const auto line = FlowLine(FlowBetween(stops[i], stops[i + 1]));
        if (i > 0) {
            const Compartment& c = Compartments[stops[i]];
            const auto arc = RimArc(c, AngleOf(c, points.back()), AngleOf(c, line[0]));
            points.insert(points.end(), arc.begin(), arc.end());
        }
        points.insert(points.end(), line.begin(), line.end());
    }
    const auto last = ToRoundsSide(Compartments[stops.back()], points.back());
    points.insert(points.end(), last.begin(), last.end());
    return points;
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
            app.scene.CreateObject(std::string(Compartments[flow.from].name) + "To" +
                                       std::string(Compartments[flow.to].name),
                                   &arrows.GetTransform());
        arrow.AddComponent<Renderer>(MeshGenerators::Tube({line[0], line[1] - along * 0.3f},
                                                          {DiagramArrowRadius, DiagramArrowRadius},
                                                          16, true),
                                     material);
        app.scene.CreateObject("Head", &arrow.GetTransform())
            .AddComponent<Renderer>(ArrowHead(line[1] + Vector3(0, 0, -0.2f), along), material);
    }
}

std::vector<Vector3> AtDepth(std::vector<Vector3> points, float depth) {
    for (Vector3& point : points) {
        point.z = depth;
    }
    return points;
}

std::vector<Vector3> InFront(std::vector<Vector3> points) {
    return AtDepth(std::move(points), PathDepth);
}

std::vector<Vector3> OnDiscs(std::vector<Vector3> points) {
    return AtDepth(std::move(points), ParticleDepth);
}

OrganGraphLayout DiagramRoutes() {
    OrganGraphLayout layout;
    // Each particle rests in its own place in the disc under the name, its whole disc inside
    // and clear of the name's box, wobble and all, as seen from the camera (the particles stand
    // in front of the discs) and straight across alike.
    const float wobble = 1.0f / (SceneCamera::WorldScale * DiagramDepthFactor);
    // The diagram is as far and as large as the anatomy times the same factor: the camera stands
    // where it does from the anatomy.
    const Vector3 eye = SceneCamera::Position - SceneCamera::ViewCentre;
    const auto circuit = [wobble, eye](const char* name, OrganType organ, Place place,
                                       Vector3 radii, int lobes, float turn, bool door) {
        const Compartment& c = Compartments[place];
        const float clear = ParticleRadius * 1.1f;
        const float top =
            c.centre.y + c.nameRise - NameHeight / 2 / DiagramFrameUnits - clear - wobble;
        const auto inside = [c, top, clear](Vector3 p) {
            const float x = (p.x - c.centre.x) / (c.radii.x - clear);
            const float y = (p.y - c.centre.y) / (c.radii.y - clear);
            return p.y <= top && x * x + y * y <= 1.0f;
        };
        // And close to its round: where the dose is reads from where its particles are.
        const auto points = OnDiscs(Flower(RoundsCentre(place), radii, lobes, turn));
        Vector3 middle;
        for (const Vector3& point : points) {
            middle += point / static_cast<float>(points.size());
        }
        float reach = 0.0f;
        for (const Vector3& point : points) {
            reach = std::max(reach, Vector3::Distance(point, middle));
        }
        reach += RoundsReach;
        return OrganGraphLayout::Circuit{
            name,
            organ,
            points,
            [inside, eye, middle, reach](Vector3 p) {
                return Vector3::Distance(p, middle) <= reach && inside(p) &&
                       inside(eye + (p - eye) * (-eye.z / (p.z - eye.z)));
            },
            2.0f * c.radii.x,
            door ? OnDiscs(LowerRim(c)) : std::vector<Vector3>{}};
    };
    // The rectum's round is small: no particle lying there before its release may go far enough
    // round it to look eliminated.
    layout.circuits = {
        circuit("Stomach", OrganType::Stomach, Stomach, {0.5f, 0.22f, 0}, 6, 0, false),
        // A gastro-resistant capsule opens in the small intestine.
        circuit("Intestine", OrganType::Stomach, Intestine, {0.5f, 0.22f, 0}, 6, 0, false),
        circuit("Liver", OrganType::Liver, Liver, {0.55f, 0.24f, 0}, 6, 180, true),
        circuit("Circulation", OrganType::Circulation, Circulation, {0.72f, 0.3f, 0}, 8, 90, true),
        circuit("Bladder", OrganType::Bladder, Bladder, {0.66f, 0.3f, 0}, 7, 90, true),
        circuit("Rectum", OrganType::Colon, Rectum, {0.42f, 0.2f, 0}, 3, 180, false),
        circuit("Colon", OrganType::Colon, Colon, {0.62f, 0.34f, 0}, 6, 180, true)};
    layout.placing.spacing = PlaceSpacing(ParticleRadius, wobble, 0.0f);
    layout.placing.eye = eye;
    const struct {
        const char* from;
        const char* to;
        std::vector<Place> stops;
    } routes[] = {
        {"Stomach", "Circulation", {Stomach, Liver, Circulation}},
        {"Stomach", "Liver", {Stomach, Liver}},
        {"Stomach", "Colon", {Stomach, Intestine, Colon}},
        {"Intestine", "Circulation", {Intestine, Liver, Circulation}},
        {"Intestine", "Liver", {Intestine, Liver}},
        {"Circulation", "Bladder", {Circulation, Bladder}},
        {"Circulation", "Colon", {Circulation, Liver, Colon}},
        {"Liver", "Colon", {Liver, Colon}},
        {"Rectum", "Circulation", {Rectum, Circulation}},
        {"Rectum", "Liver", {Rectum, Liver}},
    };
    for (const auto& route : routes) {
        layout.routes.push_back({route.from, route.to, OnDiscs(WayThrough(route.stops))});
    }
    // Each form from the administration into the place where its drug is released, then rounds
    // there: a gastro-resistant capsule crosses the stomach closed and opens in the intestine; an
    // injection goes straight into the blood.
    const auto entry = [&](std::vector<Place> stops, float wayShare) {
        std::vector<Vector3> way{Compartments[Administration].centre};
        const auto through = WayThrough(stops);
        way.insert(way.end(), through.begin(), through.end());
        const Place to = stops.back();
        return OrganGraphLayout::Entry{Compartments[to].name, InFront(way),
                                       InFront(Round(RoundsCentre(to), Vector3(0.3f, 0.14f, 0))),
                                       wayShare};
    };
    auto capsule = entry({Administration, Stomach, Intestine}, CapsuleWayShare);
    // Closed, round the stomach: from the end of the arrow into it.
    capsule.stay = InFront(Round(RoundsCentre(Stomach), Vector3(0.3f, 0.14f, 0)));
    capsule.stayAfter = 2;
    capsule.stayShare = CapsuleStomachShare;
    auto injection = entry({Administration, Circulation}, InjectionWayShare);
    injection.lanes = InjectionLanes;
    auto suppository = entry({Administration, Rectum}, FormWayShare);
    suppository.lanes = SuppositoryLanes;
    layout.entries = {entry({Administration, Stomach}, FormWayShare), capsule, suppository,
                      injection};
    layout.routeSpacing = 0.05f;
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
