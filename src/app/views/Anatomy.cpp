#include "app/views/Anatomy.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/ui/ScreenLayout.hpp"
#include "app/views/FadeOverlappingLabels.hpp"
#include "app/views/SceneCamera.hpp"
#include "app/views/SceneFrame.hpp"

#include "particles/OrganView.hpp"
#include "platform/core/Quaternion.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/gfx/Material.hpp"
#include "platform/gfx/MeshGenerators.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "rendering/CP_SSSSS_Object.hpp"
#include "screens/reset/ResetController.hpp"
#include "screens/resethandlers/ResetHandlers.hpp"
#include "widgets/controller/ModelRotator.hpp"
#include "widgets/controller/ScrollWheelOrganZoom.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using namespace platform;
using Quillon::Substance::OrganType;

namespace {

struct OrganLook {
    const char* name;
    Color color;
    float gloss;
    Color scatter;
};

SceneObject& AddOrgan(AppBuild& app, SceneObject& root, const OrganLook& look,
                      std::shared_ptr<Mesh> mesh, Vector3 position, Vector3 euler,
                      bool scattering) {
    SceneObject& object = app.scene.CreateObject(look.name, &root.GetTransform());
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalEulerAngles(euler);
    object.AddComponent<Renderer>(std::move(mesh), LitMaterial(look.name, look.color, look.gloss));
    if (scattering) {
        object.AddComponent<CP_SSSSS_Object>().subsurfaceColor = look.scatter;
    }
    return object;
}

// One mesh of several, each painted its own colour and moved by its offset, so that a single
// renderer draws them all.
struct PaintedPart {
    std::shared_ptr<Mesh> mesh;
    Color color;
    Vector3 offset;
};

std::shared_ptr<Mesh> Painted(const char* name, const std::vector<PaintedPart>& parts) {
    auto mesh = std::make_shared<Mesh>(name);
    for (const auto& [part, color, offset] : parts) {
        const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const Vector3& vertex : part->vertices) {
            mesh->vertices.push_back(vertex + offset);
        }
        mesh->normals.insert(mesh->normals.end(), part->normals.begin(), part->normals.end());
        mesh->uv.insert(mesh->uv.end(), part->uv.begin(), part->uv.end());
        mesh->colors.insert(mesh->colors.end(), part->vertices.size(), color);
        for (std::uint32_t index : part->indices) {
            mesh->indices.push_back(first + index);
        }
    }
    return mesh;
}

// The mesh turned about the view's axis by degrees.
std::shared_ptr<Mesh> Turned(std::shared_ptr<Mesh> mesh, float degrees) {
    const Quaternion turn = Quaternion::Euler({0, 0, degrees});
    for (Vector3& vertex : mesh->vertices) {
        vertex = turn * vertex;
    }
    for (Vector3& normal : mesh->normals) {
        normal = turn * normal;
    }
    return mesh;
}

// The organs' tessellation: fine enough that a silhouette strays by about a pixel from the true
// curve with the model at its closest in a full-HD window, and no finer. Every triangle is drawn
// twice a frame (by the scene camera and the scattering mask's), and a software renderer spends
// more on triangles than on pixels: 56 by 36 and 20 sides cost a sixth of the simulation's
// frame without a visible difference.
constexpr int OrganSegments = 40;
constexpr int OrganRings = 24;
constexpr int TubeSides = 14;

std::shared_ptr<Mesh> Bumped(Vector3 radii, std::vector<SurfaceBump> bumps) {
    return MeshGenerators::DeformedSphere(
        radii, [bumps](Vector3 d) { return BumpedRadius(bumps, d); }, OrganSegments, OrganRings);
}

// How far a full pinch brings the model towards the camera: as close as keeps the middle of
// every organ the particles go round in out from under the panels and switches, at every
// classroom window size and however the model is turned.
constexpr float ZoomReach = 1.2f;

