/*
 * Turns pointer, submit and focus events into an on/off state and the animation that shows it.
 * Input that turns a toggle on goes through Press to SetIsOn, which tells the group; the group
 * answers by calling SetIsOn(false) on its other members. FadeTo plays each of the toggle's own
 * looks and records it in lastState, while the focus look comes from the base class and is tracked
 * by _focusShown.
 */
#include "widgets/ui/ToggleC.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Animator.hpp"

#include <algorithm>

void ToggleC::FadeTo(ToggleStateC state) {
    platform::Animator* animator = GetAnimator();
    if (animator == nullptr) {
        platform::Log::Error("[ToggleC] Animator is not set!");
        return;
    }
    switch (state) {
    case ToggleStateC::Normal:
        animator->Play("Normal");
        break;
    case ToggleStateC::Selected:
        // A toggle that is not on gets the hover animation here, though lastState still records
        // Selected.
        animator->Play(isOn ? "Selected" : "Highlighted");
        break;
    case ToggleStateC::Highlighted:
        animator->Play("Highlighted");
        break;
    case ToggleStateC::Down:
        animator->Play("Pressed");
        break;
    case ToggleStateC::Disabled:
        animator->SetTrigger(animationTriggers.disabledTrigger);
        break;
    }
    lastState = state;
}

void ToggleC::SetIsOn(bool value) {
    if (isDisabled) {
        return;
    }
    isOn = value;
    // Only turning on reaches the group. The group's SetIsOn(false) calls on the others skip this
    // branch, so the two do not call each other endlessly.
    if (value) {
        if (ToggleGroupC* group = toggleGroup.Get()) {
            group->SetSelected(this);
        }
    }
    FadeTo(value ? ToggleStateC::Selected : ToggleStateC::Normal);
    if (_focusShown) {
        // The new look must not hide that the toggle still has the focus.
        Selectable::DoStateTransition(platform::SelectionState::Selected, false);
    }
}

void ToggleC::SetDisabled(bool value) {
    isDisabled = value;
    if (value) {
        // SetIsOn ignores a disabled toggle, so the flag is cleared directly. Enabling it again
        // shows it off; the earlier state is not kept.
        isOn = false;
        FadeTo(ToggleStateC::Disabled);
    } else {
        FadeTo(ToggleStateC::Normal);
    }
}

void ToggleC::OnShow() {
    Selectable::OnShow();
    if (!toggleGroup) {
        toggleGroup = Object().GetComponentInParent<ToggleGroupC>();
    }
    if (ToggleGroupC* group = toggleGroup.Get()) {
        group->AddToggle(this);
    }
    // Only the look is replayed from the flags. A toggle that starts on does not pass through
    // SetIsOn, so this does not make it the group's current member.
    if (isDisabled) {
        FadeTo(ToggleStateC::Disabled);
    } else if (isOn) {
        FadeTo(ToggleStateC::Selected);
    } else {
        FadeTo(ToggleStateC::Normal);
    }
}

void ToggleC::DoStateTransition(platform::SelectionState state, bool instant) {
    if (state == platform::SelectionState::Selected && !isDisabled) {
        _focusShown = true;
        Selectable::DoStateTransition(state, instant);
    } else if (_focusShown) {
        // Any other state ends the focus look if it was showing; otherwise the state is dropped
        // here and the toggle's own look stands.
        _focusShown = false;
        ShowOwnLook();
    }
}

void ToggleC::ShowOwnLook() {
    if (isDisabled) {
        FadeTo(ToggleStateC::Disabled);
    } else if (isOn) {
        FadeTo(ToggleStateC::Selected);
    } else {
        // Hover counts only for an enabled toggle that is off, since the disabled and on looks
        // take precedence.
        FadeTo(IsPointerInside() ? ToggleStateC::Highlighted : ToggleStateC::Normal);
    }
}

void ToggleC::Press() {
    const ToggleGroupC* group = toggleGroup.Get();
    if (isDisabled || (isOn && group != nullptr && group->allowToggleOff)) {
        return;
    }
    animationTriggers.selectedTrigger = "Selected";
    // Listeners run before the state changes, so they still see the old isOn. If one disables the
    // toggle, the SetIsOn below does nothing.
    onSelect.Invoke();
    SetIsOn(true);
}

void ToggleC::OnPointerClick(platform::PointerEventData& eventData) {
    if (eventData.button != platform::PointerButton::Left) {
        return;
    }
    Press();
}

void ToggleC::OnSubmit(platform::BaseEventData&) {
    Press();
}

void ToggleC::OnPointerEnter(platform::PointerEventData& eventData) {
    Selectable::OnPointerEnter(eventData);
    // The last look played is tested, so hovering neither covers the selected look nor replays the
    // hover one.
    if (isDisabled || lastState == ToggleStateC::Selected ||
        lastState == ToggleStateC::Highlighted) {
        return;
    }
    FadeTo(ToggleStateC::Highlighted);
}

void ToggleC::OnPointerExit(platform::PointerEventData& eventData) {
    Selectable::OnPointerExit(eventData);
    if (isDisabled || isOn) {
        return;
    }
    FadeTo(ToggleStateC::Normal);
}

void ToggleC::OnSelect(platform::BaseEventData& eventData) {
    // Set before the base call, because the base fires this trigger when it shows the focus.
    if (!isOn) {
        animationTriggers.selectedTrigger = "Selected";
    }
    Selectable::OnSelect(eventData);
}

void ToggleC::OnDeselect(platform::BaseEventData& eventData) {
    Selectable::OnDeselect(eventData);
    const ToggleGroupC* group = toggleGroup.Get();
    if (isDisabled || group == nullptr || group->currToggle.Get() == this) {
        return;
    }
    SetIsOn(false);
}

void ToggleGroupC::SetSelected(ToggleC* temp) {
    // Members turned off below may change the list's neighbours' state, not the list itself.
    const std::vector<platform::Ref<ToggleC>> members = togglez;
    for (const auto& member : members) {
        ToggleC* toggle = member.Get();
        if (toggle == nullptr) {
            continue;
        }
        // With members A, B, C and temp B, A goes off, B becomes current, then C goes off. B's own
        // isOn is left to the caller.
        if (toggle == temp) {
            currToggle = toggle;
        } else {
            toggle->SetIsOn(false);
        }
    }
}

void ToggleGroupC::DeselectAll() {
    currToggle = nullptr;
    const std::vector<platform::Ref<ToggleC>> members = togglez;
    for (const auto& member : members) {
        if (ToggleC* toggle = member.Get()) {
            toggle->SetIsOn(false);
        }
    }
}

void ToggleGroupC::AddToggle(ToggleC* temp) {
    if (temp == nullptr) {
        return;
    }
    // Toggles register at every showing, so one already in the list must not be added again.
    const bool member =
        std::any_of(togglez.begin(), togglez.end(),
                    [temp](const platform::Ref<ToggleC>& t) { return t.Get() == temp; });
    if (!member) {
        togglez.emplace_back(temp);
    }
}
