#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/CurveCursor.hpp"
#include "app/GraphFrame.hpp"
#include "app/GraphPlacement.hpp"
#include "app/GuideTour.hpp"
#include "app/KeyboardFocus.hpp"
#include "app/SceneFrame.hpp"
#include "app/SimulationControls.hpp"
#include "app/StateLegend.hpp"

#include "particles/OrganView.hpp"
#include "particles/ShowOnlyParticleOfState.hpp"
#include "particles/SimuController.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/popups/PopupWithTimeCodeController.hpp"
#include "screens/reset/ResetController.hpp"
#include "screens/resethandlers/ResetHandlers.hpp"
#include "simulation/SimuView.hpp"
#include "widgets/controller/ModelRotator.hpp"
#include "widgets/controller/ScrollWheelOrganZoom.hpp"
#include "widgets/ui/PlayPauseAnimation.hpp"
#include "widgets/ui/SlidingCheckbox.hpp"
#include "widgets/ui/ToggleC.hpp"

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The run's controls while the run's screen is shown.
SimulationControls* InRun(const Ref<SimulationControls>& controls) {
    SimulationControls* c = controls.Get();
    return c != nullptr && c->Object().ActiveInHierarchy() ? c : nullptr;
}

constexpr float GraphWidth = 600;
constexpr float GraphHeight = 230;
constexpr float GraphTop = 470;

// One amount's row, an entry of the state legend too: its name (a glossary link), a gauge the
// learner reads but does not move, and its value. While the pointer rests on the row, only the
// particles of its state are shown.
ShowOnlyParticleOfState& AddRow(AppBuild& app, SceneObject& panel, const Amount& amount, float y,
                                Ref<TextLabel>& value, Ref<Slider>& slider) {
    Image& legend = UiFactory::CreateImage(app.scene, std::string(amount.name) + "Legend", panel,
                                           Box(15, y - 8, 770, 88), Color(1, 1, 1, 0.03f));
    SceneObject& row = legend.Object();
    Image& glow =
        UiFactory::CreateImage(app.scene, "Glow", row, UiFactory::Fill(),
                               Color(amount.color.r, amount.color.g, amount.color.b, 0.2f));
    glow.raycastTarget = false;
    glow.SetEnabled(false);
    TextLabel& name = AddHeading(app, std::string(amount.name) + "Name", row, Box(15, 8, 220, 50),
                                 app.texts.Text(amount.textKey), 30, amount.color);
    LinkToGlossary(app, name);
    Slider& gauge = UiFactory::CreateSlider(app.scene, std::string(amount.name) + "Slider", row,
                                            Box(235, 8, 510, 50), 0, 1, 0);
    gauge.SetInteractable(false);
    if (LayoutRect* fill = gauge.fillRect.Get()) {
        fill->Object().GetComponent<Image>()->color = amount.color;
    }
    if (LayoutRect* handle = gauge.handleRect.Get()) {
        handle->Object().SetActive(false);
    }
    slider = Ref<Slider>(gauge);
    value = Ref<TextLabel>(AddText(app, std::string(amount.name) + "Value", row,
                                   Box(235, 52, 510, 36), "0", 24, AppStyle::Ink));
    auto& entry = row.AddComponent<ShowOnlyParticleOfState>();
    entry.SetParticleStateToShow(amount.state);
    entry.SetGlowOutline(&glow);
    return entry;
}

RunCurves AddGraph(AppBuild& app, SceneObject& panel, SimuView::Elements& e) {
    SceneObject& area = AddGraphFrame(app, panel, 110, GraphTop, GraphWidth, GraphHeight);
    area.AddComponent<GraphPlacement>();
    e.graphArea = Ref<LayoutRect>(*area.GetComponent<LayoutRect>());
    const RunCurves run{AddAmountCurves(app, area), {GraphWidth, GraphHeight}};
    e.liberatedLine = Ref<PolylineShape>(run.curves.liberated);
    e.absorbedLine = Ref<PolylineShape>(run.curves.absorbed);
    e.degradedLine = Ref<PolylineShape>(run.curves.degraded);
    e.eliminatedLine = Ref<PolylineShape>(run.curves.eliminated);
    AddCurveCursor(app, area, run.units);
    return run;
}