// Positions relative to the anatomy's root, in layout units; the patient faces the camera (along
// -z), so the patient's left is on the screen's right. The model spans the view's height between
// the header and the controls bar, from the mouth down to the anus.
constexpr Vector3 Mouth{0.0f, 2.6f, -0.05f};
constexpr Vector3 Heart{0.5f, 1.8f, -0.05f};
constexpr Vector3 Liver{-0.95f, 0.95f, 0.0f};
constexpr Vector3 Stomach{0.95f, 0.7f, 0.05f};
constexpr Vector3 LeftKidney{0.85f, -0.4f, 0.55f};
constexpr Vector3 RightKidney{-0.85f, -0.5f, 0.55f};
constexpr Vector3 Bladder{-0.35f, -1.85f, -0.3f};
constexpr Vector3 Rectum{0.12f, -2.3f, 0.3f};
constexpr Vector3 Anus{0.05f, -2.62f, 0.2f};
// A vein of the patient's right arm, at the shoulder, into the vena cava by the heart.
const std::vector<Vector3> ArmVein{{-3.2f, 1.95f, 0.1f},
                                   {-1.0f, 2.0f, 0.2f},
                                   {-0.2f, 1.95f, 0.3f},
                                   Heart + Vector3(-0.25f, 0.05f, 0.2f)};

const std::vector<Vector3> Oesophagus{Mouth + Vector3(0, -0.05f, 0.1f),
                                      {-0.05f, 2.2f, 0.25f},
                                      {0.0f, 1.6f, 0.3f},
                                      {0.3f, 1.2f, 0.2f},
                                      {0.55f, 1.02f, 0.1f}};
// Loops of the small intestine, side to side from the top down, at depth z: rows of a gentle
// wave joined by round turns.
std::vector<Vector3> BowelLoops(float z) {
    std::vector<Vector3> points;
    constexpr int Rows = 4;
    constexpr float Left = -0.4f, Right = 0.45f, Top = -0.6f, RowGap = 0.28f;
    for (int row = 0; row < Rows; ++row) {
        const bool rightwards = row % 2 == 0;
        const float y = Top - RowGap * static_cast<float>(row);
        for (int i = 0; i <= 6; ++i) {
            const float t = static_cast<float>(i) / 6.0f;
            const float x = rightwards ? Left + (Right - Left) * t : Right - (Right - Left) * t;
            points.push_back({x, y + 0.03f * std::sin(t * 6.2831853f), z});
        }
        // The turn down to the next row.
        const float side = rightwards ? Right : Left;
        const float out = rightwards ? 1.0f : -1.0f;
        for (int i = 1; i < 4 && row + 1 < Rows; ++i) {
            const float a = 3.14159265f * static_cast<float>(i) / 4.0f;
            points.push_back({side + out * std::sin(a) * RowGap * 0.5f,
                              y - (1.0f - std::cos(a)) * RowGap * 0.5f, z});
        }
    }
    return points;
}

// From the pylorus round the duodenum, then the small intestine's loops down to the caecum.
std::vector<Vector3> IntestinePath() {
    std::vector<Vector3> points{
        {0.45f, 0.42f, 0.1f}, {0.1f, 0.25f, 0.25f}, {-0.1f, -0.1f, 0.2f}, {-0.3f, -0.45f, 0.05f}};
    const auto loops = BowelLoops(0.0f);
    points.insert(points.end(), loops.begin(), loops.end());
    points.push_back({-0.9f, -1.6f, 0.05f});
    return points;
}

// From the caecum up, across under the liver and the stomach, down and through the sigmoid into
// the rectum, to the anus.
const std::vector<Vector3> ColonPath{{-1.15f, -1.75f, 0.1f},
                                     {-1.3f, -1.0f, 0.0f},
                                     {-1.3f, -0.1f, -0.1f},
                                     {-0.7f, 0.1f, -0.2f},
                                     {0.3f, 0.05f, -0.2f},
                                     {1.3f, 0.05f, -0.1f},
                                     {1.4f, -0.9f, 0.0f},
                                     {1.25f, -1.7f, 0.1f},
                                     {0.75f, -2.0f, 0.2f},
                                     {0.25f, -2.1f, 0.3f},
                                     Rectum,
                                     Anus};

// The vessels and ducts the particles go along, each drawn as a tube through the same points, so
// that a route cannot leave its vessel.
// The portal vein, from the stomach into the liver, joined by the mesenteric vein from the
// intestine.
const std::vector<Vector3> PortalVein{
    {0.75f, 0.45f, 0.1f}, {0.35f, 0.28f, 0.1f}, {0.0f, 0.35f, 0.05f}, {-0.45f, 0.62f, -0.05f}};
