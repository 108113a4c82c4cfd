/*
 * Fills a scene with a camera, a light, three organs, a vessel, a paragraph of French text and two
 * curves. BuildDemoScene is the entry point and runs once through the helpers above it; after that
 * only ReferencePlacement does work of its own, refitting the curves to the screen in each late
 * frame. The scattering option decides both whether the camera gets the effect and whether the
 * organs carry the component that goes with it. Everything else is built the same either way.
 */
#include "app/demo/DemoScene.hpp"

#include "app/demo/DemoText.hpp"
#include "rendering/CP_SSSSS_Main.hpp"
#include "rendering/CP_SSSSS_Object.hpp"
#include "rendering/SsssShaders.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Camera.hpp"
#include "platform/gfx/Light.hpp"
#include "platform/gfx/MeshGenerators.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/gfx/Renderer.hpp"

#include <cmath>

using namespace platform;

namespace {

// Keeps a polyline placed in the reference frame whatever the screen size.
class ReferencePlacement : public Cloneable<ReferencePlacement> {
public:
    // In reference units, with y growing downward, while the points of the polyline have y growing
    // upward.
    Vector2 origin;

protected:
    void OnLateFrame() override {
        const float scale = ReferenceScale();
        for (PolylineShape* shape : Object().GetComponents<PolylineShape>()) {
            // The negative y scale turns the curve upright. With a scale of 0.5 and an origin of
            // (100, 200), the point (620, 50) lands at (310 + 50, -25 + 100) = (360, 75). The
            // scale is read anew each time, so a resized screen is followed without rebuilding the
            // points.
            shape->localToScreen =
                Affine2D::ScaleThenMove(scale, -scale, origin.x * scale, origin.y * scale);
        }
    }
};

std::shared_ptr<Material> Lit(const char* name, Color color, float gloss) {
    // Each call makes a separate material, so changing one organ's colour or gloss leaves the
    // others alone.
    auto material = std::make_shared<Material>(Shader::Find("Standard"));
    material->name = name;
    material->SetColor("_Color", color);
    material->SetFloat("_Glossiness", gloss);
    return material;
}

SceneObject& AddOrgan(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh,
                      std::shared_ptr<Material> material, Vector3 position, Vector3 euler,
                      Color scatter, bool scattering) {
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalEulerAngles(euler);
    object.AddComponent<Renderer>(std::move(mesh), std::move(material));
    // Without scattering the organ is still drawn with its lit material; only the component and
    // its scatter colour are left out.
    if (scattering) {
        object.AddComponent<CP_SSSSS_Object>().subsurfaceColor = scatter;
    }
    return object;
}

void AddParagraph(Scene& scene) {
    auto& text = scene.CreateObject("Paragraphe").AddComponent<DemoText>();
    text.rect = DemoLayout::TextPanel;
    const Color ink(0.94f, 0.95f, 0.97f, 1);
    const Color accent(1.0f, 0.78f, 0.45f, 1);
    // The runs form one continuous text, and the font changes in mid-paragraph. The spaces that
    // part one run from the next are written at the end of the strings, so keep them when editing.
    text.runs = {
        {"« Pharmacocinétique » : ce que l’organisme fait du médicament…\n\n",
         {FontFace::ExtraBold, 40, accent}},
        {"Après la prise d’un comprimé, le principe actif est libéré dans l’estomac, absorbé "
         "par l’intestin, puis transporté par la circulation jusqu’au foie, où une partie est "
         "dégradée. ",
         {FontFace::Regular, 30, ink}},
        {"Le foie reçoit tout ce que l’intestin absorbe ; ", {FontFace::Bold, 30, ink}},
        {"les reins, sous le contrôle du débit sanguin dû au cœur, éliminent le reste dans les "
         "urines. Voilà où s’en va chaque molécule.",
         {FontFace::Regular, 30, ink}},
    };
}

void AddCurves(Scene& scene) {
    SceneObject& object = scene.CreateObject("Courbe");
    object.AddComponent<ReferencePlacement>().origin = {DemoLayout::CurveX, DemoLayout::CurveY};
    auto& curve = object.AddComponent<PolylineShape>();
    curve.color = DemoLayout::CurveColor;
    curve.thickness = 7;
    // An absorption-like curve: it rises, then decays; one transparent point fades the
    // segment that leads to it.
    for (int i = 0; i <= 40; ++i) {
        // The casts matter: integer division would give 0 for every point but the last. The 41
        // points run from t = 0 to t = 1, or x = 0 to 620.
        const float t = static_cast<float>(i) / 40.0f;
        // The two exponentials cancel at t = 0, so the curve starts at 0. The faster one dies away
        // first: y peaks at about 237 near t = 0.2 (i = 8) and has fallen to about 55 at t = 1.
        const float y = 260.0f * (std::exp(-2.2f * t) - std::exp(-9.0f * t)) * 1.9f;
        const bool gap = i == 30;
        curve.AddPoint({620.0f * t, y}, gap ? Color(0, 0, 0, 0) : Color::White(), 1);
    }
    // The same points, drawn again lower, thinner and in another colour, from the shared
    // list: a point added to one curve appears on both.
    SceneObject& echoObject = scene.CreateObject("Courbe (écho)");
    // The drop is added to the origin's y, which grows downward. The echo needs its own
    // ReferencePlacement, since that component moves only the polylines on its own object.
    echoObject.AddComponent<ReferencePlacement>().origin = {
        DemoLayout::CurveX, DemoLayout::CurveY + DemoLayout::EchoDrop};
    auto& echo = echoObject.AddComponent<PolylineShape>();
    // The faded point lies in the shared list too, so the echo has its gap at the same x, 620 *
    // 0.75 = 465.
    echo.SetSharedPoints(curve.SharedPoints());
    echo.color = DemoLayout::EchoColor;
    echo.thickness = 3;
}

} // namespace

