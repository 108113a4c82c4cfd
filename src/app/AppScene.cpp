#include "app/AppScene.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/run/SimulationControls.hpp"
#include "app/ui/Icons.hpp"
#include "app/ui/ScreenReaderText.hpp"
#include "app/views/Anatomy.hpp"
#include "app/views/CompartmentDiagram.hpp"
#include "app/views/SceneCamera.hpp"

#include "particles/StateChangeDistanceDatas.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/gfx/Camera.hpp"
#include "platform/gfx/Light.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiFactory.hpp"
#include "rendering/CP_SSSSS_Main.hpp"
#include "rendering/SsssShaders.hpp"
#include "screens/entry/EntrySelection.hpp"
#include "screens/entry/GalenicFormIconUtils.hpp"
#include "screens/entry/ObjectiveSelection.hpp"
#include "screens/glossary/DefinitionController.hpp"
#include "screens/glossary/GlossaryContent.hpp"
#include "screens/mainboard/MainBoard.hpp"
#include "screens/reset/ResetController.hpp"
#include "simulation/SimuManager.hpp"

#include <algorithm>

using namespace platform;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::GalenicForms;
using Quillon::Substance::OrganType;

namespace {

// Passes the screens before the start screen on its first frame, through the same handlers the
// screens' controls call.
class StartAtScreen : public Cloneable<StartAtScreen> {
public:
    std::size_t stage = 0;
    // Plays the run through in about three seconds before the evaluation or end screen, or in
    // one frame when frames have a fixed length.
    bool playThrough = false;
    bool fixedFrames = false;
    bool freeEntry = false;
    int doseMg = 1000;
    Ref<SceneObject> entry, objective, classBoard, freeBoard, summary, simulation, evaluation, end;

protected:
    void OnFirstFrame() override {
        if (stage >= 1 && entry && objective) {
            auto* selection = entry->GetComponent<EntrySelection>();
            if (freeEntry) {
                selection->OnSelectFreeEntry();
            } else {
                selection->OnSelectClassEntry();
            }
            Switch(*entry, *objective);
        }
        if (stage >= 2 && objective) {
            objective->GetComponent<ObjectiveSelection>()->OnObjective2();
        }
        const Ref<SceneObject>& boardScreen = freeEntry ? freeBoard : classBoard;
        if (stage >= 3 && boardScreen) {
            auto* board = boardScreen->GetComponent<MainBoard>();
            board->SelectDrug_Domipral();
            board->SelectGalenicForm_Tablet();
            if (Slider* dose = board->GetElements().doseSlider.Get()) {
                dose->SetValue(
                    static_cast<float>(doseMg / board->GetElements().pataremacolDoseFactor));
            }
            // An overdose is given all the same, as from its warning.
            if (board->IsDoseThresholdOverwhelmed()) {
                board->Administer();
            } else {
                board->AdministerToPatient();
            }
        }
        if (stage >= 4 && summary && simulation) {
            Switch(*summary, *simulation);
            SimuManager* session = SimuManager::Instance().Get();
            if (session != nullptr && playThrough) {
                session->SetSpeed(session->maxDuration *
                                  (fixedFrames ? 60.0f / platform::FixedFrameSeconds : 20.0f));
            }
        }
        if (stage >= 6) {
            StartRoutine(OpenEndScreen());
        }
    }

private:
    // The end screen once the run has opened the evaluation, as its button does.
    Routine OpenEndScreen() {
        while (!evaluation || !evaluation->ActiveSelf()) {
            co_await NextFrame{};
        }
        if (simulation && end) {
            simulation->SetActive(false);
            Switch(*evaluation, *end);
        }
    }
};

// Every state-change distance of both views, in world units along the path a particle is on: a
// particle takes an organ's look at LookShare of the route into it, inside the organ, and keeps
// it on the organ's circuit. The rectum's round, where a suppository lies before its drug is
// released, is far shorter than the routes into the colon, so no particle looks eliminated
// there. An injected dose looks absorbed from the start: it is released in the blood.
void SetDistances(StateChangeDistanceDatas& d, const OrganGraph& compartmental,
                  const OrganGraph& organic) {
    for (const GalenicForm form : GalenicForms) {
        for (const bool is2D : {true, false}) {
            const auto& into = (is2D ? compartmental : organic).routeLength;
            const auto at = [&](OrganType organ) {
                return LookShare * into[static_cast<std::size_t>(organ)];
            };
            d.SetDistances(
                is2D, form,
                {0.0f,
                 form == GalenicForm::Intravenous_Injection ? 0.0f : at(OrganType::Circulation),
                 at(OrganType::Liver), at(OrganType::Bladder), at(OrganType::Colon)});
        }
    }
}

void AddCamera(Scene& scene, bool scattering, bool fixedFrames) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetLocalPosition(SceneCamera::World(SceneCamera::Position));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.settings.fieldOfView = SceneCamera::FieldOfView;
    camera.settings.nearClipPlane = 0.5f * SceneCamera::WorldScale;
    camera.settings.farClipPlane = 50 * SceneCamera::WorldScale;
    camera.settings.backgroundColor = Color(0.07f, 0.12f, 0.21f, 0);
    if (scattering) {
        auto& effect = cameraObject.AddComponent<CP_SSSSS_Main>();
        effect.shader = SsssShaders::Effect();
        effect.maskReplacementShader = SsssShaders::MaskReplacement();
        effect.scatterDistance = 0.5f;
        // A screenshot's picture is the same whatever the machine's speed: its frames keep the
        // full form, however slowly a loaded machine draws them.
        effect.adaptForm = !fixedFrames;
    }
    SceneObject& sun = scene.CreateObject("Light");
    sun.GetTransform().SetLocalEulerAngles({30, 20, 0});
    sun.AddComponent<Light>();
}

} // namespace