// A toggle of the control bar, in the buttons' colours: white while off, lit while on, a pale
// tint under the pointer or with the focus. The frame of the keyboard focus is the buttons' one.
ToggleC& AddToggle(AppBuild& app, std::string name, SceneObject& parent, const RectLayout& layout,
                   std::string text, float size) {
    Image& background =
        UiFactory::CreateImage(app.scene, std::move(name), parent, layout, Color::White());
    SceneObject& object = background.Object();
    auto& looks = object.AddComponent<Animator>();
    const Color hover = Color::FromBytes(214, 226, 242);
    looks.states = {{"Normal", Color::White(), Vector3::One()},
                    {"Highlighted", hover, Vector3::One()},
                    {"Focused", Color::FromBytes(255, 236, 190), Vector3::One()},
                    {"Selected", AppStyle::Accent, Vector3::One()},
                    {"Pressed", Color::FromBytes(230, 166, 40), Vector3::One()},
                    {"Disabled", Color::FromBytes(150, 160, 176), Vector3::One()}};
    // The base's focus trigger lights an off toggle pale, not as if it were chosen.
    for (const char* from : {"Normal", "Highlighted", "Focused", "Pressed"}) {
        looks.transitions.push_back({"Selected", "Focused", from});
    }
    looks.defaultState = "Normal";
    looks.fadeDuration = 0.08f;
    TextLabel& label = AddHeading(app, "Label", object, UiFactory::Fill(6, 4, 6, 4),
                                  std::move(text), size, AppStyle::DarkInk, true);
    label.raycastTarget = false;
    auto& toggle = object.AddComponent<ToggleC>();
    AddFocusFrame(app.scene, toggle);
    return toggle;
}

// The speed toggles, the play/pause control and the view switch, along the bottom of the view.
// Every control is 76 units tall: 50 pixels at 1280x720.
void AddControls(AppBuild& app, SceneObject& screen, SimulationControls& controls) {
    SceneObject& bar = AddPanel(app, "Controls", screen, Box(20, 960, 1060, 100), AppStyle::Panel);
    AddText(app, "SpeedLabel", bar, Box(15, 30, 100, 40), app.texts.Text("simulation.speed"), 24,
            AppStyle::Muted);
    const Ref<SimulationControls> ref(controls);
    SceneObject& speeds = UiFactory::CreateElement(app.scene, "Speeds", bar, UiFactory::Fill());
    controls.speedGroup = Ref<ToggleGroupC>(speeds.AddComponent<ToggleGroupC>());
    struct Speed {
        const char* name;
        const char* label;
        float factor;
    };
    float x = 110;
    for (const Speed& speed :
         {Speed{"Speed1", "simulation.speed1", 1}, Speed{"Speed2", "simulation.speed2", 2},
          Speed{"Speed4", "simulation.speed4", 4}}) {
        ToggleC& toggle =
            AddToggle(app, speed.name, speeds, Box(x, 12, 84, 76), app.texts.Text(speed.label), 28);
        // Members from the start: the run's first speed is lit before the toggles are shown.
        toggle.toggleGroup = controls.speedGroup;
        controls.speedGroup->AddToggle(&toggle);
        toggle.onSelect.AddListener([ref, factor = speed.factor] {
            if (SimulationControls* c = ref.Get()) {
                c->SetSpeed(c->defaultSpeed * factor);
            }
        });
        controls.speedToggles.emplace_back(toggle);
        controls.speedFactors.push_back(speed.factor);
        x += 92;
    }
    // Pause while the run goes, play (at the normal speed) while it is paused, in one place.
    ToggleC& pause = AddToggle(app, "PauseButton", bar, Box(395, 12, 160, 76),
                               app.texts.Text("simulation.pause"), 24);
    ToggleC& play = AddToggle(app, "PlayButton", bar, Box(395, 12, 160, 76),
                              app.texts.Text("simulation.play"), 24);
    play.Object().SetActive(false);
    pause.onSelect.AddListener([ref] {
        if (SimulationControls* c = ref.Get()) {
            c->Pause();
        }
    });
    play.onSelect.AddListener([ref] {
        if (SimulationControls* c = ref.Get()) {
            c->PlayAtNormalSpeed();
        }
    });
    auto& playPause = bar.AddComponent<PlayPauseAnimation>();
    playPause.SetToggles(&play, &pause, controls.speedToggles.front().Get());
    controls.playToggle = Ref<ToggleC>(play);
    controls.pauseToggle = Ref<ToggleC>(pause);
    controls.playPause = Ref<PlayPauseAnimation>(playPause);
    FocusWhenShown(screen, pause);
    struct View {
        const char* name;
        const char* textKey;
        float x, width;
        void (SimulationControls::*act)();
        // Where the view switch keeps its button to mark the view shown.
        Ref<Image>* shownMark;
    };
    for (const View& view : {
             View{"OrganicButton", "simulation.organic", 575, 220,
                  &SimulationControls::ShowOrganicView, &controls.organicButton},
             View{"CompartmentalButton", "simulation.compartmental", 805, 240,
                  &SimulationControls::ShowCompartmentalView, &controls.compartmentalButton},
         }) {
        Button& button = AddButton(app, view.name, bar, Box(view.x, 12, view.width, 76),
                                   app.texts.Text(view.textKey), 20);
        CallsOnClick(button, controls, view.act);
        *view.shownMark = Ref<Image>(*button.Object().GetComponent<Image>());
    }
}

