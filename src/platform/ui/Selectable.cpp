/*
 * Turns pointer, selection and interactability changes into one visible state, and finds the
 * control that a navigation move leads to. Event callbacks set a flag and then re-evaluate;
 * CurrentSelectionState ranks the flags and the virtual DoStateTransition shows the result as a
 * tint or a trigger. OnShow and OnHide reset the flags around hidden periods, and OnFrame polls
 * for changes made by opacity groups above. Moves go from OnMove through a finder for the side to
 * Navigate, which hands the selection to the event system.
 */
#include "platform/ui/Selectable.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/OpacityGroup.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) {
        return;
    }
    // Stored before the selection is dropped, so a callback that evaluates the state meanwhile
    // already gets Disabled.
    _interactable = value;
    if (!value && _hasSelection) {
        if (EventSystem* system = EventSystem::Current();
            system != nullptr && system->CurrentSelectedGameObject() == &Object()) {
            system->SetSelectedGameObject(nullptr);
        }
    }
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
    return _interactable && OpacityGroup::AllowsInteraction(Object());
}

void Selectable::Select() {
    if (EventSystem* system = EventSystem::Current()) {
        system->SetSelectedGameObject(&Object());
    }
}

// The order of the checks is the ranking. A left press on a selected control shows Pressed while
// held, even if the pointer leaves, then Selected after release, though the pointer may still be
// inside. Highlighted shows only when the control is neither pressed nor selected.
SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (_pointerDown) {
        return SelectionState::Pressed;
    }
    if (_hasSelection) {
        return SelectionState::Selected;
    }
    if (_pointerInside) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

Animator* Selectable::GetAnimator() const {
    return Object().GetComponent<Animator>();
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* graphic = targetGraphic.Get()) {
        return graphic;
    }
    return Object().GetComponent<Graphic>();
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    switch (transition) {
    case SelectableTransition::None:
        break;
    case SelectableTransition::ColorTint: {
        Graphic* graphic = TargetGraphic();
        if (graphic == nullptr) {
            break;
        }
        Color tint = colors.normalColor;
        switch (state) {
        case SelectionState::Normal:
            tint = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
        }
        // A fade time of 0 applies the tint at once, which OnShow and OnHide rely on to avoid a
        // visible fade from an old state.
        graphic->CrossFadeColor(tint * colors.colorMultiplier,
                                instant ? 0.0f : colors.fadeDuration);
        break;
    }
    case SelectableTransition::Animation: {
        Animator* animator = GetAnimator();
        if (animator == nullptr) {
            break;
        }
        const AnimationTriggers& t = animationTriggers;
        // All five triggers are reset first, so one still pending from an earlier state cannot
        // compete with the new one. The instant flag has no effect on this kind of transition.
        for (const std::string* trigger :
             {&t.normalTrigger, &t.highlightedTrigger, &t.pressedTrigger, &t.selectedTrigger,
              &t.disabledTrigger}) {
            animator->ResetTrigger(*trigger);
        }
        const std::string* fire = &t.normalTrigger;
        switch (state) {
        case SelectionState::Normal:
            fire = &t.normalTrigger;
            break;
        case SelectionState::Highlighted:
            fire = &t.highlightedTrigger;
            break;
        case SelectionState::Pressed:
            fire = &t.pressedTrigger;
            break;
        case SelectionState::Selected:
            fire = &t.selectedTrigger;
            break;
        case SelectionState::Disabled:
            fire = &t.disabledTrigger;
            break;
        }
        // An empty name means that the state fires no trigger.
        if (!fire->empty()) {
            animator->SetTrigger(*fire);
        }
        break;
    }
    }
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    // Flags may change while the control is hidden without being shown; OnShow evaluates them
    // afresh.
    if (!IsShown()) {
        return;
    }
    DoStateTransition(CurrentSelectionState(), false);
}

void Selectable::OnShow() {
    // Primed here so that the first OnFrame does not see a false change and start a second
    // transition.
    _lastInteractable = IsInteractable();
    if (EventSystem* system = EventSystem::Current()) {
        // OnHide cleared the flag, so it is read back from the event system in case this object is
        // the selected one.
        _hasSelection = system->CurrentSelectedGameObject() == &Object();
    }
    DoStateTransition(CurrentSelectionState(), true);
}

// Clears the flags because the matching exit, release or deselect may not arrive while hidden.
// Normal is passed directly, since evaluating would give Disabled for a control that cannot be
// used, and would do nothing once it no longer counts as shown.
void Selectable::OnHide() {
    _pointerInside = false;
    _pointerDown = false;
    _hasSelection = false;
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::OnFrame() {
    // An opacity group above may have changed whether the control can be used.
    const bool interactableNow = IsInteractable();
    // Comparing with the last value limits transitions to real changes; without it the fade would
    // be restarted on every frame.
    if (interactableNow != _lastInteractable) {
        _lastInteractable = interactableNow;
        EvaluateAndTransitionToSelectionState();
    }
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) {
        return;
    }
    // A control with navigation mode None can be pressed but does not take the selection on a
    // click.
    if (IsInteractable() && navigation.mode != Navigation::Mode::None) {
        if (EventSystem* system = EventSystem::Current()) {
            system->SetSelectedGameObject(&Object(), &eventData);
        }
    }
    // Recorded even when the control cannot be used: Disabled outranks it, and if the control
    // becomes usable while the button is held, it shows Pressed.
    _pointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) {
        return;
    }
    _pointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnMove(AxisEventData& eventData) {
    switch (eventData.moveDir) {
    case MoveDirection::Right:
        Navigate(eventData, FindSelectableOnRight());
        break;
    case MoveDirection::Left:
        Navigate(eventData, FindSelectableOnLeft());
        break;
    case MoveDirection::Up:
        Navigate(eventData, FindSelectableOnUp());
        break;
    case MoveDirection::Down:
        Navigate(eventData, FindSelectableOnDown());
        break;
    case MoveDirection::None:
        break;
    }
}

