/*
 * Builds the tour's card and the frames around the parts it explains, then runs it as a list of
 * steps. AddGuideTour makes the objects, hands them to a GuideTour on the screen and wires the
 * buttons to it. Opening holds the session and shows step 0; moving either way goes through Show,
 * which alone sets the current step and matches frames, text and buttons to it. Every way out, be
 * it the close button, Escape, going past the last step or hiding the screen, ends in Close, which
 * releases the hold.
 */
#include "app/run/GuideTour.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/tools/RunFigures.hpp"
#include "app/ui/KeyboardFocus.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "platform/core/Log.hpp"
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

// The strips lie inside a rectangle 6 units larger than the target on each side and are 5 thick,
// which leaves 1 unit clear around the target.
constexpr float FrameGap = 6;
constexpr float FrameWidth = 5;

// Of its parent, the strip along an edge: anchored to the edge's two corners.
RectLayout Edge(Vector2 anchorMin, Vector2 anchorMax, Vector2 size) {
    RectLayout strip;
    strip.anchorMin = anchorMin;
    strip.anchorMax = anchorMax;
    // With the pivot on the anchored edge the strip grows inwards from it, at the top and right as
    // well as at the bottom and left.
    strip.pivot = anchorMin;
    strip.sizeDelta = size;
    return strip;
}

// A lit frame around target, hidden, as the target's own child so that it follows it wherever
// and however large the screen's layout puts it.
SceneObject& AddFrame(AppBuild& app, SceneObject& target) {
    SceneObject& frame =
        UiFactory::CreateElement(app.scene, "GuideFrame", target,
                                 UiFactory::Fill(-FrameGap, -FrameGap, -FrameGap, -FrameGap));
    for (const RectLayout& side :
         {Edge({0, 0}, {1, 0}, {0, FrameWidth}), Edge({0, 1}, {1, 1}, {0, FrameWidth}),
          Edge({0, 0}, {0, 1}, {FrameWidth, 0}), Edge({1, 0}, {1, 1}, {FrameWidth, 0})}) {
        UiFactory::CreateImage(app.scene, "Side", frame, side, AppStyle::Accent).raycastTarget =
            false;
    }
    frame.SetActive(false);
    return frame;
}

} // namespace

bool GuideTour::IsOpen() const {
    // Reads the root's own flag, which stays set when the screen around it is hidden, so Close
    // called from OnHide still finds the tour open.
    const SceneObject* root = _e.root.Get();
    return root != nullptr && root->ActiveSelf();
}

void GuideTour::Open() {
    SceneObject* root = _e.root.Get();
    // Show(0) needs at least one step, and opening twice would take the hold again and lose the
    // reader's place.
    if (root == nullptr || _steps.empty() || IsOpen()) {
        return;
    }
    if (SimuManager* session = SimuManager::Instance().Get()) {
        session->Hold(SimuManager::PauseReason::Tour);
    }
    root->SetActive(true);
    Show(0);
    if (Button* next = _e.next.Get()) {
        next->Select();
    }
}

void GuideTour::Close() {
    // OnHide calls this even if the tour was never opened; returning here keeps each Release
    // paired with the Hold made in Open.
    if (!IsOpen()) {
        return;
    }
    // The frames are children of the parts they surround, not of the root, so hiding the root
    // would leave the current one lit.
    for (const Step& step : _steps) {
        for (const Ref<SceneObject>& frame : step.frames) {
            if (frame) {
                frame->SetActive(false);
            }
        }
    }
    _e.root->SetActive(false);
    if (SimuManager* session = SimuManager::Instance().Get()) {
        session->Release(SimuManager::PauseReason::Tour);
    }
}

void GuideTour::Next() {
    // On the last of 5 steps, 4 + 1 >= 5 closes the tour. Adding to _step rather than subtracting
    // from the size avoids unsigned wrap-around when there are no steps.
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

// Needs step to be below the number of steps. It goes over all frames, so it works from any
// earlier step; a part that two steps speak of has a frame for each, and turning one off leaves
// the other alone.
void GuideTour::Show(std::size_t step) {
    _step = step;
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
        // Steps are counted from 0 but shown from 1: the first of five fills the format with 1 and
        // 5.
        counter->SetText(
            Fill(_e.counterFormat, {std::to_string(step + 1), std::to_string(_steps.size())}));
    }
    if (Button* previous = _e.previous.Get()) {
        previous->SetInteractable(step > 0);
    }
    if (TextLabel* label = _e.nextLabel.Get()) {
        label->SetText(step + 1 == _steps.size() ? _e.lastText : _e.nextText);
    }
}

void GuideTour::PlaceCard(Vector2 topLeft) {
    if (LayoutRect* card = _e.card.Get()) {
        // Only the corner varies: the card's contents are laid out once, for CardSize, in
        // AddGuideTour.
        ScreenLayout::Place(card->Object(), {topLeft.x, topLeft.y, CardSize.x, CardSize.y});
    }
}

