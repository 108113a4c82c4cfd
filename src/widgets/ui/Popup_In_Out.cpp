/*
 * Opens and closes a popup by scaling its body and fading its background. PopIn, OnShow and PopOut
 * set the starting look and lead to StartTransition, whose Transition routine moves both values
 * frame by frame. _isInTransition is the lock between them: while it is set, new requests are
 * dropped, not queued, and OnHide releases it when the object is hidden midway.
 */
#include "widgets/ui/Popup_In_Out.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Mathf.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/OpacityGroup.hpp"
#include "widgets/utils/ColorUtils.hpp"

#include <algorithm>

using platform::Vector3;

void Popup_In_Out::SetBackground(platform::Image* background) {
    _background = background;
}

void Popup_In_Out::SetTarget(platform::Transform* target) {
    _target = target;
}

void Popup_In_Out::SetCloseButton(platform::Button* closeButton) {
    _closeButton = closeButton;
}

void Popup_In_Out::PopIn() {
    if (_isInTransition) {
        return;
    }
    // Done before the object is activated, so that the body does not appear at its old size before
    // it grows.
    if (platform::Transform* body = _target.Get();
        body != nullptr && body->LocalScale() != Vector3::Zero()) {
        body->SetLocalScale(Vector3::Zero());
    }
    Object().SetActive(true);
    // Shown just now, it may have started its pop-in already.
    if (!_isInTransition) {
        StartPopIn();
    }
}

void Popup_In_Out::StartPopIn() {
    StartTransition(_backgroundAlphaTarget, _targetPopupScale, false);
}

void Popup_In_Out::OnShow() {
    if (!_popInWhenShown || _isInTransition) {
        return;
    }
    if (platform::Transform* body = _target.Get()) {
        body->SetLocalScale(Vector3::Zero());
    }
    if (platform::Image* background = _background.Get()) {
        background->color = Quillon::Utils::ColorUtils::SetAlpha(background->color, 0.0f);
    }
    StartPopIn();
}

void Popup_In_Out::PopOut() {
    if (_isInTransition || !Object().ActiveInHierarchy()) {
        return;
    }
    // Whatever scale the body was left at, the shrinking starts from full size.
    if (platform::Transform* body = _target.Get();
        body != nullptr && body->LocalScale() != Vector3::One()) {
        body->SetLocalScale(Vector3::One());
    }
    StartTransition(0.0f, Vector3::Zero(), true);
}

void Popup_In_Out::StartTransition(float alphaTarget, Vector3 scaleTarget, bool popOut) {
    if (!(_animationTime > 0.0f)) {
        platform::Log::Error("Popup_In_Out on '", Object().Name(), "': animation time ",
                             _animationTime, " must be > 0; the transition lands at once");
    }
    StartRoutine(Transition(alphaTarget, scaleTarget, popOut));
}

platform::Routine Popup_In_Out::Transition(float alphaTarget, Vector3 scaleTarget, bool popOut) {
    float t = 0.0f;
    // PopIn tests this flag right after activating the object, so it is set before the routine's
    // first wait.
    _isInTransition = true;
    _isPoppingOut = popOut;
    SetCloseButtonInteractable(false);
    // A popup on its way in already takes input, apart from its close button; one on its way out
    // takes none if it has an opacity group.
    SetTakesInput(!popOut);
    // Without a target the loop is skipped, background fade included, and the popup goes straight
    // to its end state.
    if (_target) {
        while (t < 1.0f) {
            t = _animationTime > 0.0f ? t + platform::Time::DeltaTime() / _animationTime : 1.0f;
            const float factor = std::min(t, 1.0f);
            if (platform::Transform* body = _target.Get()) {
                // Each step starts from the present scale, not the first one, so the motion runs
                // ahead of t and eases out: growing from 0 with t at 0.25, 0.5, 0.75 and 1 gives
                // about 0.25, 0.63, 0.91 and 1. The factor of 1 in the last step is what lands it
                // on the target.
                body->SetLocalScale(Vector3::Lerp(body->LocalScale(), scaleTarget, factor));
            }
            if (platform::Image* background = _background.Get()) {
                background->color = Quillon::Utils::ColorUtils::SetAlpha(
                    background->color, platform::Lerp(background->color.a, alphaTarget, factor));
            }
            co_await platform::EndOfFrame{};
        }
    }
    // Cleared before the object is hidden, so that OnHide does not take a finished pop-out for an
    // interrupted one and stop the routines.
    _isInTransition = false;
    if (popOut) {
        Object().SetActive(false);
    }
    // Given back after a pop-out too, so that the popup is usable the next time it is shown.
    SetCloseButtonInteractable(true);
    SetTakesInput(true);
    co_await platform::NextFrame{};
}

void Popup_In_Out::OnHide() {
    // The pop-out hides the object only once its transition is over, so a transition under
    // way here is stopped from outside; disabling the component alone would leave it running.
    if (_isInTransition) {
        // The body keeps the scale it had when cut off; PopIn and PopOut each set their own
        // starting scale, so the next transition does not depend on it.
        StopAllRoutines();
        _isInTransition = false;
        SetCloseButtonInteractable(true);
    }
    SetTakesInput(true);
}

void Popup_In_Out::SetTakesInput(bool takesInput) const {
    if (auto* group = Object().GetComponent<platform::OpacityGroup>()) {
        group->interactable = takesInput;
    }
}

void Popup_In_Out::SetCloseButtonInteractable(bool interactable) const {
    if (platform::Button* button = _closeButton.Get()) {
        button->SetInteractable(interactable);
    }
}