// The shown check matters for explicit targets, as those found by FindSelectable are already
// filtered. The event is marked used only when a target was handed to the event system, so a move
// that leads nowhere stays unused.
void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
    if (target != nullptr && target->IsShown() && eventData.eventSystem != nullptr) {
        eventData.eventSystem->SetSelectedGameObject(&target->Object(), &eventData);
        eventData.used = true;
    }
}

// An explicit mode with no target set gives null and does not fall back to a search. With mode
// Horizontal, left and right search, while up and down pass Vertical as axisMode and get null.
Selectable* Selectable::FindSelectableAlong(Vector2 direction,
                                            const Ref<Selectable>& explicitTarget,
                                            Navigation::Mode axisMode) const {
    if (navigation.mode == Navigation::Mode::Explicit) {
        return explicitTarget.Get();
    }
    if (navigation.mode == axisMode || navigation.mode == Navigation::Mode::Automatic) {
        return FindSelectable(direction);
    }
    return nullptr;
}

Selectable* Selectable::FindSelectableOnLeft() const {
    return FindSelectableAlong({-1, 0}, navigation.selectOnLeft, Navigation::Mode::Horizontal);
}

Selectable* Selectable::FindSelectableOnRight() const {
    return FindSelectableAlong({1, 0}, navigation.selectOnRight, Navigation::Mode::Horizontal);
}

Selectable* Selectable::FindSelectableOnUp() const {
    return FindSelectableAlong({0, -1}, navigation.selectOnUp, Navigation::Mode::Vertical);
}

Selectable* Selectable::FindSelectableOnDown() const {
    return FindSelectableAlong({0, 1}, navigation.selectOnDown, Navigation::Mode::Vertical);
}

// Scores each usable control by its centre's distance and its angle from the direction, and
// returns the best, or null when nothing lies ahead or this object has no layout rectangle.
Selectable* Selectable::FindSelectable(Vector2 direction) const {
    const LayoutRect* ownRect = Object().GetComponent<LayoutRect>();
    if (ownRect == nullptr) {
        return nullptr;
    }
    const Vector2 dir = direction.Normalized();
    const UiRect own = ownRect->ScreenRectangle();
    // Start from the edge of this control's rectangle that faces the direction.
    Vector2 edge = dir;
    const float largest = std::max(std::abs(edge.x), std::abs(edge.y));
    // Scaling the larger component to 1 puts the start on the rectangle's border. For a 200x40
    // control centred at (100, 100), right gives (200, 100) and a down-right diagonal gives the
    // corner (200, 120).
    if (largest > 0) {
        edge = edge / largest;
    }
    const Vector2 start{own.Center().x + own.width * edge.x * 0.5f,
                        own.Center().y + own.height * edge.y * 0.5f};
    float bestScore = -std::numeric_limits<float>::infinity();
    Selectable* best = nullptr;
    for (Selectable* candidate : AllSelectables()) {
        if (candidate == this || !candidate->IsInteractable() ||
            candidate->navigation.mode == Navigation::Mode::None) {
            continue;
        }
        const LayoutRect* rect = candidate->Object().GetComponent<LayoutRect>();
        if (rect == nullptr) {
            continue;
        }
        const Vector2 toCandidate = rect->ScreenRectangle().Center() - start;
        const float along = Vector2::Dot(dir, toCandidate);
        // Drops controls beside or behind the start. It also keeps the division below from meeting
        // a zero distance, as a centre exactly at the start has along equal to 0.
        if (along <= 0) {
            continue;
        }
        // This equals the cosine of the angle divided by the distance, so near and well-aligned
        // controls win. Going right, a centre at offset (100, 0) scores 100 / 10000 = 0.01, one at
        // (50, 50) scores 50 / 5000 = 0.01, and one at (50, 0) scores 0.02. On a tie the earlier
        // control in the list stays.
        const float score = along / toCandidate.SqrMagnitude();
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

// Collects from the current scene on every call, so no list has to be kept up to date as controls
// come and go. Only hidden controls are removed here; FindSelectable itself skips those that are
// disabled or have navigation mode None.
std::vector<Selectable*> Selectable::AllSelectables() {
    Scene* scene = Scene::Current();
    if (scene == nullptr) {
        return {};
    }
    std::vector<Selectable*> all = scene->FindAll<Selectable>();
    std::erase_if(all, [](const Selectable* s) { return !s->IsShown(); });
    return all;
}

} // namespace platform
