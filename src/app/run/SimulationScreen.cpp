// The simulation screen's builder: the header, amounts, graph and controls filled by SimuView
// (simulation), the legend's ShowOnlyParticleOfState (particles), ResetAnimationData and ResetGraph
// (screens/resethandlers) for a replay; the controls (SimulationControls), the graph's placement
// and the guided tour are this room's own.
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/run/BloodGraph.hpp"
#include "app/run/DragTurnsModel.hpp"
#include "app/run/GraphFrame.hpp"
#include "app/run/GraphPlacement.hpp"
#include "app/run/GuideTour.hpp"
#include "app/run/HoldsTheRunWhileShown.hpp"
#include "app/run/SimulationControls.hpp"
#include "app/run/StateLegend.hpp"
#include "app/tools/CurveCursor.hpp"
#include "app/ui/FullScreenButton.hpp"
#include "app/ui/Icons.hpp"
#include "app/ui/KeyboardFocus.hpp"
#include "app/ui/OneSize.hpp"
#include "app/ui/Reflow.hpp"
#include "app/ui/ScreenLayout.hpp"
#include "app/views/CompartmentDiagram.hpp"
#include "app/views/SceneFrame.hpp"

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
#include "simulation/SimuManager.hpp"
#include "simulation/SimuView.hpp"
#include "widgets/controller/ModelRotator.hpp"
#include "widgets/controller/ScrollWheelOrganZoom.hpp"
#include "widgets/ui/PlayPauseAnimation.hpp"
#include "widgets/ui/SlidingCheckbox.hpp"
#include "widgets/ui/ToggleC.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace platform;
using namespace ScreenLayout;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::GalenicForms;