const std::vector<Vector3> MesentericVein{
    {-0.1f, -0.95f, 0.0f}, {0.05f, -0.3f, 0.08f}, PortalVein[2]};
// Out of the liver by the hepatic veins and the vena cava, up into the heart.
const std::vector<Vector3> HepaticVein{{-0.6f, 1.15f, 0.05f},
                                       {-0.3f, 1.42f, 0.1f},
                                       {0.05f, 1.6f, 0.0f},
                                       Heart + Vector3(-0.3f, -0.1f, 0)};
// The aorta, from the heart over its arch and down the back.
const std::vector<Vector3> Aorta{Heart + Vector3(0.05f, 0.3f, 0.1f),
                                 {0.35f, 2.45f, 0.4f},
                                 {0.15f, 1.7f, 0.6f},
                                 {0.12f, 0.9f, 0.55f},
                                 {0.12f, -0.35f, 0.5f},
                                 {0.1f, -1.3f, 0.5f},
                                 {0.45f, -2.1f, 0.4f}};
// From the aorta into the liver.
const std::vector<Vector3> HepaticArtery{Aorta[3], {-0.2f, 0.85f, 0.35f}, {-0.55f, 0.9f, 0.1f}};
// From the aorta into the left kidney, then down its ureter into the bladder.
const std::vector<Vector3> RenalArtery{Aorta[4], LeftKidney};
const std::vector<Vector3> LeftUreter{LeftKidney + Vector3(-0.2f, -0.2f, 0),
                                      {0.45f, -1.0f, 0.4f},
                                      Bladder + Vector3(0.2f, 0.15f, 0.1f)};
const std::vector<Vector3> RightUreter{RightKidney + Vector3(0.2f, -0.2f, 0),
                                       {-0.6f, -1.1f, 0.4f},
                                       Bladder + Vector3(-0.15f, 0.2f, 0.1f)};
// The vena cava, from the pelvis up into the heart.
const std::vector<Vector3> VenaCava{{-0.5f, -2.1f, 0.4f},
                                    {-0.2f, -1.3f, 0.5f},
                                    {-0.2f, 0.0f, 0.55f},
                                    {-0.25f, 1.2f, 0.55f},
                                    Heart + Vector3(-0.2f, -0.2f, 0.1f)};
// Where the aorta's end and the vena cava's start meet, through the pelvis.
const std::vector<Vector3> PelvicVessels{{0.3f, -2.3f, 0.45f}, {-0.35f, -2.3f, 0.45f}};
// The rectum's lower veins into the vena cava, its upper vein up to the mesenteric vein.
const std::vector<Vector3> LowerRectalVein{
    Rectum + Vector3(-0.12f, 0.05f, 0.05f), {-0.3f, -2.2f, 0.35f}, VenaCava[0]};
const std::vector<Vector3> UpperRectalVein{
    Rectum + Vector3(0.05f, 0.15f, 0.0f), {0.2f, -1.65f, 0.15f}, MesentericVein[0]};
// From the liver's hilum down the bile duct into the duodenum.
const std::vector<Vector3> BileDuct{
    {-0.45f, 0.55f, -0.15f}, {-0.1f, 0.3f, 0.1f}, {0.05f, 0.15f, 0.2f}};

