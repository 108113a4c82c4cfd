/*
 * Runs a step-by-step tour over the simulation screen: a card with text moves from place to place
 * while lit frames surround the controls being described. AddGuideTour builds the card, creates
 * the frames inside their targets and hands both to a GuideTour component on the screen. Open
 * pauses a running simulation and shows step 0, Next and Previous go through Show, and Close hides
 * everything and resumes the run if the tour had paused it. Whether the tour is open is read from
 * the card's root object, not kept in a flag of its own.
 */
#include "app/GuideTour.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/KeyboardFocus.hpp"
#include "app/RunFigures.hpp"
#include "app/SimulationControls.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "simulation/SimuManager.hpp"

using namespace platform;

namespace {

constexpr float CardWidth = 720;
constexpr float CardHeight = 330;
// Space left between the target's edge and the outer edge of the frame.
constexpr float FrameGap = 6;
constexpr float FrameWidth = 5;

// A lit frame around target, hidden, as the target's own child so that it follows it.
SceneObject& AddFrame(AppBuild& app, SceneObject& target) {
    // The size is measured once, here. An 80 by 60 target gets a 92 by 72 frame starting at -6,
    // -6; a target without a LayoutRect counts as having no size.
    const LayoutRect* rect = target.GetComponent<LayoutRect>();
    const Vector2 size = rect != nullptr ? rect->SizeDelta() : Vector2{};
    SceneObject& frame = UiFactory::CreateElement(
        app.scene, "GuideFrame", target,
        Box(-FrameGap, -FrameGap, size.x + 2 * FrameGap, size.y + 2 * FrameGap));
    const float w = size.x + 2 * FrameGap;
    const float h = size.y + 2 * FrameGap;
    for (const RectLayout& side :
         {Box(0, 0, w, FrameWidth), Box(0, h - FrameWidth, w, FrameWidth), Box(0, 0, FrameWidth, h),
          Box(w - FrameWidth, 0, FrameWidth, h)}) {
        // The sides ignore the pointer, so a framed control can still be clicked along its edges.
        UiFactory::CreateImage(app.scene, "Side", frame, side, AppStyle::Accent).raycastTarget =
            false;
    }
    frame.SetActive(false);
    return frame;
}

} // namespace

// Looks at the root's own active flag, which stays set when a parent is hidden. That lets OnHide
// still find the tour open and close it properly.
bool GuideTour::IsOpen() const {
    const SceneObject* root = _e.root.Get();
    return root != nullptr && root->ActiveSelf();
}

void GuideTour::Open() {
    SceneObject* root = _e.root.Get();
    // Opening twice must do nothing: a second pass would find the session paused by the first and
    // forget to resume it.
    if (root == nullptr || _steps.empty() || IsOpen()) {
        return;
    }
    const SimuManager* session = SimuManager::Instance().Get();
    // Remembers whether the run was going, so that a run the user had already paused stays paused
    // after the tour.
    _resumeOnClose = session != nullptr && !session->isSimuPaused;
    if (SimulationControls* controls = _e.controls.Get(); controls != nullptr && _resumeOnClose) {
        controls->Pause();
    }
    root->SetActive(true);
    Show(0);
    if (Button* next = _e.next.Get()) {
        next->Select();
    }
}

void GuideTour::Close() {
    if (!IsOpen()) {
        return;
    }
    // The frames are children of their targets, not of the root, so hiding the root alone would
    // leave them lit on the screen.
    for (const Step& step : _steps) {
        for (const Ref<SceneObject>& frame : step.frames) {
            if (frame) {
                frame->SetActive(false);
            }
        }
    }
    // IsOpen has just shown that the root exists, so it needs no further test.
    _e.root->SetActive(false);
    if (SimulationControls* controls = _e.controls.Get(); controls != nullptr && _resumeOnClose) {
        controls->Play();
    }
    _resumeOnClose = false;
}

// Going on from the last step closes the tour. Adding 1 to the step, rather than taking 1 from the
// size, keeps the unsigned comparison right even for an empty list.
void GuideTour::Next() {
    if (_step + 1 >= _steps.size()) {
        Close();
        return;
    }
    Show(_step + 1);
}

void GuideTour::Previous() {
    if (_step > 0) {
        Show(_step - 1);
    }
}

// Requires step to be a valid index: Open refuses an empty list, and Next and Previous check the
// bounds before calling.
void GuideTour::Show(std::size_t step) {
    _step = step;
    // Goes through the frames of all steps, not just the previous one, so the result does not
    // depend on which step was shown before.
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        for (const Ref<SceneObject>& frame : _steps[i].frames) {
            if (frame) {
                frame->SetActive(i == step);
            }
        }
    }
    const Step& shown = _steps[step];
    if (TextLabel* text = _e.text.Get()) {
        text->SetText(shown.text);
    }
    if (TextLabel* counter = _e.counter.Get()) {
        // Steps count from 0 inside and from 1 for the reader: step 0 of five fills the format
        // with 1 and 5.
        counter->SetText(
            Fill(_e.counterFormat, {std::to_string(step + 1), std::to_string(_steps.size())}));
    }
    if (LayoutRect* card = _e.card.Get()) {
        card->SetAnchoredPosition(shown.cardAt);
    }
    if (Button* previous = _e.previous.Get()) {
        // There is nothing before the first step, so its button is disabled there.
        previous->SetInteractable(step > 0);
    }
    if (TextLabel* label = _e.nextLabel.Get()) {
        // Set on both branches, so that going back from the last step restores the usual wording.
        label->SetText(step + 1 == _steps.size() ? _e.lastText : _e.nextText);
    }
}