// The 3D view's surface on the canvas: a drag over it turns the anatomy, the wheel zooms it. Its
// rotator sits on the model itself, which the canvas's pointer events cannot reach, so that the
// replay's reset puts the model back in its own pose.
class DragTurnsModel : public Cloneable<DragTurnsModel>, public UiEventTarget {
public:
    Ref<Lumivex::Controller::ModelRotator> rotator;

    void OnDrag(PointerEventData& eventData) override {
        if (auto* r = rotator.Get()) {
            r->OnDrag(eventData);
        }
    }
    void OnEndDrag(PointerEventData& eventData) override {
        if (auto* r = rotator.Get()) {
            r->OnEndDrag(eventData);
        }
    }
};

// Under everything else on the screen, so that the header, the panel and the controls keep
// their own drags.
SceneObject& AddDragSurface(AppBuild& app, SceneObject& screen) {
    Image& surface = UiFactory::CreateImage(app.scene, "ModelDragArea", screen,
                                            Box(0, 110, 1100, 850), Color(0, 0, 0, 0));
    surface.GetTransform().SetAsFirstSibling();
    surface.Object().AddComponent<DragTurnsModel>().rotator =
        Ref<Lumivex::Controller::ModelRotator>(
            app.anatomy->GetComponent<Lumivex::Controller::ModelRotator>());
    // The mouse wheel and a touchpad's pinch zoom the anatomy while the pointer is over it.
    if (auto* zoom = app.anatomy->GetComponent<ScrollWheelOrganZoom>()) {
        zoom->SetWheelArea(&surface.Object());
    }
    return surface.Object();
}

