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
// object ("Normal", "Selected", "Highlighted", "Pressed", and the disabled trigger); the
// selectable's own state transitions are not used. A click or submit turns it on (never off);
// in a group that turns the other members off. Losing the keyboard selection turns it off
// unless it is its group's current member. A toggle without a group keeps its state when
// deselected, and a click on it while on raises onSelect again.
class ToggleC : public platform::Cloneable<ToggleC, platform::Selectable> {
public:
    // Raised when the user turns the toggle on (click or submit).
    platform::CallbackList<> onSelect;
    // Found on this object or an ancestor when shown, if not set.
    platform::Ref<ToggleGroupC> toggleGroup;
    bool isOn = false;
    bool isDisabled = false;
    ToggleStateC lastState = ToggleStateC::Normal;

    void SetIsOn(bool value);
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
    void Press();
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