std::vector<Vector3> Join(std::initializer_list<std::vector<Vector3>> parts) {
    std::vector<Vector3> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Part of a point list, from index `from` up to but not including `to`.
std::vector<Vector3> Slice(const std::vector<Vector3>& points, std::size_t from, std::size_t to) {
    return {points.begin() + static_cast<std::ptrdiff_t>(from),
            points.begin() + static_cast<std::ptrdiff_t>(std::min(to, points.size()))};
}

// There along a duct or a tract and back a little to one side, inside it.
std::vector<Vector3> ThereAndBack(const std::vector<Vector3>& points, Vector3 there, Vector3 back) {
    std::vector<Vector3> circuit;
    for (const Vector3& point : points) {
        circuit.push_back(point + there);
    }
    for (std::size_t i = points.size() - 1; i-- > 1;) {
        circuit.push_back(points[i] + back);
    }
    return circuit;
}

const std::vector<SurfaceBump> LiverBumps{{Vector3(1, 0.5f, 0).Normalized(), -0.35f, 0.7f},
                                          {Vector3(-1, 0.3f, 0).Normalized(), 0.2f, 0.7f},
                                          {Vector3(0, -1, 0), -0.25f, 0.5f}};
const std::vector<SurfaceBump> StomachBumps{{Vector3(0.6f, 0.8f, 0).Normalized(), 0.35f, 0.5f},
                                            {Vector3(-0.8f, -0.5f, 0).Normalized(), 0.25f, 0.5f}};
const std::vector<SurfaceBump> HeartBumps{{Vector3(0.3f, -1, 0).Normalized(), 0.3f, 0.5f}};
// Large enough for the urine of a whole dose, which stays there to the end of the run.
constexpr Vector3 BladderRadii{0.52f, 0.44f, 0.38f};
const std::vector<SurfaceBump> BladderBumps{{Vector3(0, 1, 0), 0.15f, 0.6f}};
const std::vector<SurfaceBump> KidneyBumps{{Vector3(-1, 0, 0), -0.35f, 0.45f}};

} // namespace

const std::vector<OrganVolume>& OrganVolumes() {
    static const std::vector<OrganVolume> volumes{
        {"Liver", OrganType::Liver, Liver, {1.0f, 0.52f, 0.6f}, -10, LiverBumps},
        {"Stomach", OrganType::Stomach, Stomach, {0.55f, 0.42f, 0.4f}, 25, StomachBumps},
        {"Heart", OrganType::Circulation, Heart, {0.38f, 0.42f, 0.34f}, -25, HeartBumps},
        {"Bladder", OrganType::Bladder, Bladder, BladderRadii, 0, BladderBumps},
        // The urine's way goes through it.
        {"LeftKidney", OrganType::Kidneys, LeftKidney, {0.28f, 0.45f, 0.25f}, 12, KidneyBumps}};
    return volumes;
}

const std::vector<AnatomyTube>& AnatomyTubes() {
    using enum OrganType;
    static const std::vector<AnatomyTube> tubes{
        {"Oesophagus", None, Oesophagus, 0.07f},
        {"SmallIntestine", OrganType::Stomach, IntestinePath(), 0.1f},
        {"Colon", Colon, ColonPath, 0.19f},
        {"Aorta", Circulation, Aorta, 0.1f},
        {"VenaCava", Circulation, VenaCava, 0.09f},
        {"PelvicVessels", Circulation, Join({{Aorta.back()}, PelvicVessels, {VenaCava.front()}}),
         0.05f},
        {"PortalVein", None, PortalVein, 0.06f},
        {"MesentericVein", None, MesentericVein, 0.045f},
        {"HepaticVein", None, HepaticVein, 0.05f},
        {"HepaticArtery", None, HepaticArtery, 0.035f},
        {"ArmVein", None, ArmVein, 0.05f},
        {"RenalArtery", None, RenalArtery, 0.04f},
        {"LeftUreter", None, LeftUreter, 0.035f},
        {"LowerRectalVein", None, LowerRectalVein, 0.035f},
        {"UpperRectalVein", None, UpperRectalVein, 0.035f},
        {"BileDuct", None, BileDuct, 0.03f}};
    return tubes;
}

bool OrganVolume::Contains(Vector3 point, float margin) const {
    const Vector3 local = Quaternion::Euler({0, 0, -turnDegrees}) * (point - centre);
    const Vector3 scaled(local.x / radii.x, local.y / radii.y, local.z / radii.z);
    const float reach = scaled.Magnitude();
    if (reach <= 0.0f) {
        return true;
    }
    // The surface in that direction, pushed out by the margin along it.
    const float surface = BumpedRadius(bumps, scaled / reach);
    const float along = local.Magnitude() / reach;
    return reach <= surface + margin / along;
}

float AnatomyTube::DistanceFromAxis(Vector3 point) const {
    float nearest = 1e9f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vector3 ab = points[i] - points[i - 1];
        const float length = Vector3::Dot(ab, ab);
        const float t =
            length > 0 ? std::clamp(Vector3::Dot(point - points[i - 1], ab) / length, 0.0f, 1.0f)
                       : 0.0f;
        nearest = std::min(nearest, Vector3::Distance(point, points[i - 1] + ab * t));
    }
    return nearest;
}

