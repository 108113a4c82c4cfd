#include "platform/ui/Button.hpp"

#include "platform/core/Routine.hpp"

namespace platform {

void Button::Press() {
    if (!IsShown() || !IsInteractable()) {
        return;
    }
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) {
        return;
    }
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    if (!IsShown() || !IsInteractable()) {
        return;
    }
    // Shows the pressed look for one fade, then the state it is really in.
    DoStateTransition(SelectionState::Pressed, false);
    StartRoutine(FinishSubmit());
}

Routine Button::FinishSubmit() {
    co_await WaitForRealSeconds{colors.fadeDuration};
    EvaluateAndTransitionToSelectionState();
}

} // namespace platform
