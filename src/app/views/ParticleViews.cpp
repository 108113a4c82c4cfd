// The particles' builder: for each view, form and drug a ParticleInitializer with its Particle
// template and GalenicFormFollowPath (particles), the run's PopupWithTimeCodeController sequences
// (screens/popups), and the SimuController (particles) that starts them for the learner's choice.
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/ui/ScreenLayout.hpp"
#include "app/views/CompartmentDiagram.hpp"
#include "app/views/SceneCamera.hpp"

#include "particles/GalenicFormFollowPath.hpp"
#include "particles/Particle.hpp"
#include "particles/ParticleInitializer.hpp"
#include "particles/SimuController.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Material.hpp"
#include "platform/gfx/Mesh.hpp"
#include "platform/gfx/MeshGenerators.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/gfx/Shader.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/glossary/PopupPanel.hpp"
#include "screens/popups/LessonPopupContent.hpp"
#include "screens/popups/PopupWithTimeCodeController.hpp"
#include "simulation/SimuManager.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace platform;
using Quillon::Substance::DrugType;
using Quillon::Substance::DrugTypes;
using Quillon::Substance::EnumName;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::GalenicForms;

namespace {

// A flat shape facing the camera, its state's outline in its colour inside a white ring and a
// dark rim, so that it stands out on any organ, the red circulation as well as the pale bladder,
// and is told from the other states by its outline alone.
std::shared_ptr<Mesh> ParticleMesh(const Amount& amount, float radius) {
    auto mesh = std::make_shared<Mesh>("Particle");
    const std::vector<std::pair<float, float>> corners = OutlineOf(amount.shape).Corners();
    const auto sides = static_cast<std::uint32_t>(corners.size());
    const struct {
        float inner, outer;
        Color color;
    } rings[] = {{0.0f, 0.62f, amount.color},
                 {0.62f, 0.8f, Color::White()},
                 {0.8f, 1.0f, Color(0.05f, 0.07f, 0.12f)}};
    for (const auto& ring : rings) {
        const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const auto& [x, y] : corners) {
            for (float r : {ring.inner, ring.outer}) {
                mesh->vertices.push_back(Vector3(x, y, 0.0f) * (r * radius));
                mesh->normals.push_back(Vector3(0, 0, -1));
                mesh->uv.push_back(Vector2(0, 0));
                mesh->colors.push_back(ring.color);
            }
        }
        for (std::uint32_t i = 0; i < sides; ++i) {
            const std::uint32_t a = first + 2 * i;
            const std::uint32_t b = first + 2 * ((i + 1) % sides);
            mesh->indices.insert(mesh->indices.end(), {a, b + 1, a + 1, a, b, b + 1});
        }
    }
    return mesh;
}

Particle::Look Look(const Amount& amount) {
    // Over the organs: a particle goes round inside its organ.
    auto material = std::make_shared<Material>(Shader::Find("Overlay"));
    material->name = "Particle" + std::string(amount.name);
    material->SetColor("_Color", Color::White());
    return {material, ParticleMesh(amount, ParticleRadius)};
}

Particle& ParticleTemplate(Scene& scene, const char* name) {
    PerAmount<Particle::Look> looks;
    for (const Amount& amount : Amounts) {
        looks[amount.state] = Look(amount);
    }
    SceneObject& object = scene.CreateTemplate(name);
    auto& renderer = object.AddComponent<Renderer>(looks.liberated.mesh, looks.liberated.material);
    auto& particle = object.AddComponent<Particle>();
    particle.SetRenderer(&renderer);
    particle.SetLooks(looks.liberated, looks.absorbed, looks.degraded, looks.eliminated);
    // Longer than the longest run: what has left the blood stays in the bladder or the colon,
    // as the gauge "Éliminé" counts it, and the particles show the amounts to the end.
    particle.SetTimeBeforeDestroy(ParticleStayMinutes);
    return particle;
}