namespace {

// The particles' circuits lie inside the organs, the routes along the vessels and ducts; the
// particles are drawn over the organs.
OrganGraphLayout OrganRoutes() {
    OrganGraphLayout layout;
    // Through the heart back to the aorta's start, where the round closes.
    std::vector<Vector3> bloodRound =
        Densified(Join({Aorta, PelvicVessels, VenaCava, {Aorta[0]}}), 0.05f);
    bloodRound.pop_back();
    const std::vector<Vector3> intestine = IntestinePath();
    // The small intestine's loops, where a gastro-resistant capsule opens.
    const std::vector<Vector3> loops = Slice(intestine, 4, intestine.size() - 1);
    const std::vector<Vector3> colonTract = Slice(ColonPath, 0, ColonPath.size() - 1);
    std::vector<Vector3> rectum = Slice(ColonPath, ColonPath.size() - 5, ColonPath.size() - 1);
    std::reverse(rectum.begin(), rectum.end());
    // Where a particle rests in an organ: inside its volume, or the tubes its circuit runs
    // along, by a margin.
    const auto within = [](OrganType organ) {
        return [organ](Vector3 point) {
            for (const OrganVolume& volume : OrganVolumes()) {
                if (volume.organ == organ && volume.Contains(point, -0.01f)) {
                    return true;
                }
            }
            for (const AnatomyTube& tube : AnatomyTubes()) {
                if (tube.organ == organ && tube.DistanceFromAxis(point) <= tube.radius - 0.02f) {
                    return true;
                }
            }
            return false;
        };
    };
    // Where the routes into an organ end, close to where its vessel or duct comes in.
    const auto door = [](Vector3 at) { return Round(at, {0.06f, 0.06f, 0}); };
    layout.circuits = {
        {"Stomach",
         OrganType::Stomach,
         Flower(Stomach, {0.34f, 0.24f, 0.12f}, 5, 150),
         within(OrganType::Stomach),
         0.2f,
         {}},
        {"Intestine",
         OrganType::Stomach,
         ThereAndBack(loops, {0, 0.035f, 0}, {0, -0.035f, 0}),
         within(OrganType::Stomach),
         0.15f,
         {}},
        {"Liver", OrganType::Liver, Flower(Liver, {0.66f, 0.3f, 0.2f}, 7, -30),
         within(OrganType::Liver), 0.25f, door(PortalVein[3] + Vector3(-0.1f, 0.05f, 0))},
        // The blood goes round the heart, down the aorta and back up the vena cava: a dose in
        // the blood spreads over the whole body.
        {"Circulation", OrganType::Circulation, bloodRound, within(OrganType::Circulation), 0.2f,
         door(Heart + Vector3(-0.22f, -0.12f, 0.02f))},
        {"Bladder", OrganType::Bladder, Flower(Bladder, {0.37f, 0.31f, 0.18f}, 5, 90),
         within(OrganType::Bladder), 0.2f, door(Bladder + Vector3(0.15f, 0.1f, 0.05f))},
        // From the rectum up the sigmoid, where a suppository's drug is released.
        {"Rectum",
         OrganType::Colon,
         ThereAndBack(rectum, {0, 0.06f, -0.04f}, {0, -0.06f, 0.04f}),
         within(OrganType::Colon),
         0.2f,
         {}},
        {"Colon", OrganType::Colon,
         ThereAndBack(Slice(colonTract, 0, colonTract.size() - 1), {0.05f, 0, -0.05f},
                      {-0.05f, 0.05f, 0.05f}),
         within(OrganType::Colon), 0.2f, door(ColonPath[0] + Vector3(0, 0.1f, 0))}};
    // Seen from the camera, the wobble (a world unit up and down and in depth) moves a disc up
    // to a tenth of its depth's reach across and up.
    const float wobble = 1.0f / SceneCamera::WorldScale;
    const Vector3 eye = SceneCamera::Position - SceneCamera::ViewCentre;
    layout.placing.spacing = PlaceSpacing(ParticleRadius * 1.05f, wobble * 1.3f, wobble * 0.45f);
    layout.placing.eye = eye;
    // From the pylorus, or the bile duct's end, along the small intestine into the caecum.
    const std::vector<Vector3> bowel =
        Join({Slice(intestine, 1, intestine.size()), {ColonPath[0]}});
    const std::vector<Vector3> throughLiver = {Liver + Vector3(0.2f, -0.2f, 0), Liver};
    layout.routes = {
        // The first pass: the portal vein, the liver, the hepatic veins, up into the heart.
        {"Stomach", "Circulation", Join({PortalVein, throughLiver, HepaticVein})},
        {"Stomach", "Liver", PortalVein},
        {"Stomach", "Colon", Join({{intestine[0]}, bowel})},
        {"Intestine", "Circulation",
         Join({MesentericVein, Slice(PortalVein, 3, 4), throughLiver, HepaticVein})},
        {"Intestine", "Liver", Join({MesentericVein, Slice(PortalVein, 3, 4)})},
        // The aorta and a renal artery into the left kidney, then the ureter into the bladder.
        {"Circulation", "Bladder", Join({Slice(Aorta, 0, 5), {LeftKidney}, LeftUreter})},
        // The hepatic artery into the liver, then out with the bile into the bowel.
        {"Circulation", "Colon",
         Join({Slice(Aorta, 0, 3), HepaticArtery, {Liver}, BileDuct, bowel})},
        {"Liver", "Colon", Join({BileDuct, bowel})},
        // The lower rectal veins and the vena cava, up into the heart: past the liver.
        {"Rectum", "Circulation", Join({LowerRectalVein, Slice(VenaCava, 1, VenaCava.size())})},
        // The upper rectal vein up the mesenteric and portal veins into the liver.
        {"Rectum", "Liver",
         Join({UpperRectalVein, Slice(MesentericVein, 1, 3), Slice(PortalVein, 3, 4)})}};

    // The dosage form's way in, then its rounds where its drug is released: its way in takes a
    // small share of its travel, so that it is there before its drug is released.
    const OrganGraphLayout::Entry swallowed{"Stomach", Join({{Mouth}, Oesophagus}),
                                            Round(Stomach, {0.28f, 0.18f, 0.0f}), FormWayShare};
    // Swallowed, round the closed stomach, then through the pylorus into the small intestine.
    OrganGraphLayout::Entry capsule{"Intestine",
                                    Join({{Mouth}, Oesophagus, {Stomach}, Slice(intestine, 0, 5)}),
                                    Round(loops[4], {0.12f, 0.06f, 0.0f}), CapsuleWayShare};
    capsule.stay = Round(Stomach, {0.28f, 0.18f, 0.0f});
    capsule.stayAfter = Oesophagus.size() + 1;
    capsule.stayShare = CapsuleStomachShare;
    // Into a vein of the right arm, up to the heart: the drug is in the blood at once.
    OrganGraphLayout::Entry injection{"Circulation", ArmVein, Round(Heart, {0.15f, 0.15f, 0.0f}),
                                      InjectionWayShare};
    injection.lanes = InjectionLanes;
    OrganGraphLayout::Entry suppository{"Rectum",
                                        {Anus, Rectum + Vector3(0, -0.1f, 0)},
                                        Round(Rectum, {0.08f, 0.08f, 0.0f}),
                                        FormWayShare};
    suppository.lanes = SuppositoryLanes;
    layout.entries = {swallowed, capsule, suppository, injection};
    layout.routeSpacing = 0.05f;
    return layout;
}

} // namespace

