#include "app/Anatomy.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/SceneCamera.hpp"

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

// One mesh of several, each painted its own colour, so that a single renderer draws them all.
std::shared_ptr<Mesh> Painted(const std::vector<std::pair<std::shared_ptr<Mesh>, Color>>& parts) {
    auto mesh = std::make_shared<Mesh>("BloodVessels");
    for (const auto& [part, color] : parts) {
        const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(), part->vertices.begin(), part->vertices.end());
        mesh->normals.insert(mesh->normals.end(), part->normals.begin(), part->normals.end());
        mesh->uv.insert(mesh->uv.end(), part->uv.begin(), part->uv.end());
        mesh->colors.insert(mesh->colors.end(), part->vertices.size(), color);
        for (std::uint32_t index : part->indices) {
            mesh->indices.push_back(first + index);
        }
    }
    return mesh;
}

// Keeps a canvas label beside a point of the model as the model turns and comes closer.
class StayBesideModelPoint : public Cloneable<StayBesideModelPoint> {
public:
    Ref<Transform> model;
    // In the model's own frame.
    Vector3 point;
    // From the point's pixel to the label's corner, in canvas units.
    Vector2 offset;

protected:
    void OnLateFrame() override {
        LayoutRect* rect = GetComponent<LayoutRect>();
        if (Transform* m = model.Get(); m != nullptr && rect != nullptr) {
            rect->SetAnchoredPosition(
                SceneCamera::ReferencePixel(m->TransformPoint(point) / SceneCamera::WorldScale) +
                offset);
        }
    }
};

std::shared_ptr<Mesh> Bumped(Vector3 radii, std::vector<SurfaceBump> bumps) {
    return MeshGenerators::DeformedSphere(
        radii, [bumps](Vector3 d) { return BumpedRadius(bumps, d); }, 56, 36);
}

// How far a full pinch brings the model towards the camera: its whole height then fills the view.
constexpr float ZoomReach = 2.5f;

// Positions relative to the anatomy's root; the patient faces the camera, so the patient's left
// is on the screen's right.
constexpr Vector3 Heart{0.3f, 2.05f, 0.3f};
constexpr Vector3 Liver{-0.85f, 1.05f, 0.0f};
constexpr Vector3 Stomach{0.85f, 0.85f, 0.1f};
constexpr Vector3 LeftKidney{0.95f, -0.2f, 0.7f};
constexpr Vector3 RightKidney{-0.95f, -0.3f, 0.7f};
constexpr Vector3 Bladder{0.0f, -2.05f, -0.45f};
const std::vector<Vector3> ColonPath{
    {-0.3f, -2.75f, 0.25f}, {0.05f, -2.3f, 0.3f}, {0.75f, -1.9f, 0.2f}, {1.25f, -1.2f, 0.1f},
    {1.3f, -0.3f, 0.0f},    {1.2f, 0.15f, -0.1f}, {0.3f, 0.05f, -0.3f}, {-0.6f, 0.1f, -0.3f},
    {-1.25f, 0.0f, -0.1f},  {-1.3f, -0.9f, 0.0f}, {-1.15f, -1.7f, 0.1f}};

} // namespace