void BuildDemoScene(Scene& scene, const DemoOptions& options) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetLocalPosition({-1.2f, 0.4f, -7.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.settings.fieldOfView = 40;
    // The camera stands at z = -7 and the organs lie around z = 0, so the scene is roughly 7 units
    // away, well inside the range from 0.5 to 50.
    camera.settings.nearClipPlane = 0.5f;
    camera.settings.farClipPlane = 50;
    camera.settings.backgroundColor = Color(0.09f, 0.11f, 0.16f, 0);
    // The same option adds CP_SSSSS_Object to the organs below; change the two together, so that
    // the effect and the objects marked for it stay matched.
    if (options.scattering) {
        auto& effect = cameraObject.AddComponent<CP_SSSSS_Main>();
        effect.shader = SsssShaders::Effect();
        effect.maskReplacementShader = SsssShaders::MaskReplacement();
        effect.scatterDistance = 0.6f;
    }

    SceneObject& sun = scene.CreateObject("Lumière");
    sun.GetTransform().SetLocalEulerAngles({35, 25, 0});
    sun.AddComponent<Light>();

    // Each bump starts with a direction of length one: those that are not so already are
    // normalised, and new ones should be too.
    const std::vector<SurfaceBump> liverBumps{{Vector3(1, 0.4f, 0).Normalized(), 0.25f, 0.6f},
                                              {Vector3(-1, -0.3f, 0.2f).Normalized(), -0.3f, 0.7f},
                                              {Vector3(0, -1, 0), -0.25f, 0.5f}};
    // The lambda holds the bump list by reference, so the list is a named local that lives until
    // the function ends, not a temporary.
    auto liverMesh = MeshGenerators::DeformedSphere(
        {1.25f, 0.7f, 0.8f}, [&](Vector3 d) { return BumpedRadius(liverBumps, d); }, 64, 40);
    const std::vector<SurfaceBump> stomachBumps{
        {Vector3(0.6f, 0.8f, 0).Normalized(), 0.35f, 0.5f},
        {Vector3(-0.8f, -0.5f, 0).Normalized(), 0.2f, 0.5f}};
    auto stomachMesh = MeshGenerators::DeformedSphere(
        {0.75f, 0.55f, 0.55f}, [&](Vector3 d) { return BumpedRadius(stomachBumps, d); }, 48, 32);
    const std::vector<SurfaceBump> kidneyBumps{{Vector3(-1, 0, 0), -0.35f, 0.45f}};
    auto kidneyMesh = MeshGenerators::DeformedSphere(
        {0.45f, 0.75f, 0.4f}, [&](Vector3 d) { return BumpedRadius(kidneyBumps, d); }, 48, 32);

    const bool sss = options.scattering;
    AddOrgan(scene, "Foie", liverMesh, Lit("foie", Color(0.52f, 0.13f, 0.1f), 0.45f),
             {0.2f, 0.75f, 0.0f}, {0, 0, -12}, Color(1.0f, 0.25f, 0.12f, 0), sss);
    AddOrgan(scene, "Estomac", stomachMesh, Lit("estomac", Color(0.86f, 0.5f, 0.48f), 0.6f),
             {1.9f, 0.55f, -0.3f}, {0, 0, 25}, Color(1.0f, 0.45f, 0.35f, 0), sss);
    AddOrgan(scene, "Rein", kidneyMesh, Lit("rein", Color(0.6f, 0.18f, 0.2f), 0.5f),
             {1.1f, -1.25f, 0.2f}, {0, 0, 10}, Color(1.0f, 0.2f, 0.15f, 0), sss);

    // Runs from top to bottom at z = 0.5 to 0.7, farther from the camera than the organs' centres.
    const std::vector<Vector3> aorta{{-0.6f, 2.0f, 0.6f},
                                     {-0.5f, 1.0f, 0.7f},
                                     {-0.2f, 0.0f, 0.6f},
                                     {-0.1f, -1.0f, 0.6f},
                                     {0.3f, -2.0f, 0.5f}};
    // One radius for each point of the path, narrowing from 0.2 to 0.12; adding a point means
    // adding a radius.
    const std::vector<float> radii{0.2f, 0.18f, 0.17f, 0.15f, 0.12f};
    SceneObject& vessel = scene.CreateObject("Aorte");
    // Built directly and not through AddOrgan, so the vessel never gets the scattering component,
    // whatever the option.
    vessel.AddComponent<Renderer>(MeshGenerators::Tube(aorta, radii, 24, true),
                                  Lit("aorte", Color(0.75f, 0.08f, 0.1f), 0.7f));

    AddParagraph(scene);
    AddCurves(scene);
}
