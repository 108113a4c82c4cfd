#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/EventData.hpp"
#include "platform/ui/UiEventTarget.hpp"

#include <string>
#include <vector>

namespace platform {

class Graphic;
class Animator;
class Selectable;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// How a selectable shows its state.
enum class SelectableTransition { None, ColorTint, Animation };

// Tints of the target graphic per state (colour-tint transition).
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color selectedColor = Color::FromBytes(245, 245, 245);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// Triggers fired on the animation controller per state (animation transition).
struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

// Where the arrow keys lead from a control. Automatic picks the nearest control in the
// arrow's direction; Horizontal and Vertical do the same along one axis only; Explicit
// follows the four references.
struct Navigation {
    enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;
};

// A control with states (normal, highlighted, pressed, selected, disabled) that takes
// pointer and keyboard input and shows its state by tinting its target graphic or by
// firing animation triggers. Derived controls that override an event callback call the
// base's to keep the state right.
class Selectable : public Cloneable<Selectable>, public UiEventTarget {
public:
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    AnimationTriggers animationTriggers;
    Navigation navigation;
    // Tinted by the colour transition; the object's own graphic when none is set.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Interactable, and no opacity group above forbids it.
    bool IsInteractable() const;

    // Makes this the event system's selected control.
    void Select();
    bool IsPointerInside() const { return _pointerInside; }
    bool IsPointerDown() const { return _pointerDown; }
    bool HasSelection() const { return _hasSelection; }
    SelectionState CurrentSelectionState() const;

    // The animation controller on this object, if any.
    Animator* GetAnimator() const;

    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    // The control the arrow keys lead to from here in a direction (screen axes, y down).
    Selectable* FindSelectable(Vector2 direction) const;

    // Shown controls that can be navigated to, in tree order.
    static std::vector<Selectable*> AllSelectables();

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;

protected:
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;

    // Shows a state: tint or trigger.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Re-evaluates the state from the pointer and selection flags.
    void EvaluateAndTransitionToSelectionState();
    Graphic* TargetGraphic() const;

private:
    void Navigate(AxisEventData& eventData, Selectable* target);
    // The explicit target, or the nearest control in direction when the mode covers its axis.
    Selectable* FindSelectableAlong(Vector2 direction, const Ref<Selectable>& explicitTarget,
                                    Navigation::Mode axisMode) const;

    bool _interactable = true;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
    bool _lastInteractable = true;
    bool _stateShown = false;
};

} // namespace platform