namespace {

// The run's controls while the run's screen is shown.
SimulationControls* InRun(const Ref<SimulationControls>& controls) {
    SimulationControls* c = controls.Get();
    return c != nullptr && c->Object().ActiveInHierarchy() ? c : nullptr;
}

constexpr float GraphWidth = 600;
constexpr float GraphHeight = 200;
// In a window taller than wide (800x1280), the graph at 160 pixels or more, readable from the
// back of a classroom; the view keeps two fifths of the height.
constexpr float UprightGraphHeight = 218;
// Around the plotting area: the percent scale on its left, the hours and their unit under it.
constexpr float ScaleWidth = 95;
constexpr float UnderGraph = 76;
// The panels' margins from the window's edges and from each other, in canvas units.
constexpr float Margin = 20;
constexpr float HeaderHeight = 110;
// In a window taller than wide: the header's first line, and its second with the guide and quit
// buttons.
constexpr float UprightHeaderHeight = 92;
constexpr float HeaderSecondLine = 72;
constexpr float ControlsHeight = 100;
constexpr float PanelWidth = 800;
// Inside the amounts panel: its margins, each amount's row, the legend over the graph.
constexpr Insets PanelInsets{15, 10, 15, 10};
constexpr float RowHeight = 80;
// In a window taller than wide, each amount on one line: its name, its gauge, its value.
constexpr float UprightRowHeight = 44;
constexpr float UprightValueWidth = 470;
constexpr float RowGap = 2;
// From this width on (an upright window's panel) the class case holds on four lines, else five.
constexpr float WidePanel = 1000;
constexpr Vector2 SwitchSize{420, 80};
// Where the view's switches stand, along its top: at 16:9 over the top of the frame's view area,
// where the anatomy leaves room.
constexpr float SwitchBand = Margin + SwitchSize.y;
// Every control is at least 70 units tall: 44 pixels on the smallest canvases.
constexpr float ButtonHeight = 70;
// The header's full-screen button: "Plein écran" at the largest text size.
constexpr float FullScreenWidth = 260;

// One amount's row and its parts, which the panel's layout places.
struct RowParts {
    Ref<SceneObject> row, name, gauge, value;
};

// One amount's row, an entry of the state legend too: its name (a glossary link), a gauge the
// learner reads but does not move, and its value. While the pointer rests on the row, only the
// particles of its state are shown.
ShowOnlyParticleOfState& AddRow(AppBuild& app, SceneObject& panel, const Amount& amount,
                                Ref<TextLabel>& value, Ref<Slider>& slider, RowParts& parts) {
    Image& legend = UiFactory::CreateImage(app.scene, std::string(amount.name) + "Legend", panel,
                                           Unplaced(), Color(1, 1, 1, 0.03f));
    SceneObject& row = legend.Object();
    Image& glow =
        UiFactory::CreateImage(app.scene, "Glow", row, UiFactory::Fill(),
                               Color(amount.color.r, amount.color.g, amount.color.b, 0.2f));
    glow.raycastTarget = false;
    glow.SetEnabled(false);
    TextLabel& name = AddHeading(app, std::string(amount.name) + "Name", row, Unplaced(),
                                 app.texts.Text(amount.textKey), 28, amount.color);
    LinkToGlossary(app, name);
    Slider& gauge = UiFactory::CreateSlider(app.scene, std::string(amount.name) + "Slider", row,
                                            Unplaced(), 0, 1, 0);
    gauge.SetInteractable(false);
    if (LayoutRect* fill = gauge.fillRect.Get()) {
        fill->Object().GetComponent<Image>()->color = amount.color;
    }
    if (LayoutRect* handle = gauge.handleRect.Get()) {
        handle->Object().SetActive(false);
    }
    slider = Ref<Slider>(gauge);
    value = Ref<TextLabel>(
        AddText(app, std::string(amount.name) + "Value", row, Unplaced(), "0", 22, AppStyle::Ink));
    parts = {Ref<SceneObject>(row), Ref<SceneObject>(name.Object()),
             Ref<SceneObject>(gauge.Object()), Ref<SceneObject>(value->Object())};
    auto& entry = row.AddComponent<ShowOnlyParticleOfState>();
    entry.SetParticleStateToShow(amount.state);
    entry.SetGlowOutline(&glow);
    return entry;
}

RunCurves AddGraph(AppBuild& app, SceneObject& panel, SimuView::Elements& e) {
    // Placed with the panel (PlaceGraphFrame), squeezed onto a shorter graph but always of this
    // size in its own units, the units the curves are drawn in.
    SceneObject& area = AddGraphFrame(app, panel, ScaleWidth, 0, GraphWidth, GraphHeight);
    area.AddComponent<GraphPlacement>();
    e.graphArea = Ref<LayoutRect>(*area.GetComponent<LayoutRect>());
    const RunCurves run{AddAmountCurves(app, area), {GraphWidth, GraphHeight}};
    e.liberatedLine = Ref<PolylineShape>(run.curves.liberated);
    e.absorbedLine = Ref<PolylineShape>(run.curves.absorbed);
    e.degradedLine = Ref<PolylineShape>(run.curves.degraded);
    e.eliminatedLine = Ref<PolylineShape>(run.curves.eliminated);
    AddBloodGraph(app, panel, area, run.units, false);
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

// The control bar's parts, which the screen's layout places.
struct ControlBar {
    Ref<SceneObject> bar, label, pause, play, organic, compartmental;
    std::vector<Ref<SceneObject>> speeds;

    // The widths of one line of every control, and their gaps.
    static constexpr float OneLine = 90 + 3 * 76 + 144 + 200 + 290 + 8 * 6 + 30;
    // One line where the bar is wide enough, else the views on a second line.
    static float Height(float width) {
        return width >= OneLine ? ControlsHeight : 2 * ControlsHeight - 12;
    }

    void LayOut(const UiRect& area) const {
        UiRect inside = Inset(area, {15, 12, 15, 12});
        std::vector<UiRect> cells;
        if (area.width >= OneLine) {
            cells = Row(inside,
                        {Fixed(90), Fixed(76), Fixed(76), Fixed(76), Share(), Fixed(144), Share(),
                         Fixed(200), Fixed(290)},
                        6);
        } else {
            cells = Row(CutTop(inside, 76, 12),
                        {Fixed(90), Fixed(76), Fixed(76), Fixed(76), Share(), Fixed(144)}, 6);
            const std::vector<UiRect> views = Row(inside, {Share(), Fixed(200), Fixed(290)}, 6);
            cells.insert(cells.end(), views.begin(), views.end());
        }
        Place(label, Anchor(cells[0], {0, 0.5f}, {cells[0].width, 40}));
        for (std::size_t i = 0; i < speeds.size() && i < 3; ++i) {
            Place(speeds[i], cells[1 + i]);
        }
        Place(pause, cells[5]);
        Place(play, cells[5]);
        Place(organic, cells[7]);
        Place(compartmental, cells[8]);
    }
};

// The speed toggles, the play/pause control and the view switch, along the bottom of the view.
// Every control is 76 units tall: 48 pixels on the smallest canvases.
ControlBar AddControls(AppBuild& app, SceneObject& screen, SimulationControls& controls) {
    ControlBar parts;
    SceneObject& bar = AddPanel(app, "Controls", screen, Unplaced(), AppStyle::Panel);
    parts.bar = Ref<SceneObject>(bar);
    parts.label = Ref<SceneObject>(AddText(app, "SpeedLabel", bar, Unplaced(),
                                           app.texts.Text("simulation.speed"), 24, AppStyle::Muted)
                                       .Object());
    const Ref<SimulationControls> ref(controls);
    SceneObject& speeds = UiFactory::CreateElement(app.scene, "Speeds", bar, UiFactory::Fill());
    controls.speedGroup = Ref<ToggleGroupC>(speeds.AddComponent<ToggleGroupC>());
    struct Speed {
        const char* name;
        const char* label;
        float factor;
    };
    for (const Speed& speed :
         {Speed{"Speed1", "simulation.speed1", 1}, Speed{"Speed2", "simulation.speed2", 2},
          Speed{"Speed4", "simulation.speed4", 4}}) {
        ToggleC& toggle =
            AddToggle(app, speed.name, speeds, Unplaced(), app.texts.Text(speed.label), 28);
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
        parts.speeds.emplace_back(toggle.Object());
    }
    // Pause while the run goes, play (at the normal speed) while it is paused, in one place.
    ToggleC& pause =
        AddToggle(app, "PauseButton", bar, Unplaced(), app.texts.Text("simulation.pause"), 24);
    ToggleC& play =
        AddToggle(app, "PlayButton", bar, Unplaced(), app.texts.Text("simulation.play"), 24);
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
    parts.pause = Ref<SceneObject>(pause.Object());
    parts.play = Ref<SceneObject>(play.Object());
    FocusWhenShown(screen, pause);
    struct View {
        const char* name;
        const char* textKey;
        void (SimulationControls::*act)();
        // Where the view switch keeps its button to mark the view shown.
        Ref<Image>* shownMark;
        Ref<SceneObject>* part;
    };
    for (const View& view : {
             View{"OrganicButton", "simulation.organic", &SimulationControls::ShowOrganicView,
                  &controls.organicButton, &parts.organic},
             View{"CompartmentalButton", "simulation.compartmental",
                  &SimulationControls::ShowCompartmentalView, &controls.compartmentalButton,
                  &parts.compartmental},
         }) {
        Button& button =
            AddButton(app, view.name, bar, Unplaced(), app.texts.Text(view.textKey), 22);
        CallsOnClick(button, controls, view.act);
        *view.shownMark = Ref<Image>(*button.Object().GetComponent<Image>());
        *view.part = Ref<SceneObject>(button.Object());
    }
    // The speeds with the pause and play, and the two views: a set each.
    std::vector<TextLabel*> speedLabels;
    for (const Ref<SceneObject>& part : parts.speeds) {
        speedLabels.push_back(part->GetComponentInChildren<TextLabel>(true));
    }
    speedLabels.push_back(pause.Object().GetComponentInChildren<TextLabel>(true));
    speedLabels.push_back(play.Object().GetComponentInChildren<TextLabel>(true));
    DrawAtOneSize(speedLabels);
    DrawAtOneSize({parts.organic->GetComponentInChildren<TextLabel>(true),
                   parts.compartmental->GetComponentInChildren<TextLabel>(true)});
    return parts;
}

// Under everything else on the screen, so that the header, the panel and the controls keep
// their own drags.
SceneObject& AddDragSurface(AppBuild& app, SceneObject& screen) {
    Image& surface =
        UiFactory::CreateImage(app.scene, "ModelDragArea", screen, Unplaced(), Color(0, 0, 0, 0));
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
                           const char* labelKey, std::function<void(bool)> show) {
    SceneObject& panel = AddPanel(app, name, screen, Unplaced(), Color::FromBytes(32, 52, 86, 235));
    // At its one size: the words on the left, the track on the right.
    const UiRect inside = Inset(Inner({0, 0, SwitchSize.x, SwitchSize.y}), {20, 5, 15, 5});
    const Vector2 trackSize{140, ButtonHeight};
    Place(AddText(app, "Label", panel, Unplaced(), app.texts.Text(labelKey), 24, AppStyle::Ink)
              .Object(),
          Anchor(inside, {0, 0.5f}, {inside.width - trackSize.x - 10, 40}));
    Image& track =
        UiFactory::CreateImage(app.scene, "Switch", panel, Unplaced(), Color(0, 0, 0, 0));
    Place(track.Object(), Anchor(inside, {1, 0.5f}, trackSize));
    // The track lit while what it switches is shown, grey while it is hidden.
    Image& shown = UiFactory::CreateImage(app.scene, "ShownIcon", track.Object(), UiFactory::Fill(),
                                          AppStyle::Accent);
    Image& hidden = UiFactory::CreateImage(app.scene, "HiddenIcon", track.Object(),
                                           UiFactory::Fill(), AppStyle::Muted);
    Image& knob =
        UiFactory::CreateImage(app.scene, "Knob", track.Object(), Unplaced(), Color::White());
    // At the track's left end, from where it slides the track's length less its own.
    Place(knob.Object(),
          Anchor(Inner({0, 0, trackSize.x, trackSize.y}), {0, 0}, {trackSize.y, trackSize.y}));
    Image& focus = UiFactory::CreateImage(app.scene, "Focus", track.Object(),
                                          UiFactory::Fill(-4, -4, -4, -4), Color(1, 1, 1, 0.25f));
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

// The header's parts: the form's icon, the drug's name over its dose, the guide and quit buttons,
// the clock; in a window taller than wide the buttons take a second line.
struct HeaderParts {
    Ref<SceneObject> header, icon, name, quantity, timer, fullScreen, guide, quit;

    static float Height(bool portrait) {
        return portrait ? UprightHeaderHeight + HeaderSecondLine : HeaderHeight;
    }

    void LayOut(const UiRect& area, bool portrait) const {
        Place(header, area);
        UiRect inside = Inset(Inner(area), {30, 0, 30, 0});
        const UiRect firstLine = portrait ? CutTop(inside, UprightHeaderHeight) : inside;
        const float timerWidth = portrait ? 340.0f : 390.0f;
        const std::vector<UiRect> cells =
            portrait ? Row(firstLine, {Fixed(80), Share(), Fixed(timerWidth)}, 20)
                     : Row(firstLine,
                           {Fixed(80), Share(), Fixed(FullScreenWidth), Fixed(80), Fixed(180),
                            Fixed(timerWidth)},
                           20);
        Place(icon, Anchor(cells[0], {0, 0.5f}, {80, 80}));
        const std::vector<UiRect> names =
            Column(Anchor(cells[1], {0, 0.5f}, {cells[1].width, 92}), {Fixed(52), Fixed(40)});
        Place(name, names[0]);
        Place(quantity, names[1]);
        Place(timer, Anchor(cells.back(), {1, 0.5f}, {timerWidth, 72}));
        const std::vector<UiRect> buttons =
            portrait ? Row(inside, {Share(), Fixed(FullScreenWidth), Fixed(80), Fixed(180)}, 20)
                     : cells;
        Place(fullScreen,
              Anchor(buttons[2 - portrait], {0, 0.5f}, {FullScreenWidth, ButtonHeight}));
        Place(guide, Anchor(buttons[3 - portrait], {0, 0.5f}, {80, ButtonHeight}));
        Place(quit, Anchor(buttons[4 - portrait], {0, 0.5f}, {180, ButtonHeight}));
    }
};

// The amounts panel's parts: the four rows, the legend, the graph (placed with PlaceGraphFrame)
// and the class case recalled under it, which is the screen's own child.
struct PanelParts {
    Ref<SceneObject> panel, legend, caseRecall;
    std::vector<RowParts> rows;

    static bool Wide(float width) { return width >= WidePanel; }
    // The legend's line styles stand beside the graph's unit, at the legend's foot.
    static float LegendHeight(float width) {
        return StateLegendHeight(width - PanelInsets.left - PanelInsets.right);
    }
    // Everything stacked, for a panel of that width; in a window taller than wide, compact.
    static float Height(float width, bool withCase, bool portrait) {
        const float caseHeight = Wide(width) ? 124.0f : 160.0f;
        return PanelInsets.top + 4 * (RowHeightFor(portrait) + RowGap) + 2 + LegendHeight(width) +
               8 + GraphHeightFor(portrait) + UnderGraph + 8 + (withCase ? caseHeight : 0) +
               PanelInsets.bottom;
    }
    static float RowHeightFor(bool portrait) { return portrait ? UprightRowHeight : RowHeight; }
    static float GraphHeightFor(bool portrait) {
        return portrait ? UprightGraphHeight : GraphHeight;
    }

    // The panel at area (the screen's units): rows, legend and graph from its top, the case in
    // what is left.
    void LayOut(const UiRect& area, bool portrait) const {
        Place(panel, area);
        UiRect inside = Inset(Inner(area), PanelInsets);
        // A taller panel (4:3) gives its rows more room, up to a quarter more.
        const bool withCase = caseRecall && caseRecall->ActiveSelf();
        const float rowHeight = RowHeightFor(portrait);
        const float grow = std::clamp((area.height - Height(area.width, withCase, portrait)) / 4,
                                      0.0f, rowHeight / 4);
        for (const RowParts& row : rows) {
            const UiRect rowAt = CutTop(inside, rowHeight + grow, RowGap);
            Place(row.row, rowAt);
            UiRect lines = Inset(Inner(rowAt), {15, 2 + grow / 2, 25, 2 + grow / 2});
            if (portrait) {
                const std::vector<UiRect> line =
                    Row(lines, {Fixed(200), Share(), Fixed(UprightValueWidth)}, 20);
                Place(row.name, line[0]);
                Place(row.gauge, line[1]);
                // A line of the value's text, on the name's middle.
                Place(row.value, Anchor(line[2], {0, 0.5f}, {line[2].width, 32}));
                continue;
            }
            // The name beside its gauge, the value under the gauge.
            CutTop(lines, 2);
            const std::vector<UiRect> first = Row(CutTop(lines, 44), {Fixed(200), Share()}, 20);
            const std::vector<UiRect> second = Row(lines, {Fixed(200), Share()}, 20);
            Place(row.name, first[0]);
            Place(row.gauge, first[1]);
            Place(row.value, second[1]);
        }
        CutTop(inside, 2);
        Place(legend, CutTop(inside, LegendHeight(area.width), 8));
        // The graph in the middle of the panel's width, its scale on its left; its unit sits
        // beside the legend's line styles.
        const float blockWidth = ScaleWidth + GraphWidth + 10;
        const float left = inside.x + std::max(0.0f, (inside.width - blockWidth) / 2);
        const float graphHeight = GraphHeightFor(portrait);
        if (SceneObject* p = panel.Get()) {
            PlaceGraphFrame(*p, {left + ScaleWidth, inside.y}, graphHeight);
        }
        CutTop(inside, graphHeight + UnderGraph, 8);
        if (caseRecall && inside.height > 0) {
            Place(caseRecall, {area.x + inside.x, area.y + inside.y, inside.width, inside.height});
        }
    }
};

// The view's parts: the scene frame, the surface that turns the model, its two switches, and
// the guide's card, which stands over the view; the diagram's names, shown with its view.
struct ViewParts {
    Ref<SceneObject> frame, surface, vessels, organs, diagram;
    Ref<GuideTour> tour;

    void LayOut(const UiRect& view) const {
        if (GuideTour* t = tour.Get()) {
            t->PlaceCard(Anchor(view, {0.5f, 0.5f}, GuideTour::CardSize).Min());
        }
        // The diagram, without switches over it, fills the view as far as its own proportions
        // allow.
        if (diagram && diagram->ActiveSelf()) {
            if (SceneObject* f = frame.Get()) {
                PlaceSceneFrame(*f, Inset(view, {Margin, Margin, Margin, Margin}),
                                CompartmentDiagramArea());
            }
            return;
        }
        const UiRect strip = Inset(view, {Margin, Margin, 0, 0});
        // Side by side where the view is wide enough, else one over the other.
        const bool sideBySide = strip.width >= 2 * SwitchSize.x + Margin;
        Place(vessels, Anchor(strip, {0, 0}, SwitchSize));
        Place(organs, sideBySide
                          ? Anchor(strip, {1, 0}, SwitchSize)
                          : Anchor(Inset(strip, {0, SwitchSize.y + 10, 0, 0}), {0, 0}, SwitchSize));
        const float band = sideBySide ? SwitchBand : SwitchBand + SwitchSize.y + 10;
        // What the frame's view area holds under the switches' band lies under the switches
        // here too, however the view is shaped; the band keeps the top of the picture.
        const UiRect region = Inset(SceneFrame::ViewArea, {0, SwitchBand, 0, 0});
        UiRect pictured = Inset(view, {0, band, 0, 0});
        // A picture shorter than at 16:9 keeps its names clear of the switches.
        if (pictured.height * region.width < pictured.width * region.height) {
            CutTop(pictured, 10);
        }
        if (SceneObject* f = frame.Get()) {
            PlaceSceneFrame(*f, pictured, region);
        }
        Place(surface, Inset(view, {0, band, 0, 0}));
    }
};

// The screen: in a window wider than tall, the header over the view and its control bar on the
// left and the amounts panel on the right; taller than wide, header, view, control bar and
// panel stacked.
struct RunLayout {
    HeaderParts header;
    PanelParts panel;
    ControlBar controls;
    ViewParts view;

    void operator()(const UiRect& area) const {
        const bool portrait = IsPortrait(area.Size());
        UiRect rest = area;
        header.LayOut(CutTop(rest, HeaderParts::Height(portrait)), portrait);
        const bool withCase = panel.caseRecall && panel.caseRecall->ActiveSelf();
        const float panelWidth = portrait ? area.width - 2 * Margin : PanelWidth;
        const UiRect amounts =
            portrait
                ? Inset(CutBottom(rest, PanelParts::Height(panelWidth, withCase, true) + Margin),
                        {Margin, 0, Margin, Margin})
                : Inset(CutRight(rest, PanelWidth + Margin), {0, Margin, Margin, Margin});
        panel.LayOut(amounts, portrait);
        const UiRect bar =
            Inset(CutBottom(rest, ControlBar::Height(rest.width - 2 * Margin) + Margin),
                  {Margin, 0, Margin, Margin});
        Place(controls.bar, bar);
        controls.LayOut(Inner(bar));
        view.LayOut(rest);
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
    RunLayout layout;

    SceneObject& header = AddPanel(app, "Header", screen, Unplaced(), AppStyle::Panel);
    e.galenicFormIcon = Ref<Image>(
        UiFactory::CreateImage(app.scene, "FormIcon", header, Unplaced(), Color::White()));
    for (GalenicForm form : GalenicForms) {
        e.galenicFormIcons[static_cast<std::size_t>(form)] = Icons::FormIcon(form);
    }
    e.drugName =
        Ref<TextLabel>(AddHeading(app, "DrugName", header, Unplaced(), "", 38, AppStyle::Accent));
    e.drugQuantity = Ref<TextLabel>(AddText(app, "DrugQuantity", header, Unplaced(), "", 28));
    e.timerText =
        Ref<TextLabel>(AddHeading(app, "Timer", header, Unplaced(), "", 52, AppStyle::Ink, false));
    e.timerText->alignment = TextAlign::Right;
    layout.header = {Ref<SceneObject>(header),
                     Ref<SceneObject>(e.galenicFormIcon->Object()),
                     Ref<SceneObject>(e.drugName->Object()),
                     Ref<SceneObject>(e.drugQuantity->Object()),
                     Ref<SceneObject>(e.timerText->Object()),
                     {},
                     {},
                     {}};

    SceneObject& panel =
        AddPanel(app, "Amounts", screen, Unplaced(), Color::FromBytes(32, 52, 86, 235));
    PerAmount<Ref<TextLabel>> values;
    PerAmount<Ref<Slider>> sliders;
    std::vector<ShowOnlyParticleOfState*> legend;
    for (const Amount& amount : Amounts) {
        RowParts row;
        legend.push_back(
            &AddRow(app, panel, amount, values[amount.state], sliders[amount.state], row));
        layout.panel.rows.push_back(row);
    }
    // The four names alike, and the four values.
    std::vector<TextLabel*> names;
    std::vector<TextLabel*> rowValues;
    for (const RowParts& row : layout.panel.rows) {
        names.push_back(row.name->GetComponent<TextLabel>());
        rowValues.push_back(row.value->GetComponent<TextLabel>());
    }
    DrawAtOneSize(names);
    DrawAtOneSize(rowValues);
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
    const ParticleViews particles = BuildParticleViews(app, popups.explanations);
    std::vector<Ref<PopupWithTimeCodeController>> explanations;
    for (PopupWithTimeCodeController* sequence : particles.timedPopups) {
        explanations.emplace_back(*sequence);
    }
    e.endWaits = [explanations] {
        return std::any_of(explanations.begin(), explanations.end(), [](const auto& sequence) {
            return sequence && sequence->HoldsTheRun();
        });
    };
    view.SetElements(e);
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
    layout.panel.panel = Ref<SceneObject>(panel);
    layout.panel.legend = Ref<SceneObject>(AddStateLegend(app, panel, legend));
    layout.panel.caseRecall = Ref<SceneObject>(particles.caseRecall);

    auto& controls = screen.AddComponent<SimulationControls>();
    controls.particles = Ref<SimuController>(particles.controller);
    const Ref<SimuController> controller(particles.controller);
    const Ref<OrganView> organs(*app.anatomy->GetComponent<OrganView>());
    layout.view.surface = Ref<SceneObject>(AddDragSurface(app, screen));
    layout.view.vessels = Ref<SceneObject>(AddViewSwitch(
        app, screen, "BloodVessels", "simulation.bloodVessels", [controller](bool show) {
            if (SimuController* c = controller.Get()) {
                c->BloodVesselsState(show);
            }
        }));
    layout.view.organs = Ref<SceneObject>(
        AddViewSwitch(app, screen, "Organs", "simulation.organs", [organs](bool show) {
            if (OrganView* o = organs.Get()) {
                o->ShowOrHideOrgan(show);
            }
        }));
    controls.organicView = {Ref<SceneObject>(app.anatomy), Ref<SceneObject>(app.anatomyLabels),
                            layout.view.surface, layout.view.vessels, layout.view.organs};
    controls.compartmentalView = {Ref<SceneObject>(app.diagram),
                                  Ref<SceneObject>(app.diagramLabels)};
    layout.controls = AddControls(app, screen, controls);
    // First under the screen: the camera looks through the frame before the labels follow it.
    SceneObject& frame = UiFactory::CreateElement(app.scene, "SceneFrame", screen, Unplaced());
    frame.AddComponent<SceneFrameLens>();
    frame.GetTransform().SetAsFirstSibling();
    layout.view.frame = Ref<SceneObject>(frame);
    // An explanation waits for a definition or the quit warning to close before it opens.
    for (PopupWithTimeCodeController* sequence : particles.timedPopups) {
        sequence->SetWaitWhileShown(
            {Ref<SceneObject>(app.definitionPopup), Ref<SceneObject>(app.quitPopup)});
        controls.timedPopups.emplace_back(*sequence);
    }
    Button& quit =
        AddButton(app, "QuitButton", header, Unplaced(), app.texts.Text("simulation.quit"), 26);
    CallsOnClick(quit, controls, &SimulationControls::ShowQuitWarning);
    layout.header.quit = Ref<SceneObject>(quit.Object());
    layout.header.fullScreen =
        Ref<SceneObject>(AddFullScreenButton(app, header, Unplaced(), 26).Object());
    GuideTargets targets;
    targets.views = {layout.controls.organic, layout.controls.compartmental};
    targets.speeds = {layout.controls.bar};
    for (const RowParts& row : layout.panel.rows) {
        targets.gauges.push_back(row.row);
    }
    targets.graph = {Ref<SceneObject>(e.graphArea->Object())};
    targets.glossary = {layout.panel.rows.front().name};
    const GuideTourParts tour = AddGuideTour(app, screen, header, targets);
    layout.view.tour = Ref<GuideTour>(tour.tour);
    layout.header.guide = Ref<SceneObject>(tour.button);
    // The popups the run answers: an explanation closed lets it go on, a definition holds it
    // while it is read, the quit warning keeps it or leaves it.
    const Ref<SimulationControls> run(controls);
    popups.explanationClose.onClick.AddListener([run] {
        if (SimulationControls* c = InRun(run)) {
            c->PopupClosed();
        }
    });
    HoldTheRunWhileShown(*app.definitionPopup, screen, SimuManager::PauseReason::Definition);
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
    layout.view.diagram = Ref<SceneObject>(app.diagramLabels);
    // Each view is fitted to the view's cell as it is shown.
    controls.viewShown = [reflow = Ref<Reflow>(AddReflow(screen, layout))] {
        if (Reflow* r = reflow.Get()) {
            r->LayOutNow();
        }
    };
    return {curves, controls};
}