OrganGraph BuildAnatomy(AppBuild& app, const AnatomyOptions& options) {
    SceneObject& root = app.scene.CreateObject("Anatomy");
    root.GetTransform().SetLocalPosition(SceneCamera::World(SceneCamera::ViewCentre));
    root.GetTransform().SetLocalScale(Vector3::One() * SceneCamera::WorldScale);
    app.anatomy = &root;
    const bool sss = options.scattering;
    const auto tube = [](const std::vector<Vector3>& points, float radius) {
        return MeshGenerators::Tube(points, std::vector<float>(points.size(), radius), TubeSides,
                                    true);
    };

    AddOrgan(app, root, {"Liver", Color(0.52f, 0.13f, 0.1f), 0.45f, Color(1.0f, 0.25f, 0.12f, 0)},
             Bumped({1.0f, 0.52f, 0.6f}, LiverBumps), Liver, {0, 0, -10}, sss);
    const Color stomach(0.86f, 0.5f, 0.48f);
    const Color bowel(0.82f, 0.55f, 0.45f);
    const Color lips(0.82f, 0.32f, 0.38f);
    SceneObject& digestive = AddOrgan(
        app, root, {"DigestiveSystem", Color::White(), 0.55f, Color(1.0f, 0.45f, 0.35f, 0)},
        Painted("DigestiveSystem",
                // The lips, parted, where a swallowed form comes in.
                {{MeshGenerators::Ellipsoid({0.24f, 0.055f, 0.1f}, 24, 12), lips,
                  Mouth + Vector3(0, 0.07f, 0)},
                 {MeshGenerators::Ellipsoid({0.21f, 0.065f, 0.1f}, 24, 12), lips,
                  Mouth + Vector3(0, -0.07f, 0)},
                 {tube(Oesophagus, 0.07f), Color(0.85f, 0.55f, 0.5f), {}},
                 {Turned(Bumped({0.55f, 0.42f, 0.4f}, StomachBumps), 25), stomach, Stomach},
                 {tube(IntestinePath(), 0.1f), Color(0.9f, 0.66f, 0.58f), {}},
                 {tube(ColonPath, 0.19f), bowel, {}}}),
        {}, {}, sss);
    const OrganLook kidney{"Kidney", Color(0.6f, 0.18f, 0.2f), 0.5f, Color(1.0f, 0.2f, 0.15f, 0)};
    auto kidneyMesh = Bumped({0.28f, 0.45f, 0.25f}, KidneyBumps);
    SceneObject& left = AddOrgan(app, root, kidney, kidneyMesh, LeftKidney, {0, 0, 12}, sss);
    left.SetName("LeftKidney");
    SceneObject& right = AddOrgan(app, root, kidney, kidneyMesh, RightKidney, {0, 180, -12}, sss);
    right.SetName("RightKidney");
    // The bladder with the ureters from both kidneys.
    const Color urine(0.92f, 0.78f, 0.4f);
    SceneObject& urinary =
        AddOrgan(app, root, {"UrinarySystem", Color::White(), 0.6f, Color(1.0f, 0.6f, 0.3f, 0)},
                 Painted("UrinarySystem", {{Bumped(BladderRadii, BladderBumps), urine, Bladder},
                                           {tube(LeftUreter, 0.035f), urine, {}},
                                           {tube(RightUreter, 0.035f), urine, {}}}),
                 {}, {}, sss);
    SceneObject& heart =
        AddOrgan(app, root, {"Heart", Color(0.7f, 0.1f, 0.12f), 0.6f, Color(1.0f, 0.2f, 0.15f, 0)},
                 Bumped({0.38f, 0.42f, 0.34f}, HeartBumps), Heart, {0, 0, -25}, sss);
    auto& organView = root.AddComponent<OrganView>();
    organView.SetRenderers(heart.GetComponent<Renderer>(), left.GetComponent<Renderer>(),
                           right.GetComponent<Renderer>(), urinary.GetComponent<Renderer>(),
                           digestive.GetComponent<Renderer>());

    // The aorta and the vena cava, the portal and hepatic veins, the arm's vein; one renderer for
    // the vessels' switch.
    const Color artery(0.75f, 0.08f, 0.1f);
    const Color vein(0.22f, 0.25f, 0.6f);
    SceneObject& vessels = AddOrgan(
        app, root, {"BloodVessels", Color::White(), 0.7f, Color(0.7f, 0.25f, 0.9f, 0)},
        Painted(
            "BloodVessels",
            {{MeshGenerators::Tube(Aorta, {0.1f, 0.11f, 0.11f, 0.1f, 0.1f, 0.09f, 0.07f}, TubeSides,
                                   true),
              artery,
              {}},
             {MeshGenerators::Tube(VenaCava, {0.07f, 0.09f, 0.1f, 0.11f, 0.11f}, TubeSides, true),
              vein,
              {}},
             {tube(PortalVein, 0.06f), vein, {}},
             {tube(MesentericVein, 0.045f), vein, {}},
             {tube(HepaticVein, 0.05f), vein, {}},
             {tube(HepaticArtery, 0.035f), artery, {}},
             {tube(ArmVein, 0.05f), vein, {}},
             {tube(RenalArtery, 0.04f), artery, {}},
             {tube({Aorta[4], RightKidney}, 0.04f), artery, {}},
             {tube(LowerRectalVein, 0.035f), vein, {}},
             {tube(UpperRectalVein, 0.035f), vein, {}},
             {tube(BileDuct, 0.03f), Color(0.35f, 0.6f, 0.25f), {}}}),
        {}, {}, sss);
    app.bloodVessels = vessels.GetComponent<Renderer>();

    OrganGraph graph = BuildOrganGraph(app.scene, root.GetTransform(), OrganRoutes());

    // The learner turns the model about its vertical axis (drags reach the rotator through the
    // simulation screen) and brings it closer by a pinch; a replay puts both back.
    root.AddComponent<Lumivex::Controller::ModelRotator>().SetModelToRotate(&root.GetTransform());
    const float depth = SceneCamera::World(SceneCamera::ViewCentre).z;
    root.AddComponent<ScrollWheelOrganZoom>().SetDepths(depth - ZoomReach * SceneCamera::WorldScale,
                                                        depth);
    auto& rotation = root.AddComponent<ResetRotation>();
    auto& zoom = root.AddComponent<ResetZoom>();
    for (Resetable* handler :
         {static_cast<Resetable*>(&rotation), static_cast<Resetable*>(&zoom)}) {
        handler->_isOnAnimationScreen = true;
        app.reset->_refs.push_back(Ref<Resetable>(*handler));
    }
    root.SetActive(false);

    // The names, beside their organs or on them.
    SceneObject& labels =
        UiFactory::CreateElement(app.scene, "AnatomyLabels", *app.simulation, UiFactory::Fill());
    app.anatomyLabels = &labels;
    // Each name follows its organ's middle on the screen as the model turns or comes closer,
    // kept beside it by a distance of the picture; where two would cover each other, the later
    // one fades.
    struct Name {
        const char* key;
        Vector3 organ;
        // From the organ's middle to the name's point, in layout units at the model's own
        // distance.
        Vector2 beside;
        // Beside the point (on its right), ending at it, or centred on it.
        TextAlign align;
        // As large as the name needs, on one line or two, so that names stay apart.
        Vector2 size;
    };
    const Name names[] = {
        {"organ.liver", Liver, {-1.0f, 0.45f}, TextAlign::Right, {120, 40}},
        {"organ.stomach", Stomach, {0.55f, 0.35f}, TextAlign::Left, {200, 40}},
        {"organ.circulation", Heart, {0.4f, 0.25f}, TextAlign::Left, {200, 76}},
        {"organ.kidneys", LeftKidney, {0, -0.1f}, TextAlign::Center, {200, 40}},
        {"organ.bladder", Bladder, {-0.58f, 0.0f}, TextAlign::Right, {140, 40}},
        {"organ.colon", ColonPath[1], {-0.2f, 0.0f}, TextAlign::Right, {200, 76}}};
    // Frame units a layout unit spans at the model's distance from the camera.
    const float frameUnits = SceneFrame::Size.y / 2 /
                             std::tan(SceneCamera::FieldOfView / 2 * 3.14159265f / 180) /
                             (SceneCamera::ViewCentre.z - SceneCamera::Position.z);
    auto& apart = labels.AddComponent<FadeOverlappingLabels>();
    for (const Name& name : names) {
        TextLabel& label = AddHeading(app, name.key, labels, ScreenLayout::Unplaced(),
                                      app.texts.Text(name.key), 26, AppStyle::Ink);
        label.alignment = name.align;
        ScreenLayout::Place(label.Object(), {0, 0, name.size.x, name.size.y});
        auto& follow = label.Object().AddComponent<StayOnScenePoint>();
        follow.model = Ref<Transform>(root.GetTransform());
        follow.point = name.organ;
        // The first line's middle level with the point.
        const float shift = name.align == TextAlign::Left    ? 10.0f
                            : name.align == TextAlign::Right ? -name.size.x
                                                             : -name.size.x / 2;
        follow.offset = {shift + name.beside.x * frameUnits, -20 - name.beside.y * frameUnits};
        apart.labels.push_back(Ref<TextLabel>(label));
    }
    labels.SetActive(false);
    return graph;
}
