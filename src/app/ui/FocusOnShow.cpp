/*
 * Moves the focus to a control when its root is shown, and keeps trying while that is not
 * possible. OnShow makes the first attempt, a failed one sets _pending, and the two frame
 * callbacks repeat it until TryFocus succeeds or the root is hidden.
 */
#include "app/ui/FocusOnShow.hpp"

#include "app/ui/ModalPopup.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Selectable.hpp"
#include "widgets/ui/Popup_In_Out.hpp"

using namespace platform;

bool FocusOnShow::CanFocus(const Selectable& control) {
    return control.Enabled() && control.Object().ActiveInHierarchy() && control.IsInteractable() &&
           control.navigation.mode != Navigation::Mode::None;
}

bool FocusOnShow::CanFocus(const SceneObject& object) {
    const Selectable* control = object.GetComponent<Selectable>();
    return control != nullptr && CanFocus(*control);
}

void FocusOnShow::Refocus() {
    _pending = !TryFocus();
}

void FocusOnShow::OnShow() {
    Refocus();
}

// Without this, an attempt left over from before could still be waiting after the root is hidden.
void FocusOnShow::OnHide() {
    _pending = false;
}

void FocusOnShow::OnFrame() {
    if (_pending) {
        Refocus();
    }
}

void FocusOnShow::OnLateFrame() {
    if (_pending) {
        Refocus();
    }
}

// Worked out again at each attempt, so a control that becomes usable between two frames is found.
Selectable* FocusOnShow::Target() const {
    if (Selectable* chosen = first.Get(); chosen != nullptr && CanFocus(*chosen)) {
        return chosen;
    }
    for (Selectable* control : Object().GetComponentsInChildren<Selectable>()) {
        if (CanFocus(*control)) {
            return control;
        }
    }
    return nullptr;
}

bool FocusOnShow::TryFocus() {
    // A popup growing in has its way out locked: its focus comes once it stands.
    if (const auto* pop = GetComponent<Popup_In_Out>(); pop != nullptr && pop->IsInTransition()) {
        return false;
    }
    EventSystem* system = EventSystem::Current();
    Selectable* target = Target();
    if (system == nullptr || target == nullptr) {
        return false;
    }
    // Counts as done although nothing is focused yet: the popup now holds the control, and trying
    // again would gain nothing.
    if (ModalPopup* top = ModalPopup::Top(); top != nullptr && !top->Contains(Object())) {
        top->SetReturnFocus(&target->Object());
        return true;
    }
    system->SetSelectedGameObject(&target->Object());
    return true;
}

void FocusWhenShown(SceneObject& root, Selectable& control) {
    root.AddComponent<FocusOnShow>().first = Ref<Selectable>(control);
}