const std::vector<std::string_view>& AppStartScreens() {
    static const std::vector<std::string_view> screens{
        "entry", "objective", "board", "summary", "simulation", "evaluation", "end"};
    return screens;
}

void BuildAppScene(Scene& scene, const AppOptions& options) {
    const AppContent& texts = FrenchAppContent();
    for (const std::string& error : texts.errors) {
        Log::Error(error);
    }
    scene.CreateObject("Session").AddComponent<SimuManager>();
    auto& distances =
        scene.CreateObject("StateChangeDistances").AddComponent<StateChangeDistanceDatas>();
    auto& icons = scene.CreateObject("Icons").AddComponent<GalenicFormIconUtils>();
    for (const GalenicForm form : GalenicForms) {
        icons.SetIcon(form, Icons::FormIcon(form));
    }
    auto& reset = scene.CreateObject("Reset").AddComponent<ResetController>();
    AddCamera(scene, options.scattering, options.fixedFrames);

    SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
    auto& glossary = canvas.AddComponent<DefinitionController>();
    glossary.SetDefinitions(FrenchGlossary().entries);
    AppBuild app{scene, canvas, texts, glossary};
    // The canvas takes the window's proportions, 1080 units on its shorter side and 1600 or more
    // on its longer one: a screen that reflows uses the whole of it, one laid out for 1920x1080
    // is scaled down to fit.
    app.canvas.GetComponent<Canvas>()->shortSide = true;
    app.reset = &reset;
    app.entry = &AddScreen(app, "Entry", AppStyle::Background, ScreenFit::Reflows, true);
    app.objective = &AddScreen(app, "Objective", AppStyle::Background, ScreenFit::Reflows);
    app.classBoard = &AddScreen(app, "MainBoardClass", AppStyle::Background, ScreenFit::Reflows);
    app.freeBoard = &AddScreen(app, "MainBoardFree", AppStyle::Background, ScreenFit::Reflows);
    app.summary = &AddScreen(app, "Summary", AppStyle::Background, ScreenFit::Reflows);
    app.simulation = &AddScreen(app, "Simulation", AppStyle::Background, ScreenFit::Reflows);
    app.evaluation = &AddScreen(app, "Evaluation", AppStyle::Background, ScreenFit::Reflows);
    app.end = &AddScreen(app, "End", AppStyle::Background, ScreenFit::Reflows);
    app.overdosePopup = &AddPopup(app, "OverdoseWarning");
    app.redoPopup = &AddPopup(app, "RedoQuestion");
    app.welcomePopup = &AddPopup(app, "FreeEntryWelcome");
    app.quitPopup = &AddPopup(app, "QuitWarning");
    app.textPopup = &AddPopup(app, "TextPopup");
    app.definitionPopup = &AddPopup(app, "DefinitionPopup");

    app.organicGraph = BuildAnatomy(app, {options.scattering});
    app.compartmentalGraph = BuildCompartmentDiagram(app);
    SetDistances(distances, app.compartmentalGraph, app.organicGraph);
    const RunPopups popups = BuildPopups(app);
    BuildEntryScreen(app);
    BuildObjectiveScreen(app);
    BuildMainBoardScreens(app);
    BuildSummaryScreen(app);
    const SimulationScreen simulation = BuildSimulationScreen(app, popups);
    TextLabel& verdict = BuildEvaluationScreen(app);
    BuildEndScreen(app, simulation.curves, verdict);
    AddScreenReaderFeed(app);
    if (options.previewSpeed > 0) {
        simulation.controls.defaultSpeed = options.previewSpeed;
    }

    const auto& screens = AppStartScreens();
    const auto start = std::find(screens.begin(), screens.end(), options.startScreen);
    if (start == screens.end()) {
        Log::Error("App scene: no start screen '", options.startScreen, "'; starting on entry");
    } else if (start != screens.begin()) {
        auto& starter = scene.CreateObject("StartAtScreen").AddComponent<StartAtScreen>();
        starter.stage = static_cast<std::size_t>(start - screens.begin());
        starter.playThrough = starter.stage >= 5 && options.previewSpeed <= 0;
        starter.fixedFrames = options.fixedFrames;
        starter.entry = Ref<SceneObject>(app.entry);
        starter.objective = Ref<SceneObject>(app.objective);
        starter.freeEntry = options.freeEntry;
        starter.doseMg = options.doseMg;
        starter.classBoard = Ref<SceneObject>(app.classBoard);
        starter.freeBoard = Ref<SceneObject>(app.freeBoard);
        starter.summary = Ref<SceneObject>(app.summary);
        starter.simulation = Ref<SceneObject>(app.simulation);
        starter.evaluation = Ref<SceneObject>(app.evaluation);
        starter.end = Ref<SceneObject>(app.end);
    }
}