void GuideTour::OnFrame() {
    // A definition opened from the tour is closed first.
    if (IsOpen() && Input::GetKeyDown(Key::Escape) && ModalPopup::Top() == nullptr) {
        Close();
    }
}

void GuideTour::OnHide() {
    // Leaving the screen in mid-tour must give up the hold, or the run would stay paused with no
    // card left to close.
    Close();
}

GuideTourParts AddGuideTour(AppBuild& app, SceneObject& screen, SceneObject& header,
                            const GuideTargets& targets) {
    using namespace ScreenLayout;
    Button& open =
        AddButton(app, "GuideButton", header, Unplaced(), app.texts.Text("guide.open"), 32);
    SceneObject& root = UiFactory::CreateElement(app.scene, "Guide", screen, UiFactory::Fill());
    SceneObject& card = AddPanel(app, "Card", root, Unplaced(), AppStyle::PanelLight);
    // The card's own layout, at its one size: the step's number, its text, the three buttons.
    UiRect inside = Inset({0, 0, GuideTour::CardSize.x, GuideTour::CardSize.y}, {30, 20, 30, 24});
    // Each cut takes its strip and gap off inside, so the text must be placed after both: 286
    // units of height less 40 for the counter and 84 for the buttons leave 162.
    const UiRect counterAt = CutTop(inside, 34, 6);
    const std::vector<UiRect> buttons = EqualRow(CutBottom(inside, 70, 14), 3, 20);
    GuideTour::Elements e;
    e.root = Ref<SceneObject>(root);
    e.card = Ref<LayoutRect>(*card.GetComponent<LayoutRect>());
    e.counter =
        Ref<TextLabel>(AddHeading(app, "Counter", card, Unplaced(), "", 22, AppStyle::Muted));
    Place(e.counter->Object(), counterAt);
    e.text = Ref<TextLabel>(AddText(app, "Text", card, Unplaced(), "", 26, AppStyle::DarkInk));
    Place(e.text->Object(), inside);
    Button& previous =
        AddButton(app, "PreviousButton", card, Unplaced(), app.texts.Text("guide.previous"), 24);
    Button& next = AddButton(app, "NextButton", card, Unplaced(), app.texts.Text("guide.next"), 24);
    next.Object().GetComponent<Image>()->color = AppStyle::Accent;
    Button& close =
        AddButton(app, "CloseButton", card, Unplaced(), app.texts.Text("guide.close"), 24);
    Place(previous.Object(), buttons[0]);
    Place(next.Object(), buttons[1]);
    Place(close.Object(), buttons[2]);
    e.previous = Ref<Button>(previous);
    e.next = Ref<Button>(next);
    // Kept apart from the button because Show changes its words on the last step.
    e.nextLabel = Ref<TextLabel>(next.Object().GetComponentInChildren<TextLabel>(true));
    e.counterFormat = app.texts.Text("guide.counter");
    e.nextText = app.texts.Text("guide.next");
    e.lastText = app.texts.Text("guide.last");

    // What each step speaks of.
    struct StepPlan {
        const char* key;
        const std::vector<Ref<SceneObject>>* targets;
    };
    // The order here is the order of the tour. The plans only point into targets, which outlives
    // them as the caller's argument.
    const std::vector<StepPlan> plans{
        {"guide.views", &targets.views},       {"guide.speed", &targets.speeds},
        {"guide.gauges", &targets.gauges},     {"guide.graph", &targets.graph},
        {"guide.glossary", &targets.glossary},
    };
    std::vector<GuideTour::Step> steps;
    for (const StepPlan& plan : plans) {
        GuideTour::Step step{app.texts.Text(plan.key), {}};
        for (const Ref<SceneObject>& target : *plan.targets) {
            if (SceneObject* object = target.Get()) {
                step.frames.emplace_back(AddFrame(app, *object));
            }
        }
        // The size test catches a target that is gone, such as two frames for three targets; the
        // empty test catches a list with no targets, where both sizes are 0. The step is kept
        // either way, with its text.
        if (step.frames.empty() || step.frames.size() != plan.targets->size()) {
            Log::Error("GuideTour: the step '", plan.key, "' misses a part to frame");
        }
        steps.push_back(std::move(step));
    }
    // The component sits on the screen, not on the root it shows and hides, so closing the tour
    // does not deactivate the component itself.
    auto& tour = screen.AddComponent<GuideTour>();
    tour.SetElements(e, std::move(steps));
    root.SetActive(false);
    CallsOnClick(open, tour, &GuideTour::Open);
    CallsOnClick(previous, tour, &GuideTour::Previous);
    CallsOnClick(next, tour, &GuideTour::Next);
    CallsOnClick(close, tour, &GuideTour::Close);
    return {tour, open.Object()};
}
