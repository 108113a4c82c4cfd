#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Transform.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

// The pop-in and pop-out of a popup: its body grows from nothing to its full scale while its
// dimming background darkens, or the reverse, after which the popup's object is hidden. Each
// frame moves a growing share of the way from where the pose stands, so the change is fast at
// first and slows down, landing on the targets after about the animation time. While one runs
// another is refused and the close button cannot be used.
class Popup_In_Out : public platform::Cloneable<Popup_In_Out> {
public:
    void SetBackground(platform::Image* background);
    void SetTarget(platform::Transform* target);
    void SetCloseButton(platform::Button* closeButton);
    // Seconds; a value of 0 or less makes the transition land at once (with an error).
    void SetAnimationTime(float seconds) { _animationTime = seconds; }
    void SetTargetPopupScale(platform::Vector3 scale) { _targetPopupScale = scale; }
    // The background's alpha once popped in.
    void SetBackgroundAlphaTarget(float alpha) { _backgroundAlphaTarget = alpha; }
    // Pops in whenever its object is shown, by PopIn or by whoever shows the popup.
    void SetPopInWhenShown(bool popIn) { _popInWhenShown = popIn; }

    bool IsInTransition() const { return _isInTransition; }
    // On its way out: shown still, but already left.
    bool IsPoppingOut() const { return _isInTransition && _isPoppingOut; }

    // Shows the popup's object and grows the body from nothing.
    void PopIn();
    // Shrinks the body from its full size, then hides the popup's object; nothing when it is
    // hidden already.
    void PopOut();

protected:
    void OnShow() override;
    // Hiding the popup stops its transition; the popup must not stay refusing transitions with
    // its close button locked.
    void OnHide() override;

private:
    platform::Routine Transition(float alphaTarget, platform::Vector3 scaleTarget, bool popOut);
    void SetCloseButtonInteractable(bool interactable) const;
    // A popup on its way out takes no more input: its buttons would act on a screen already
    // left. Reaches the popup's own opacity group, where it has one.
    void SetTakesInput(bool takesInput) const;
    void StartTransition(float alphaTarget, platform::Vector3 scaleTarget, bool popOut);
    void StartPopIn();

    platform::Ref<platform::Image> _background;
    platform::Ref<platform::Transform> _target;
    platform::Ref<platform::Button> _closeButton;
    float _animationTime = 1.5f;
    platform::Vector3 _targetPopupScale = platform::Vector3::One();
    float _backgroundAlphaTarget = 0.25f;
    bool _isPoppingOut = false;
    bool _isInTransition = false;
    bool _popInWhenShown = false;
};