// A switch of the organic view, shown on the right as at the start: the anatomy's blood vessels,
// or its organs.
SceneObject& AddViewSwitch(AppBuild& app, SceneObject& screen, const char* name,
                           const char* labelKey, float x, std::function<void(bool)> show) {
    SceneObject& panel =
        AddPanel(app, name, screen, Box(x, 130, 450, 80), Color::FromBytes(32, 52, 86, 235));
    AddText(app, "Label", panel, Box(20, 20, 290, 40), app.texts.Text(labelKey), 26, AppStyle::Ink);
    Image& track = UiFactory::CreateImage(app.scene, "Switch", panel, Box(320, 15, 110, 50),
                                          Color(0, 0, 0, 0));
    // The track lit while what it switches is shown, grey while it is hidden.
    Image& shown = UiFactory::CreateImage(app.scene, "ShownIcon", track.Object(), UiFactory::Fill(),
                                          AppStyle::Accent);
    Image& hidden = UiFactory::CreateImage(app.scene, "HiddenIcon", track.Object(),
                                           UiFactory::Fill(), AppStyle::Muted);
    Image& knob = UiFactory::CreateImage(app.scene, "Knob", track.Object(), Box(0, 0, 50, 50),
                                         Color::White());
    Image& focus = UiFactory::CreateImage(app.scene, "Focus", track.Object(), Box(-4, -4, 118, 58),
                                          Color(1, 1, 1, 0.25f));
    for (Image* part : {&shown, &hidden, &knob, &focus}) {
        part->raycastTarget = false;
    }
    focus.Object().SetActive(false);
    auto& box = track.Object().AddComponent<Quillon::UI::SlidingCheckbox>();
    box.SetSlidingCircle(&knob);
    box.SetSlidingLeftIcon(&shown);
    box.SetSlidingRightIcon(&hidden);
    box.SetSelectionBackground(&focus);
    box.SetLeft(false);
    box.ToogleToRight().AddListener([show] { show(true); });
    box.ToogleToLeft().AddListener([show] { show(false); });
    return panel;
}

// On the definition popup: a run under way waits while a definition is read.
class PausesTheRunWhileOpen : public Cloneable<PausesTheRunWhileOpen> {
public:
    Ref<SimulationControls> controls;

protected:
    void OnShow() override {
        if (SimulationControls* c = InRun(controls)) {
            c->DefinitionOpened();
        }
    }
    void OnHide() override {
        if (SimulationControls* c = InRun(controls)) {
            c->DefinitionClosed();
        }
    }
};

} // namespace