// The dosage form travelling its way in: a swallowed tablet or capsule from the mouth, a
// suppository from the anus, an injection from the arm's vein. It reaches the organ where its
// drug is released before the first particle is, then stays there while it comes apart: ten
// minutes for a tablet or a suppository, until the coat gives way, a few minutes after its drug's
// first release, for a gastro-resistant capsule. The injected dose is in the blood at once.
void AddCarrier(AppBuild& app, SceneObject& parent, const OrganGraph& graph, GalenicForm form,
                ParticleInitializer& initializer, float scale) {
    struct FormLook {
        Vector3 radii;
        Color color;
        float pataremacolMinutes, phormineMinutes;
    };
    FormLook look{};
    switch (form) {
    case GalenicForm::Tablet:
        look = {{0.16f, 0.16f, 0.06f}, Color(0.95f, 0.95f, 0.97f), 10, 10};
        break;
    case GalenicForm::Gastro_Resistant_Tablet:
        look = {{0.2f, 0.09f, 0.09f}, Color(0.35f, 0.55f, 0.9f), 115, 116};
        break;
    case GalenicForm::Suppository:
        look = {{0.09f, 0.18f, 0.09f}, Color(0.97f, 0.93f, 0.8f), 10, 10};
        break;
    case GalenicForm::Intravenous_Injection:
        // The injected dose, a drop in the vein that reaches the heart at once.
        look = {{0.09f, 0.09f, 0.09f}, Color(0.4f, 0.9f, 1.0f), 1, 1};
        break;
    }
    SceneObject& object = app.scene.CreateObject("GalenicForm", &parent.GetTransform());
    auto& renderer =
        object.AddComponent<Renderer>(MeshGenerators::Ellipsoid(look.radii * scale, 24, 16),
                                      LitMaterial("galenic-form", look.color, 0.6f));
    auto& carrier = object.AddComponent<GalenicFormFollowPath>();
    carrier.SetPath(graph.formPaths[static_cast<std::size_t>(form)]);
    carrier.SetTimesToExitStomach(look.pataremacolMinutes, look.phormineMinutes);
    carrier.SetRenderer(&renderer);
    initializer.SetGalenicFormObject(&carrier);
}

// Keeps its object in the pose of the model, so that what it holds turns and comes closer with
// the model, also while the run is paused, without going out of the scene with the model when
// the other view is shown.
class FollowModelPose : public Cloneable<FollowModelPose> {
public:
    Ref<Transform> model;

protected:
    void OnLateFrame() override {
        if (const Transform* m = model.Get()) {
            GetTransform().SetLocalPosition(m->LocalPosition());
            GetTransform().SetLocalRotation(m->LocalRotation());
            GetTransform().SetLocalScale(m->LocalScale());
        }
    }
};

ParticleInitializer* Initializer(AppBuild& app, SceneObject& parent, Particle& prefab,
                                 SceneObject& container, const OrganGraph& graph, DrugType drug,
                                 GalenicForm form, bool is2D) {
    SceneObject& object = app.scene.CreateObject(
        EnumName(drug) + "." + EnumName(form) + (is2D ? ".2D" : ".3D"), &parent.GetTransform());
    auto& initializer = object.AddComponent<ParticleInitializer>();
    initializer.SetParticlePrefab(&prefab);
    initializer.SetParticleContainer(&container);
    initializer.SetStartPaths(graph.startPaths[static_cast<std::size_t>(form)]);
    initializer.SetIs2D(is2D);
    AddCarrier(app, object, graph, form, initializer, is2D ? DiagramDepthFactor : 1.0f);
    object.SetActive(false);
    return &initializer;
}

// Shows its target with the screen in class entry only: the case is the class's.
class ShowInClassEntry : public Cloneable<ShowInClassEntry> {
public:
    Ref<SceneObject> target;

protected:
    void OnShow() override {
        const auto& session = SimuManager::Instance();
        if (SceneObject* t = target.Get()) {
            t->SetActive(session && session->entryType == Quillon::Substance::EntryType::Class);
        }
    }
};

