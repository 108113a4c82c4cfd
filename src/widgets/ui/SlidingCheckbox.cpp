/*
 * Runs a two-sided switch whose input paths all meet in Move. Clicks and keys go through Switch,
 * which picks the opposite side, and CheckToLeft or CheckToRight drops requests for the side
 * already held unless forced. Move then starts the slide or sets the end pose, records the side
 * and raises that side's event.
 */
#include "widgets/ui/SlidingCheckbox.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Input.hpp"
#include "widgets/animation/SlidingCheckboxAnimation.hpp"
#include "widgets/utils/Easing.hpp"
#include "widgets/utils/Interpolation.hpp"

namespace Quillon::UI {

using Utils::Easing;
using Utils::Interpolation;

void SlidingCheckbox::SetSlidingCircle(platform::Graphic* circle) {
    _slidingCircle = circle;
}

void SlidingCheckbox::SetSlidingRightIcon(platform::Graphic* icon) {
    _slidingRightIcon = icon;
}

void SlidingCheckbox::SetSlidingLeftIcon(platform::Graphic* icon) {
    _slidingLeftIcon = icon;
}

void SlidingCheckbox::SetSelectionBackground(platform::Graphic* background) {
    _selectionBackground = background;
}

void SlidingCheckbox::OnCreate() {
    Selectable::OnCreate();
    // The animation is built from the part references as they stand now, so the parts have to be
    // set before this runs.
    _slidingAnimation = std::make_shared<Animation::SlidingCheckboxAnimation>(
        _slidingCircle, _slidingLeftIcon, _slidingRightIcon);
}

void SlidingCheckbox::OnFirstFrame() {
    Selectable::OnFirstFrame();
    // Forced because _left already holds the configured side; an unforced call would return
    // without setting the pose or raising the event.
    if (_left) {
        CheckToLeft(true);
    } else {
        CheckToRight(true);
    }
}

void SlidingCheckbox::CheckToLeft(bool force) {
    if (_left && !force) {
        return;
    }
    Move(true);
}

void SlidingCheckbox::CheckToRight(bool force) {
    if (!_left && !force) {
        return;
    }
    Move(false);
}

void SlidingCheckbox::Move(bool toLeft) {
    // An inactive object gets no routine and takes its final pose at once: 0 for left, 1 for
    // right.
    if (Object().ActiveInHierarchy()) {
        const std::function<void()> noEnd;
        const Utils::EasingFunction ease = Easing::EaseOutExpo;
        StartRoutine(
            Interpolation::Coroutine(SlideDuration, _slidingAnimation, toLeft, noEnd, ease));
    } else if (_slidingAnimation != nullptr) {
        _slidingAnimation->SetNormalizedTime(toLeft ? 0.0f : 1.0f);
    }
    // Recorded before the event, so listeners that ask IsLeft get the new side even though the
    // slide may still be running.
    _left = toLeft;
    if (toLeft) {
        _toogleToLeft.Invoke();
    } else {
        _toogleToRight.Invoke();
    }
}

void SlidingCheckbox::Switch() {
    if (_left) {
        CheckToRight(false);
    } else {
        CheckToLeft(false);
    }
}

void SlidingCheckbox::OnPointerClick(platform::PointerEventData&) {
    StopAllRoutines();
    Switch();
}

void SlidingCheckbox::OnFrame() {
    Selectable::OnFrame();
    // Only a control in the Selected state reacts to the keys; merely hovering over it is not
    // enough.
    if (CurrentSelectionState() == platform::SelectionState::Selected &&
        (platform::Input::GetKeyDown(platform::Key::Return) ||
         platform::Input::GetKeyDown(platform::Key::KeypadEnter))) {
        Switch();
    }
}

void SlidingCheckbox::OnSelect(platform::BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    if (platform::Graphic* background = _selectionBackground.Get()) {
        background->Object().SetActive(true);
    }
}

void SlidingCheckbox::OnDeselect(platform::BaseEventData& eventData) {
    Selectable::OnDeselect(eventData);
    if (platform::Graphic* background = _selectionBackground.Get()) {
        background->Object().SetActive(false);
    }
}

} // namespace Quillon::UI
