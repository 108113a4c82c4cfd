/*
 * Prepares what a simulation run draws from, then hands it to one SimuController.
 * BuildParticleViews makes a particle template for the 3D and the 2D view, scaled containers for
 * the particles and, for each drug and form, an inactive ParticleInitializer per view plus a timed
 * popup sequence. Initializer ties a template, a container and the form's start path together and
 * calls AddCarrier for the visible dosage form. The organ graphs, views and popups in app are read
 * during the build, so they must be filled in beforehand.
 */
#include "app/AppBuild.hpp"
#include "app/AppScreens.hpp"
#include "app/SceneCamera.hpp"

#include "particles/GalenicFormFollowPath.hpp"
#include "particles/Particle.hpp"
#include "particles/ParticleInitializer.hpp"
#include "particles/SimuController.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Material.hpp"
#include "platform/gfx/MeshGenerators.hpp"
#include "platform/gfx/Renderer.hpp"
#include "screens/glossary/PopupPanel.hpp"
#include "screens/popups/LessonPopupContent.hpp"
#include "screens/popups/PopupWithTimeCodeController.hpp"

#include <string>

using namespace platform;
using Quillon::Substance::DrugType;
using Quillon::Substance::DrugTypes;
using Quillon::Substance::EnumName;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::GalenicForms;

namespace {

Particle::Look Look(const std::shared_ptr<Mesh>& mesh, std::string name, Color color) {
    return {LitMaterial(std::move(name), color, 0.7f), mesh};
}

// A small bright sphere whose colour tells its state.
Particle& ParticleTemplate(Scene& scene, const char* name) {
    auto mesh = MeshGenerators::Ellipsoid({0.07f, 0.07f, 0.07f}, 16, 10);
    // Filled by state from Amounts and read back by name below; a state missing from Amounts would
    // keep a default look without a mesh.
    PerAmount<Particle::Look> looks;
    for (const Amount& amount : Amounts) {
        looks[amount.state] = Look(mesh, "Particle" + std::string(amount.name), amount.color);
    }
    SceneObject& object = scene.CreateTemplate(name);
    auto& renderer = object.AddComponent<Renderer>(looks.liberated.mesh, looks.liberated.material);
    auto& particle = object.AddComponent<Particle>();
    particle.SetRenderer(&renderer);
    particle.SetLooks(looks.liberated, looks.absorbed, looks.degraded, looks.eliminated);
    return particle;
}

// The dosage form travelling the start path, arriving at the minute its drug begins to leave
// it: a swallowed tablet within half an hour, a gastro-resistant one once its coat gives way, a
// suppository soon after it is placed. An injection has no form to show.
void AddCarrier(AppBuild& app, SceneObject& parent, const OrganGraph& graph, GalenicForm form,
                ParticleInitializer& initializer) {
    Vector3 radii;
    Color color;
    float minutes = 0;
    switch (form) {
    case GalenicForm::Tablet:
        radii = {0.16f, 0.16f, 0.06f};
        color = Color(0.95f, 0.95f, 0.97f);
        minutes = 30;
        break;
    case GalenicForm::Gastro_Resistant_Tablet:
        radii = {0.2f, 0.09f, 0.09f};
        color = Color(0.35f, 0.55f, 0.9f);
        minutes = 110;
        break;
    case GalenicForm::Suppository:
        radii = {0.09f, 0.18f, 0.09f};
        color = Color(0.97f, 0.93f, 0.8f);
        minutes = 20;
        break;
    case GalenicForm::Intravenous_Injection:
        // Leaves before any object is created, so an injection's initializer is given no form
        // object here.
        return;
    }
    SceneObject& object = app.scene.CreateObject("GalenicForm", &parent.GetTransform());
    auto& renderer = object.AddComponent<Renderer>(MeshGenerators::Ellipsoid(radii, 24, 16),
                                                   LitMaterial("galenic-form", color, 0.6f));
    auto& carrier = object.AddComponent<GalenicFormFollowPath>();
    // startPaths is in GalenicForm order, hence the cast as index. Its slots start out null and
    // this one is dereferenced, so the graph must have a start path for each form that is shown.
    carrier.SetPath(graph.startPaths[static_cast<std::size_t>(form)]->path.Get());
    // The same minute goes in twice, 30 and 30 for a tablet, so the two times have no spread
    // between them.
    carrier.SetTimesToExitStomach(minutes, minutes);
    carrier.SetRenderer(&renderer);
    initializer.SetGalenicFormObject(&carrier);
}

// Makes the initializer of one drug, form and view, named from all three with .2D or .3D at the
// end. The returned pointer refers to a component held by the scene object, so the caller does not
// own it.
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
    AddCarrier(app, object, graph, form, initializer);
    // Left inactive once wired, as there is one initializer for each combination of drug, form and
    // view.
    object.SetActive(false);
    return &initializer;
}

} // namespace

void BuildParticleViews(AppBuild& app) {
    SceneObject& screen = *app.simulation;
    Particle& prefab3D = ParticleTemplate(app.scene, "Particle3D");
    Particle& prefab2D = ParticleTemplate(app.scene, "Particle2D");
    // Particles and dosage forms are sized in layout units, as the views they travel.
    SceneObject& container3D = app.scene.CreateObject("Particles3D");
    SceneObject& container2D = app.scene.CreateObject("Particles2D");
    SceneObject& initializers = app.scene.CreateObject("Initializers");
    // The initializers are scaled too because the carriers hang under them: a radius of 0.16
    // becomes 0.16 times WorldScale, in keeping with the particles in their containers.
    for (SceneObject* scaled : {&container3D, &container2D, &initializers}) {
        scaled->GetTransform().SetLocalScale(Vector3::One() * SceneCamera::WorldScale);
    }
    SceneObject& popups = app.scene.CreateObject("TimedPopups", &screen.GetTransform());
    const LessonPopupContent& lesson = FrenchLessonPopups();

    SimuController::Elements e;
    e.organView = Ref<SceneObject>(app.anatomy);
    e.compartimentalView = Ref<SceneObject>(app.diagram);
    e.warningQuitPopup = Ref<SceneObject>(app.quitPopup);
    e.bloodVesselsContainer = Ref<Renderer>(app.bloodVessels);
    for (DrugType drug : DrugTypes) {
        // Any drug other than Patarémacol lands in the Phormine lists, so a third drug would
        // overwrite Phormine's entries.
        auto& pairs = drug == DrugType::Patarémacol ? e.initPathsPataremacol : e.initPathsPhormine;
        auto& sequences = drug == DrugType::Patarémacol ? e.popupWithTimeCodeControllersPata
                                                        : e.popupWithTimeCodeControllersPhor;
        // Sized up front because the slots below are written by index, not appended; both index
        // functions must therefore return 0 to 3 for each form.
        pairs.resize(4);
        sequences.resize(4);
        for (GalenicForm form : GalenicForms) {
            // The pairs and the popup sequences are ordered by two different functions of
            // SimuController, so do not assume that one index can stand in for the other or for
            // the form's own value.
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
            sequence.SetPopup(app.popupPanel);
            sequences[static_cast<std::size_t>(SimuController::PopupControllerIndex(form))] =
                Ref<PopupWithTimeCodeController>(sequence);
        }
    }
    // Comes last because e has to be complete when it is handed over.
    screen.AddComponent<SimuController>().SetElements(e);
}