// The run: a header with the drug, dose and clock over the view (the 3D anatomy drawn behind
// the canvas, or the 2D diagram), and on the right the four amounts as gauges and as curves.
SimulationScreen BuildSimulationScreen(AppBuild& app, const RunPopups& popups) {
    SceneObject& screen = *app.simulation;
    screen.GetComponent<Image>()->color = Color(0, 0, 0, 0);
    screen.GetComponent<Image>()->raycastTarget = false;
    auto& view = screen.AddComponent<SimuView>();
    SimuView::Elements e;
    e.texts = app.texts.table;

    SceneObject& header = AddPanel(app, "Header", screen, Box(0, 0, 1920, 110), AppStyle::Panel);
    e.galenicFormIcon = Ref<Image>(
        UiFactory::CreateImage(app.scene, "FormIcon", header, Box(30, 15, 80, 80), Color::White()));
    e.drugName = Ref<TextLabel>(
        AddHeading(app, "DrugName", header, Box(130, 12, 500, 50), "", 38, AppStyle::Accent));
    e.drugQuantity =
        Ref<TextLabel>(AddText(app, "DrugQuantity", header, Box(130, 60, 700, 40), "", 28));
    e.timerText = Ref<TextLabel>(
        AddHeading(app, "Timer", header, Box(1500, 20, 390, 70), "", 52, AppStyle::Ink, false));
    e.timerText->alignment = TextAlign::Right;

    SceneObject& panel = AddPanel(app, "Amounts", screen, Box(1100, 130, 800, 930),
                                  Color::FromBytes(32, 52, 86, 235));
    PerAmount<Ref<TextLabel>> values;
    PerAmount<Ref<Slider>> sliders;
    std::vector<ShowOnlyParticleOfState*> legend;
    float rowTop = 25;
    for (const Amount& amount : Amounts) {
        legend.push_back(
            &AddRow(app, panel, amount, rowTop, values[amount.state], sliders[amount.state]));
        rowTop += 90;
    }
    e.liberatedValue = values.liberated;
    e.liberatedSlider = sliders.liberated;
    e.absordedValue = values.absorbed;
    e.absorderSlider = sliders.absorbed;
    e.degradedValue = values.degraded;
    e.degradedSlider = sliders.degraded;
    e.eliminatedValue = values.eliminated;
    e.eliminatedSlider = sliders.eliminated;
    const RunCurves curves = AddGraph(app, panel, e);
    e.preConclusion = Ref<SceneObject>(app.evaluation);
    view.SetElements(e);
    const ParticleViews particles = BuildParticleViews(app, popups.explanations);
    for (ShowOnlyParticleOfState* entry : legend) {
        entry->SetSimuController(&particles.controller);
        std::vector<Graphic*> others;
        for (ShowOnlyParticleOfState* other : legend) {
            if (other != entry) {
                for (TextLabel* text : other->Object().GetComponentsInChildren<TextLabel>(true)) {
                    others.push_back(text);
                }
            }
        }
        entry->SetTarget(others);
    }
    AddStateLegend(app, panel, legend, rowTop - 5);

    auto& controls = screen.AddComponent<SimulationControls>();
    controls.particles = Ref<SimuController>(particles.controller);
    const Ref<SimuController> controller(particles.controller);
    const Ref<OrganView> organs(*app.anatomy->GetComponent<OrganView>());
    controls.organicView = {
        Ref<SceneObject>(app.anatomy), Ref<SceneObject>(app.anatomyLabels),
        Ref<SceneObject>(AddDragSurface(app, screen)),
        Ref<SceneObject>(AddViewSwitch(app, screen, "BloodVessels", "simulation.bloodVessels", 20,
                                       [controller](bool show) {
                                           if (SimuController* c = controller.Get()) {
                                               c->BloodVesselsState(show);
                                           }
                                       })),
        Ref<SceneObject>(
            AddViewSwitch(app, screen, "Organs", "simulation.organs", 650, [organs](bool show) {
                if (OrganView* o = organs.Get()) {
                    o->ShowOrHideOrgan(show);
                }
            }))};
    controls.compartmentalView = {Ref<SceneObject>(app.diagram),
                                  Ref<SceneObject>(app.diagramLabels)};
    AddControls(app, screen, controls);
    // First under the screen: the camera looks through the frame before the labels follow it.
    SceneObject& frame =
        UiFactory::CreateElement(app.scene, "SceneFrame", screen, UiFactory::Fill());
    frame.AddComponent<SceneFrameLens>();
    frame.GetTransform().SetAsFirstSibling();
    // An explanation waits for a definition or the quit warning to close before it opens.
    for (PopupWithTimeCodeController* sequence : particles.timedPopups) {
        sequence->SetWaitWhileShown(
            {Ref<SceneObject>(app.definitionPopup), Ref<SceneObject>(app.quitPopup)});
        controls.timedPopups.emplace_back(*sequence);
    }
    Button& quit = AddButton(app, "QuitButton", header, Box(1290, 25, 180, 60),
                             app.texts.Text("simulation.quit"), 26);
    CallsOnClick(quit, controls, &SimulationControls::ShowQuitWarning);
    AddGuideTour(app, screen, header, controls);
    // The popups the run answers: an explanation closed lets it go on, a definition holds it
    // while it is read, the quit warning keeps it or leaves it.
    const Ref<SimulationControls> run(controls);
    popups.explanationClose.onClick.AddListener([run] {
        if (SimulationControls* c = InRun(run)) {
            c->PopupClosed();
        }
    });
    app.definitionPopup->AddComponent<PausesTheRunWhileOpen>().controls = run;
    CallsOnClick(popups.quitStay, controls, &SimulationControls::StayInRun);
    CallsOnClick(popups.quitLeave, controls, &SimulationControls::LeaveRun);

    // A replay starts the run afresh; going back to the board also rewinds the board.
    auto& runData = screen.AddComponent<ResetAnimationData>();
    runData._isOnAnimationScreen = true;
    app.reset->_refs.push_back(Ref<Resetable>(runData));
    for (const Amount& amount : Amounts) {
        auto& graph = curves.curves[amount.state]->Object().AddComponent<ResetGraph>();
        graph._isOnAnimationScreen = true;
        app.reset->_refs.push_back(Ref<Resetable>(graph));
    }
    return {curves, controls};
}