OrganGraph BuildAnatomy(AppBuild& app, const AnatomyOptions& options) {
    SceneObject& root = app.scene.CreateObject("Anatomy");
    root.GetTransform().SetLocalPosition(SceneCamera::World(SceneCamera::ViewCentre));
    root.GetTransform().SetLocalScale(Vector3::One() * SceneCamera::WorldScale);
    app.anatomy = &root;
    const bool sss = options.scattering;

    AddOrgan(app, root, {"Liver", Color(0.52f, 0.13f, 0.1f), 0.45f, Color(1.0f, 0.25f, 0.12f, 0)},
             Bumped({1.05f, 0.55f, 0.65f}, {{Vector3(1, 0.5f, 0).Normalized(), -0.35f, 0.7f},
                                            {Vector3(-1, 0.3f, 0).Normalized(), 0.2f, 0.7f},
                                            {Vector3(0, -1, 0), -0.25f, 0.5f}}),
             Liver, {0, 0, -10}, sss);
    AddOrgan(app, root, {"Stomach", Color(0.86f, 0.5f, 0.48f), 0.6f, Color(1.0f, 0.45f, 0.35f, 0)},
             Bumped({0.6f, 0.45f, 0.42f}, {{Vector3(0.6f, 0.8f, 0).Normalized(), 0.35f, 0.5f},
                                           {Vector3(-0.8f, -0.5f, 0).Normalized(), 0.25f, 0.5f}}),
             Stomach, {0, 0, 25}, sss);
    const OrganLook kidney{"Kidney", Color(0.6f, 0.18f, 0.2f), 0.5f, Color(1.0f, 0.2f, 0.15f, 0)};
    auto kidneyMesh = Bumped({0.28f, 0.45f, 0.25f}, {{Vector3(-1, 0, 0), -0.35f, 0.45f}});
    AddOrgan(app, root, kidney, kidneyMesh, LeftKidney, {0, 0, 12}, sss).SetName("LeftKidney");
    AddOrgan(app, root, kidney, kidneyMesh, RightKidney, {0, 180, -12}, sss).SetName("RightKidney");
    AddOrgan(app, root, {"Bladder", Color(0.9f, 0.7f, 0.45f), 0.6f, Color(1.0f, 0.6f, 0.3f, 0)},
             Bumped({0.38f, 0.32f, 0.32f}, {{Vector3(0, 1, 0), 0.15f, 0.6f}}), Bladder, {}, sss);
    AddOrgan(app, root, {"Colon", Color(0.78f, 0.45f, 0.4f), 0.5f, Color(1.0f, 0.4f, 0.3f, 0)},
             MeshGenerators::Tube(ColonPath, std::vector<float>(ColonPath.size(), 0.2f), 24, true),
             {}, {}, sss);
    AddOrgan(app, root, {"Heart", Color(0.7f, 0.1f, 0.12f), 0.6f, Color(1.0f, 0.2f, 0.15f, 0)},
             Bumped({0.38f, 0.42f, 0.34f}, {{Vector3(0.3f, -1, 0).Normalized(), 0.3f, 0.5f}}),
             Heart, {0, 0, -25}, sss);
    // The aorta and the vena cava, one renderer for the vessels' switch.
    const std::vector<Vector3> aorta{Heart + Vector3(0.05f, 0.3f, 0.1f),
                                     {0.35f, 2.6f, 0.4f},
                                     {0.15f, 1.8f, 0.6f},
                                     {0.12f, 0.2f, 0.55f},
                                     {0.1f, -1.3f, 0.5f},
                                     {0.45f, -2.2f, 0.4f}};
    const std::vector<Vector3> cava{Heart + Vector3(-0.2f, -0.2f, 0.1f),
                                    {-0.25f, 1.2f, 0.55f},
                                    {-0.2f, 0.0f, 0.55f},
                                    {-0.2f, -1.3f, 0.5f},
                                    {-0.5f, -2.2f, 0.4f}};
    SceneObject& vessels = AddOrgan(
        app, root, {"BloodVessels", Color::White(), 0.7f, Color(0.7f, 0.25f, 0.9f, 0)},
        Painted({{MeshGenerators::Tube(aorta, {0.1f, 0.11f, 0.11f, 0.1f, 0.09f, 0.07f}, 20, true),
                  Color(0.75f, 0.08f, 0.1f)},
                 {MeshGenerators::Tube(cava, {0.11f, 0.11f, 0.1f, 0.09f, 0.07f}, 20, true),
                  Color(0.22f, 0.25f, 0.6f)}}),
        {}, {}, sss);
    app.bloodVessels = vessels.GetComponent<Renderer>();

    // The particles' circuits lie on the organs' front faces.
    OrganGraphLayout layout;
    layout.organs = {
        {OrganType::Stomach, Stomach + Vector3(0, 0, -0.45f), {0.35f, 0.22f, 0.05f}},
        {OrganType::Liver, Liver + Vector3(0, 0, -0.7f), {0.6f, 0.3f, 0.05f}},
        {OrganType::Circulation, Heart + Vector3(0, -0.1f, -0.4f), {0.22f, 0.25f, 0.05f}},
        {OrganType::Bladder, Bladder + Vector3(0, 0, -0.35f), {0.2f, 0.16f, 0.03f}},
        {OrganType::Colon, Vector3(-0.05f, -2.45f, 0.0f), {0.22f, 0.15f, 0.05f}}};
    layout.entries = {Vector3(0.7f, 2.6f, -0.6f), Vector3(0.7f, 2.6f, -0.6f),
                      Vector3(-0.3f, -3.3f, 0.2f), Vector3(-2.0f, 1.6f, -0.5f)};
    OrganGraph graph = BuildOrganGraph(app.scene, root.GetTransform(), layout);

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

    // The names, beside their organs.
    SceneObject& labels =
        UiFactory::CreateElement(app.scene, "AnatomyLabels", *app.simulation, UiFactory::Fill());
    app.anatomyLabels = &labels;
    struct Name {
        const char* key;
        Vector3 at;
        float shift;
    };
    const Name names[] = {{"organ.liver", Liver + Vector3(-1.0f, 0.5f, 0), -200},
                          {"organ.stomach", Stomach + Vector3(0.6f, 0.4f, 0), 20},
                          {"organ.circulation", Heart + Vector3(0.4f, 0.3f, 0), 20},
                          {"organ.kidneys", RightKidney + Vector3(-0.4f, -0.2f, 0), -200},
                          {"organ.bladder", Bladder + Vector3(0.45f, -0.1f, 0), 20},
                          {"organ.colon", Vector3(-1.3f, -1.7f, 0), -200}};
    for (const Name& name : names) {
        const Vector2 pixel = SceneCamera::ReferencePixel(SceneCamera::ViewCentre + name.at);
        TextLabel& label =
            AddHeading(app, name.key, labels, Box(pixel.x + name.shift, pixel.y - 20, 200, 40),
                       app.texts.Text(name.key), 26, AppStyle::Ink);
        if (name.shift < 0) {
            label.alignment = TextAlign::Right;
        }
        auto& follow = label.Object().AddComponent<StayBesideModelPoint>();
        follow.model = Ref<Transform>(root.GetTransform());
        follow.point = name.at;
        follow.offset = {name.shift, -20};
    }
    labels.SetActive(false);
    return graph;
}