void GuideTour::OnFrame() {
    // A definition opened from the tour is closed first.
    if (IsOpen() && Input::GetKeyDown(Key::Escape) && ModalPopup::Top() == nullptr) {
        Close();
    }
}

// Leaving the screen ends the tour too, which clears the frames and resumes a run the tour had
// paused.
void GuideTour::OnHide() {
    Close();
}

// Call it after the screen's controls and amounts are built: targets are looked up by path and
// measured during this call.
void AddGuideTour(AppBuild& app, SceneObject& screen, SceneObject& header,
                  SimulationControls& controls) {
    Button& open = AddButton(app, "GuideButton", header, Box(1190, 25, 80, 60),
                             app.texts.Text("guide.open"), 32);
    SceneObject& root = UiFactory::CreateElement(app.scene, "Guide", screen, UiFactory::Fill());
    SceneObject& card =
        AddPanel(app, "Card", root, Box(0, 0, CardWidth, CardHeight), AppStyle::PanelLight);
    GuideTour::Elements e;
    e.root = Ref<SceneObject>(root);
    e.card = Ref<LayoutRect>(*card.GetComponent<LayoutRect>());
    e.counter = Ref<TextLabel>(
        AddHeading(app, "Counter", card, Box(30, 20, 660, 34), "", 22, AppStyle::Muted));
    e.text = Ref<TextLabel>(
        AddText(app, "Text", card, Box(30, 60, 660, 160), "", 26, AppStyle::DarkInk));
    Button& previous = AddButton(app, "PreviousButton", card, Box(30, 240, 200, 66),
                                 app.texts.Text("guide.previous"), 24);
    Button& next = AddButton(app, "NextButton", card, Box(250, 240, 200, 66),
                             app.texts.Text("guide.next"), 24);
    next.Object().GetComponent<Image>()->color = AppStyle::Accent;
    Button& close = AddButton(app, "CloseButton", card, Box(490, 240, 200, 66),
                              app.texts.Text("guide.close"), 24);
    e.previous = Ref<Button>(previous);
    e.next = Ref<Button>(next);
    // The label is kept apart from its button because Show rewrites it on the last step.
    e.nextLabel = Ref<TextLabel>(next.Object().GetComponentInChildren<TextLabel>(true));
    e.controls = Ref<SimulationControls>(controls);
    e.counterFormat = app.texts.Text("guide.counter");
    e.nextText = app.texts.Text("guide.next");
    e.lastText = app.texts.Text("guide.last");

    // What each step speaks of, by path under the screen, and where its card stands.
    struct StepPlan {
        const char* key;
        Vector2 cardAt;
        std::vector<const char*> targets;
    };
    // The order here is the order of the tour. Card positions are chosen per step, and a step may
    // frame several targets at once, as the four legends do.
    const std::vector<StepPlan> plans{
        {"guide.views", {1150, 560}, {"Controls/OrganicButton", "Controls/CompartmentalButton"}},
        {"guide.speed", {200, 560}, {"Controls"}},
        {"guide.gauges",
         {300, 560},
         {"Amounts/LiberatedLegend", "Amounts/AbsorbedLegend", "Amounts/DegradedLegend",
          "Amounts/EliminatedLegend"}},
        {"guide.graph", {300, 420}, {"Amounts/Graph"}},
        {"guide.glossary", {300, 300}, {"Amounts/LiberatedLegend/LiberatedName"}},
    };
    std::vector<GuideTour::Step> steps;
    for (const StepPlan& plan : plans) {
        GuideTour::Step step{app.texts.Text(plan.key), plan.cardAt, {}};
        for (const char* path : plan.targets) {
            // A path that leads nowhere is skipped: the step is still added and shows its text,
            // with fewer frames or none.
            if (Transform* target = screen.GetTransform().Find(path)) {
                step.frames.emplace_back(AddFrame(app, target->Object()));
            }
        }
        steps.push_back(std::move(step));
    }
    auto& tour = screen.AddComponent<GuideTour>();
    // The steps are moved into the component, so the local vector must not be used after this.
    tour.SetElements(e, std::move(steps));
    // The tour starts closed; the frames were already hidden as they were made.
    root.SetActive(false);
    CallsOnClick(open, tour, &GuideTour::Open);
    CallsOnClick(previous, tour, &GuideTour::Previous);
    CallsOnClick(next, tour, &GuideTour::Next);
    CallsOnClick(close, tour, &GuideTour::Close);
}
