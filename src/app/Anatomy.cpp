#include "app/Anatomy.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/SceneCamera.hpp"
#include "app/SceneFrame.hpp"
#include "app/ScreenLayout.hpp"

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

#include <cstdint>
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

// How far a full pinch brings the model towards the camera: its whole height then fills the view.
constexpr float ZoomReach = 2.5f;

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

// The particles' circuits lie on the organs' front faces, the routes in front of the ducts and
// vessels they follow, so that the model hides neither.
OrganGraphLayout OrganRoutes() {
    OrganGraphLayout layout;
    layout.maxLeg = OrganicMaxLeg;
    // The faecal circuit runs along the colon from the caecum to the rectum and back.
    std::vector<Vector3> colon;
    for (std::size_t i = 0; i + 2 < ColonPath.size(); ++i) {
        colon.push_back(ColonPath[i] + Vector3(0.05f, 0.0f, -0.27f));
    }
    for (std::size_t i = ColonPath.size() - 2; i-- > 0;) {
        colon.push_back(ColonPath[i] + Vector3(-0.05f, 0.06f, -0.22f));
    }
    layout.circuits = {{"Stomach", OrganType::Stomach,
                        Flower(Stomach + Vector3(0, 0, -0.45f), {0.42f, 0.3f, 0.03f}, 6, 150)},
                       {"Liver", OrganType::Liver,
                        Flower(Liver + Vector3(0, 0, -0.66f), {0.75f, 0.36f, 0.03f}, 16, -30)},
                       {"Circulation", OrganType::Circulation,
                        Flower(Heart + Vector3(0, 0, -0.4f), {0.3f, 0.33f, 0.03f}, 28, 180)},
                       {"Bladder", OrganType::Bladder,
                        Flower(Bladder + Vector3(0, 0, -0.34f), {0.28f, 0.24f, 0.02f}, 20, 90)},
                       {"Rectum", OrganType::Colon,
                        Flower(Rectum + Vector3(0, 0, -0.25f), {0.12f, 0.14f, 0.0f}, 1, -90)},
                       {"Colon", OrganType::Colon, colon}};
    // Through the duodenum and the small intestine's loops into the caecum.
    std::vector<Vector3> bowel{{0.05f, 0.2f, -0.25f}, {-0.3f, -0.45f, -0.2f}};
    const auto loops = BowelLoops(-0.2f);
    bowel.insert(bowel.end(), loops.begin(), loops.end());
    bowel.push_back({-0.9f, -1.65f, -0.3f});
    // The portal vein, from the stomach and the intestine into the liver.
    const std::vector<Vector3> portal{
        {0.7f, 0.5f, -0.45f}, {0.4f, 0.35f, -0.3f}, {0.1f, 0.3f, -0.25f}, {-0.45f, 0.6f, -0.62f}};
    // Out of the liver by the hepatic veins and the vena cava, up into the heart.
    const std::vector<Vector3> hepatic{
        {-0.6f, 1.0f, -0.68f}, {-0.35f, 1.35f, -0.5f}, {-0.05f, 1.55f, -0.4f}};
    // From the liver's hilum down the bile duct into the duodenum.
    const std::vector<Vector3> bile{{-0.45f, 0.55f, -0.62f}, {-0.2f, 0.35f, -0.4f}};
    const auto join = [](std::vector<std::vector<Vector3>> parts) {
        std::vector<Vector3> all;
        for (const auto& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    layout.routes = {
        {"Stomach", "Circulation", join({portal, hepatic})},
        {"Stomach", "Liver", portal},
        {"Stomach", "Colon", join({{{0.5f, 0.45f, -0.35f}}, bowel})},
        // The aorta and a renal artery into the left kidney, then the ureter into the bladder.
        {"Circulation",
         "Bladder",
         {{0.35f, 1.45f, -0.35f},
          {0.2f, 0.9f, -0.15f},
          {0.2f, 0.1f, -0.3f},
          {0.6f, -0.3f, -0.35f},
          {0.8f, -0.45f, 0.2f},
          {0.6f, -1.0f, -0.3f},
          {0.05f, -1.55f, -0.45f}}},
        // The hepatic artery into the liver, then out with the bile into the bowel.
        {"Circulation", "Colon",
         join(
             {{{0.2f, 1.55f, -0.45f}, {-0.2f, 1.2f, -0.62f}, {-0.6f, 0.9f, -0.68f}}, bile, bowel})},
        {"Liver", "Colon", join({bile, bowel})},
        // The lower rectal veins and the vena cava, up into the heart.
        {"Rectum",
         "Circulation",
         {{0.35f, -2.1f, -0.15f},
          {0.6f, -1.5f, -0.35f},
          {0.65f, -0.6f, -0.35f},
          {0.3f, 0.2f, -0.3f},
          {0.2f, 0.9f, -0.15f},
          {0.3f, 1.5f, -0.42f}}},
        // The upper rectal vein up the mesenteric and portal veins into the liver.
        {"Rectum",
         "Liver",
         {{0.25f, -2.0f, -0.15f}, {0.35f, -0.8f, -0.35f}, {-0.05f, 0.3f, -0.45f}}}};

    // The dosage form's way in, then its rounds in the organ of release: its way in takes a small
    // share of its travel, so that it is there before its drug is released.
    const OrganGraphLayout::Entry swallowed{
        "Stomach",
        {Mouth + Vector3(0, 0, -0.25f),
         {-0.02f, 2.2f, -0.25f},
         {0.0f, 1.6f, -0.25f},
         {0.3f, 1.2f, -0.3f},
         {0.6f, 1.0f, -0.42f}},
        Round(Stomach + Vector3(0, 0, -0.4f), {0.3f, 0.2f, 0.0f}),
        FormWayShare};
    layout.entries = {
        swallowed, swallowed,
        OrganGraphLayout::Entry{
            "Rectum",
            {Anus + Vector3(0, -0.05f, -0.3f), Rectum + Vector3(0, -0.15f, -0.3f)},
            Round(Rectum + Vector3(0, 0, -0.3f), {0.1f, 0.1f, 0.0f}),
            FormWayShare},
        // Into a vein of the right arm, up to the heart: the drug is in the blood at once.
        OrganGraphLayout::Entry{"Circulation",
                                {ArmVein.front() + Vector3(0, 0, -0.2f),
                                 ArmVein[1] + Vector3(0, 0, -0.2f),
                                 ArmVein[2] + Vector3(0, 0, -0.3f)},
                                Round(Heart + Vector3(0, 0, -0.45f), {0.15f, 0.15f, 0.0f}),
                                InjectionWayShare}};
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
             Bumped({1.0f, 0.52f, 0.6f}, {{Vector3(1, 0.5f, 0).Normalized(), -0.35f, 0.7f},
                                          {Vector3(-1, 0.3f, 0).Normalized(), 0.2f, 0.7f},
                                          {Vector3(0, -1, 0), -0.25f, 0.5f}}),
             Liver, {0, 0, -10}, sss);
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
                 {Turned(Bumped({0.55f, 0.42f, 0.4f},
                                {{Vector3(0.6f, 0.8f, 0).Normalized(), 0.35f, 0.5f},
                                 {Vector3(-0.8f, -0.5f, 0).Normalized(), 0.25f, 0.5f}}),
                         25),
                  stomach, Stomach},
                 {tube(IntestinePath(), 0.1f), Color(0.9f, 0.66f, 0.58f), {}},
                 {tube(ColonPath, 0.19f), bowel, {}}}),
        {}, {}, sss);
    const OrganLook kidney{"Kidney", Color(0.6f, 0.18f, 0.2f), 0.5f, Color(1.0f, 0.2f, 0.15f, 0)};
    auto kidneyMesh = Bumped({0.28f, 0.45f, 0.25f}, {{Vector3(-1, 0, 0), -0.35f, 0.45f}});
    SceneObject& left = AddOrgan(app, root, kidney, kidneyMesh, LeftKidney, {0, 0, 12}, sss);
    left.SetName("LeftKidney");
    SceneObject& right = AddOrgan(app, root, kidney, kidneyMesh, RightKidney, {0, 180, -12}, sss);
    right.SetName("RightKidney");
    // The bladder with the ureters from both kidneys.
    const Color urine(0.92f, 0.78f, 0.4f);
    SceneObject& urinary = AddOrgan(
        app, root, {"UrinarySystem", Color::White(), 0.6f, Color(1.0f, 0.6f, 0.3f, 0)},
        Painted("UrinarySystem",
                {{Bumped({0.34f, 0.3f, 0.3f}, {{Vector3(0, 1, 0), 0.15f, 0.6f}}), urine, Bladder},
                 {tube({LeftKidney + Vector3(-0.2f, -0.2f, 0),
                        {0.45f, -1.0f, 0.4f},
                        Bladder + Vector3(0.2f, 0.15f, 0.1f)},
                       0.035f),
                  urine,
                  {}},
                 {tube({RightKidney + Vector3(0.2f, -0.2f, 0),
                        {-0.6f, -1.1f, 0.4f},
                        Bladder + Vector3(-0.15f, 0.2f, 0.1f)},
                       0.035f),
                  urine,
                  {}}}),
        {}, {}, sss);
    SceneObject& heart =
        AddOrgan(app, root, {"Heart", Color(0.7f, 0.1f, 0.12f), 0.6f, Color(1.0f, 0.2f, 0.15f, 0)},
                 Bumped({0.38f, 0.42f, 0.34f}, {{Vector3(0.3f, -1, 0).Normalized(), 0.3f, 0.5f}}),
                 Heart, {0, 0, -25}, sss);
    auto& organView = root.AddComponent<OrganView>();
    organView.SetRenderers(heart.GetComponent<Renderer>(), left.GetComponent<Renderer>(),
                           right.GetComponent<Renderer>(), urinary.GetComponent<Renderer>(),
                           digestive.GetComponent<Renderer>());

    // The aorta and the vena cava, the portal and hepatic veins, the arm's vein; one renderer for
    // the vessels' switch.
    const Color artery(0.75f, 0.08f, 0.1f);
    const Color vein(0.22f, 0.25f, 0.6f);
    const std::vector<Vector3> aorta{Heart + Vector3(0.05f, 0.3f, 0.1f),
                                     {0.35f, 2.45f, 0.4f},
                                     {0.15f, 1.7f, 0.6f},
                                     {0.12f, 0.2f, 0.55f},
                                     {0.1f, -1.3f, 0.5f},
                                     {0.45f, -2.1f, 0.4f}};
    const std::vector<Vector3> cava{Heart + Vector3(-0.2f, -0.2f, 0.1f),
                                    {-0.25f, 1.2f, 0.55f},
                                    {-0.2f, 0.0f, 0.55f},
                                    {-0.2f, -1.3f, 0.5f},
                                    {-0.5f, -2.1f, 0.4f}};
    SceneObject& vessels = AddOrgan(
        app, root, {"BloodVessels", Color::White(), 0.7f, Color(0.7f, 0.25f, 0.9f, 0)},
        Painted("BloodVessels",
                {{MeshGenerators::Tube(aorta, {0.1f, 0.11f, 0.11f, 0.1f, 0.09f, 0.07f}, TubeSides,
                                       true),
                  artery,
                  {}},
                 {MeshGenerators::Tube(cava, {0.11f, 0.11f, 0.1f, 0.09f, 0.07f}, TubeSides, true),
                  vein,
                  {}},
                 {tube({{0.75f, 0.45f, 0.1f}, {0.35f, 0.25f, 0.1f}, {0.1f, -0.4f, 0.05f}}, 0.045f),
                  vein,
                  {}},
                 {tube({{0.2f, 0.25f, 0.1f}, {-0.45f, 0.55f, -0.2f}}, 0.06f), vein, {}},
                 {tube({{-0.45f, 1.25f, 0.0f}, {-0.25f, 1.3f, 0.45f}}, 0.05f), vein, {}},
                 {tube(ArmVein, 0.05f), vein, {}},
                 {tube({{0.12f, -0.35f, 0.5f}, LeftKidney}, 0.04f), artery, {}},
                 {tube({{0.12f, -0.4f, 0.5f}, RightKidney}, 0.04f), artery, {}},
                 // The bile duct, from the liver down to the duodenum.
                 {tube({{-0.45f, 0.55f, -0.15f}, {-0.1f, 0.3f, 0.1f}, {0.05f, 0.15f, 0.2f}}, 0.03f),
                  Color(0.35f, 0.6f, 0.25f),
                  {}}}),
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
    struct Name {
        const char* key;
        Vector3 at;
        // Beside the point (on its right), ending at it, or centred on it.
        TextAlign align;
        // As large as the name needs, on one line or two, so that names stay apart.
        Vector2 size;
    };
    const Name names[] = {
        {"organ.liver", Liver + Vector3(-1.0f, 0.45f, 0), TextAlign::Right, {120, 40}},
        {"organ.stomach", Stomach + Vector3(0.55f, 0.35f, 0), TextAlign::Left, {200, 40}},
        {"organ.circulation", Heart + Vector3(0.4f, 0.25f, 0), TextAlign::Left, {200, 76}},
        {"organ.kidneys", LeftKidney + Vector3(0, -0.1f, -0.3f), TextAlign::Center, {200, 40}},
        {"organ.bladder", Bladder + Vector3(-0.38f, 0.0f, 0), TextAlign::Right, {140, 40}},
        {"organ.colon", Vector3(-1.5f, -1.0f, 0), TextAlign::Right, {200, 76}}};
    for (const Name& name : names) {
        TextLabel& label = AddHeading(app, name.key, labels, ScreenLayout::Unplaced(),
                                      app.texts.Text(name.key), 26, AppStyle::Ink);
        label.alignment = name.align;
        ScreenLayout::Place(label.Object(), {0, 0, name.size.x, name.size.y});
        auto& follow = label.Object().AddComponent<StayOnScenePoint>();
        follow.model = Ref<Transform>(root.GetTransform());
        follow.point = name.at;
        // The first line's middle level with the point.
        const float shift = name.align == TextAlign::Left    ? 10.0f
                            : name.align == TextAlign::Right ? -name.size.x
                                                             : -name.size.x / 2;
        follow.offset = {shift, -20};
    }
    labels.SetActive(false);
    return graph;
}
