#pragma once

#include "platform/core/Ref.hpp"
#include "platform/ui/CallbackList.hpp"
#include "platform/ui/Selectable.hpp"

#include <vector>

class ToggleGroupC;

// The looks a ToggleC shows.
enum class ToggleStateC : int {
    Normal = 1,
    Selected = 2,
    Highlighted = 3,
    Down = 4,
    Disabled = 5,
};

// The screens' own toggle. Its look is the state it plays on the animation controller of its
// object ("Normal", "Selected", "Highlighted", "Pressed", and the disabled trigger). The
// selectable's own handling shows the keyboard focus over that look: while the toggle holds the
// selection the base fires its selected trigger (the controller's transitions decide what that
// shows from the toggle's state), and when the selection leaves, the toggle's own look comes
// back; the base's hover and press triggers are not fired, the toggle shows those itself. A
// click or submit turns it on (never off);
// in a group that turns the other members off. Losing the keyboard selection turns it off
// unless it is its group's current member. A toggle without a group keeps its state when
// deselected, and a click on it while on raises onSelect again.
class ToggleC : public platform::Cloneable<ToggleC, platform::Selectable> {
public:
    ToggleC() { transition = platform::SelectableTransition::Animation; }

    // Raised when the user turns the toggle on (click or submit).
    platform::CallbackList<> onSelect;
    // Found on this object or an ancestor when shown, if not set.
    platform::Ref<ToggleGroupC> toggleGroup;
    bool isOn = false;
    bool isDisabled = false;
    ToggleStateC lastState = ToggleStateC::Normal;

    void SetIsOn(bool value);
    // Turns the toggle on as a click or submit does: onSelect is raised first, so what the scene
    // binds to it (a speed, say) follows the lit toggle. Nothing when disabled, or when on in a
    // group that allows toggling off.
    void Press();
    void SetDisabled(bool value);
    // Shows a look; without an animation controller it logs an error and changes nothing.
    void FadeTo(ToggleStateC state);

    void OnPointerClick(platform::PointerEventData& eventData) override;
    void OnSubmit(platform::BaseEventData& eventData) override;
    void OnPointerEnter(platform::PointerEventData& eventData) override;
    void OnPointerExit(platform::PointerEventData& eventData) override;
    void OnSelect(platform::BaseEventData& eventData) override;
    void OnDeselect(platform::BaseEventData& eventData) override;

protected:
    void OnShow() override;
    void DoStateTransition(platform::SelectionState state, bool instant) override;

private:
    // The look of the toggle's state, hover included, without the focus.
    void ShowOwnLook();

    // The base's focus look is over the toggle's own.
    bool _focusShown = false;
};

// Keeps at most one of its ToggleC members on.
class ToggleGroupC : public platform::Cloneable<ToggleGroupC> {
public:
    // The member last made current, or none.
    platform::Ref<ToggleC> currToggle;
    // The members in order; toggles add themselves when shown.
    std::vector<platform::Ref<ToggleC>> togglez;
    // A click on the member that is on does nothing at all.
    bool allowToggleOff = false;

    // temp becomes current and every other member goes off; a toggle that is not a member
    // turns them all off and leaves the current member as it was.
    void SetSelected(ToggleC* temp);
    // No current member; every member off (disabled ones ignore it).
    void DeselectAll();
    void AddToggle(ToggleC* temp);
};