// The case, under the curves: one panel per objective, of which the controller shows the
// session's.
SceneObject& AddCaseDescriptions(AppBuild& app, SceneObject& screen, SimuController::Elements& e) {
    SceneObject& cases =
        UiFactory::CreateElement(app.scene, "Case", screen, ScreenLayout::Unplaced());
    for (std::size_t i = 0; i < app.texts.cases.size(); ++i) {
        SceneObject& panel = UiFactory::CreateElement(app.scene, "Case" + std::to_string(i + 1),
                                                      cases, UiFactory::Fill());
        AddText(app, "CaseText", panel, UiFactory::Fill(),
                "<b>" + app.texts.cases[i].title + "</b>  " + app.texts.cases[i].description, 22,
                AppStyle::Ink);
        e.objectivesDescription.push_back(Ref<SceneObject>(panel));
    }
    screen.AddComponent<ShowInClassEntry>().target = Ref<SceneObject>(cases);
    return cases;
}

} // namespace

ParticleViews BuildParticleViews(AppBuild& app, PopupPanel& explanations) {
    SceneObject& screen = *app.simulation;
    Particle& prefab3D = ParticleTemplate(app.scene, "Particle3D");
    Particle& prefab2D = ParticleTemplate(app.scene, "Particle2D");
    // Particles and dosage forms are sized in layout units, as the views they travel; the 3D
    // particles move with the model.
    SceneObject& container3D = app.scene.CreateObject("Particles3D");
    container3D.AddComponent<FollowModelPose>().model = Ref<Transform>(app.anatomy->GetTransform());
    container3D.GetTransform().SetLocalScale(Vector3::One() * SceneCamera::WorldScale);
    SceneObject& container2D = app.scene.CreateObject("Particles2D");
    container2D.GetTransform().SetLocalScale(Vector3::One() * SceneCamera::WorldScale *
                                             DiagramDepthFactor);
    SceneObject& initializers = app.scene.CreateObject("Initializers");
    initializers.GetTransform().SetLocalScale(Vector3::One() * SceneCamera::WorldScale);
    SceneObject& popups = app.scene.CreateObject("TimedPopups", &screen.GetTransform());
    const LessonPopupContent& lesson = FrenchLessonPopups();

    SimuController::Elements e;
    std::vector<PopupWithTimeCodeController*> timedPopups;
    e.organView = Ref<SceneObject>(app.anatomy);
    e.compartimentalView = Ref<SceneObject>(app.diagram);
    e.warningQuitPopup = Ref<SceneObject>(app.quitPopup);
    e.bloodVesselsContainer = Ref<Renderer>(app.bloodVessels);
    SceneObject& caseRecall = AddCaseDescriptions(app, screen, e);
    for (DrugType drug : DrugTypes) {
        auto& pairs = drug == DrugType::Patarémacol ? e.initPathsPataremacol : e.initPathsPhormine;
        auto& sequences = drug == DrugType::Patarémacol ? e.popupWithTimeCodeControllersPata
                                                        : e.popupWithTimeCodeControllersPhor;
        pairs.resize(4);
        sequences.resize(4);
        for (GalenicForm form : GalenicForms) {
            InitPathPair& pair =
                pairs[static_cast<std::size_t>(SimuController::InitializerPairIndex(form))];
            pair.TwoDInit =
                Ref<ParticleInitializer>(Initializer(app, initializers, prefab2D, container2D,
                                                     app.compartmentalGraph, drug, form, true));
            pair.ThreeDInitNewModel = Ref<ParticleInitializer>(Initializer(
                app, initializers, prefab3D, container3D, app.organicGraph, drug, form, false));
            auto& sequence =
                app.scene
                    .CreateObject(EnumName(drug) + "." + EnumName(form), &popups.GetTransform())
                    .AddComponent<PopupWithTimeCodeController>();
            sequence.SetDatas(lesson.Sequence(drug, form));
            sequence.SetPopup(&explanations);
            timedPopups.push_back(&sequence);
            sequences[static_cast<std::size_t>(SimuController::PopupControllerIndex(form))] =
                Ref<PopupWithTimeCodeController>(sequence);
        }
    }
    auto& controller = screen.AddComponent<SimuController>();
    controller.SetElements(e);
    return {controller, std::move(timedPopups), caseRecall};
}
