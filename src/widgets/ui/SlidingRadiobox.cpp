/*
 * Lets the user pick one of several equal steps on a track and animates the change. OnFirstFrame
 * repairs the configuration, measures the track and builds the path of the highlight, which the
 * later steps depend on. Clicks and keys arrive at SetSelected, which slides the highlight,
 * cross-fades two steps through FadeSlidingIcons and raises the selection event. Tab alphas are
 * kept apart from the icon colours, so tab listeners can follow the fade even where icons are
 * absent.
 */
#include "widgets/ui/SlidingRadiobox.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "widgets/animation/LinearMultipointAnimation.hpp"
#include "widgets/utils/ColorUtils.hpp"
#include "widgets/utils/Easing.hpp"
#include "widgets/utils/Interpolation.hpp"

#include <cmath>

using platform::Log;
using Quillon::Utils::ColorUtils;
using Quillon::Utils::Easing;
using Quillon::Utils::Interpolation;

void SlidingRadiobox::SetBackground(platform::Graphic* background) {
    _background = background;
}

void SlidingRadiobox::SetSlidingElement(platform::Graphic* slidingElement) {
    _slidingElement = slidingElement;
}

void SlidingRadiobox::SetSlidingIcons(std::vector<platform::Ref<platform::Graphic>> icons) {
    _slidingIcons = std::move(icons);
}

void SlidingRadiobox::SetHoverElement(platform::LayoutRect* hoverElement) {
    _hoverElement = hoverElement;
}

void SlidingRadiobox::SetSelectionBackground(platform::Graphic* selectionBackground) {
    _selectionBackground = selectionBackground;
}

float SlidingRadiobox::TabAlpha(int index) const {
    if (index < 0 || index >= static_cast<int>(_tabAlpha.size())) {
        Log::Error("SlidingRadiobox on '", Object().Name(), "': no alpha for tab ", index,
                   " (it has ", _tabAlpha.size(), " once started)");
        return 0.0f;
    }
    return _tabAlpha[static_cast<std::size_t>(index)];
}

void SlidingRadiobox::OnFirstFrame() {
    Selectable::OnFirstFrame();
    if (_stepCount <= 1) {
        Log::Error("Step count must be >= 2");
        _stepCount = 2;
    }
    // Written as a negated comparison so that a NaN duration is replaced too, not just zero and
    // negative ones.
    if (!(_slideDuration > 0.0f)) {
        Log::Error("Slide duration must be > 0");
        _slideDuration = 0.1f;
    }
    // A mismatch is only logged: FadeSlidingIcons checks every icon index, so steps without an
    // icon simply have nothing to fade.
    if (static_cast<int>(_slidingIcons.size()) != _stepCount) {
        Log::Error("Sliding icons count must be == step count");
    }
    // Must follow the step count repair, as it uses that count for its upper limit and the result
    // indexes _tabAlpha below.
    _currentSelected = platform::Clamp(_currentSelected, 0, _stepCount - 1);

    const platform::LayoutRect* track = _background ? _background->Rect() : nullptr;
    const float width = track != nullptr ? track->Rect().width : 0.0f;
    // A track 300 wide with 3 steps gives a step length of 100. Without a background the width is
    // 0 and all steps lie at x 0.
    _stepLenght = width / static_cast<float>(_stepCount);

    if (platform::Graphic* element = _slidingElement.Get()) {
        if (platform::LayoutRect* rect = element->Rect()) {
            rect->SetSizeWithCurrentAnchors(0, _stepLenght);
        }
        element->GetTransform().SetLocalPosition(
            {_stepLenght * static_cast<float>(_currentSelected), 0.0f, 0.0f});
    }

    // One point for the left edge of each step: 0, 100 and 200 for three steps of length 100.
    auto points = std::make_shared<std::vector<platform::Vector3>>();
    _tabAlpha.assign(static_cast<std::size_t>(_stepCount), 0.0f);
    for (int i = 0; i < _stepCount; ++i) {
        points->push_back({static_cast<float>(i) * _stepLenght, 0.0f, 0.0f});
    }
    // The initial step starts fully visible without a fade, and no event is raised for it here.
    _tabAlpha[static_cast<std::size_t>(_currentSelected)] = 1.0f;
    _animation = std::make_shared<Quillon::Animation::LinearMultipointAnimation>(_slidingElement,
                                                                                 points, true);
}

void SlidingRadiobox::SetSelected(int index, bool force) {
    if (index == _currentSelected && !force) {
        return;
    }
    if (index < 0 || index >= _stepCount) {
        Log::Error("SlidingRadiobox on '", Object().Name(), "': step ", index,
                   " is out of range 0..", _stepCount - 1);
        return;
    }
    // Clears all icons, including any left half-visible by an interrupted fade; the fade below
    // then sets the two that take part.
    for (const auto& icon : _slidingIcons) {
        if (platform::Graphic* graphic = icon.Get()) {
            graphic->color = ColorUtils::SetAlpha(graphic->color, 0.0f);
        }
    }
    // Kept in a local because _currentSelected changes at the end of this method while the fade
    // still needs the old step.
    const int from = _currentSelected;
    // Tabs that an interrupted fade left half-visible go back to rest with their icons.
    for (std::size_t i = 0; i < _tabAlpha.size(); ++i) {
        if (static_cast<int>(i) != from && static_cast<int>(i) != index) {
            _tabAlpha[i] = 0.0f;
        }
    }
    // Before the first frame there is no pose to move yet (and the step count may still be
    // unrepaired); the icons fade all the same.
    const float last = static_cast<float>(_stepCount - 1);
    // Steps map to a normalised position along the path: with 3 steps they lie at 0, 0.5 and 1, so
    // going from step 1 to step 2 runs from 0.5 to 1.
    const float start = last > 0.0f ? static_cast<float>(from) / last : 0.0f;
    const float target = last > 0.0f ? static_cast<float>(index) / last : 0.0f;
    if (Object().ActiveInHierarchy()) {
        // Ends a slide and fade still under way; otherwise the old and new routines would write
        // the same highlight position and alphas.
        StopAllRoutines();
        const std::function<void()> noEnd;
        const Quillon::Utils::EasingFunction ease = Easing::EaseOutExpo;
        StartRoutine(
            Interpolation::Coroutine(_slideDuration, start, target, _animation, noEnd, ease));
        std::function<void(float)> fade = [this, from, index](float t) {
            FadeSlidingIcons(from, index, t);
        };
        StartRoutine(Interpolation::Coroutine(_slideDuration, 0.0f, 1.0f, fade, noEnd, ease));
    } else {
        // An inactive object jumps to the end of both animations. The alpha event is raised from
        // here before _currentSelected changes, so its listeners still read the old step from
        // SelectedTab.
        if (_animation != nullptr) {
            _animation->SetNormalizedTime(target);
        }
        FadeSlidingIcons(from, index, 1.0f);
    }
    // Set before the event so that its listeners read the new step. On an active object the slide
    // and fade may still be running by then.
    _currentSelected = index;
    _onSelectedChanged.Invoke();
}

// At time 0.25 the step being left has alpha 0.75 and the one being entered 0.25. Before the first
// frame _tabAlpha is empty, so only the icons change.
void SlidingRadiobox::FadeSlidingIcons(int fromIndex, int toIndex, float time) {
    const int count = static_cast<int>(_tabAlpha.size());
    if (fromIndex >= 0 && fromIndex < count) {
        _tabAlpha[static_cast<std::size_t>(fromIndex)] = 1.0f - time;
    }
    // Written after the step being left: when a forced call passes the same index twice, this
    // value wins and the step ends at 1 instead of 0. The icon calls below keep the same order.
    if (toIndex >= 0 && toIndex < count) {
        _tabAlpha[static_cast<std::size_t>(toIndex)] = time;
    }
    // Raised once both tab alphas are stored, so listeners never see one half of the pair updated
    // without the other.
    _onAlphaChanged.Invoke();
    const int icons = static_cast<int>(_slidingIcons.size());
    auto setAlpha = [this, icons](int index, float alpha) {
        if (index < 0 || index >= icons) {
            return;
        }
        if (platform::Graphic* icon = _slidingIcons[static_cast<std::size_t>(index)].Get()) {
            icon->color = ColorUtils::SetAlpha(icon->color, alpha);
        }
    };
    setAlpha(fromIndex, 1.0f - time);
    setAlpha(toIndex, time);
}

int SlidingRadiobox::StepAtScreenPoint(platform::Vector2 screenPoint) const {
    const platform::LayoutRect* rect = Object().GetComponent<platform::LayoutRect>();
    const platform::LayoutRect* track = _background ? _background->Rect() : nullptr;
    platform::Vector2 local;
    // With no rectangle, no track or a point that cannot be converted, the answer falls back to
    // step 0.
    if (rect == nullptr || track == nullptr || !rect->ScreenPointToLocalPoint(screenPoint, local)) {
        return 0;
    }
    const float width = track->Rect().width;
    if (!(width > 0.0f)) {
        return 0;
    }
    // On a track 300 wide with 3 steps, x 250 gives 2.5 and so step 2. The right edge gives 3 and
    // x -10 gives -1, which the clamp turns into 2 and 0.
    const float step = std::floor(local.x / width * static_cast<float>(_stepCount));
    // Compared as floats first: a point far off the track must not overflow the conversion.
    const float clamped = platform::Clamp(step, 0.0f, static_cast<float>(_stepCount - 1));
    return static_cast<int>(clamped);
}

void SlidingRadiobox::OnFrame() {
    Selectable::OnFrame();
    if (_mouseHover) {
        if (platform::LayoutRect* hover = _hoverElement.Get()) {
            const int step = StepAtScreenPoint(platform::Input::MousePosition());
            // The marker jumps to the left edge of the step under the pointer, using the step
            // length measured on the first frame.
            hover->GetTransform().SetLocalPosition(
                {static_cast<float>(step) * _stepLenght, 0.0f, 0.0f});
        }
    }
    if (CurrentSelectionState() == platform::SelectionState::Selected &&
        (platform::Input::GetKeyDown(platform::Key::Return) ||
         platform::Input::GetKeyDown(platform::Key::KeypadEnter))) {
        // With 3 steps, step 2 is followed by step 0.
        const int next = _currentSelected + 1 >= _stepCount ? 0 : _currentSelected + 1;
        SetSelected(next, false);
    }
}

void SlidingRadiobox::OnPointerClick(platform::PointerEventData& eventData) {
    // Not forced, so clicking the step already chosen neither restarts the fade nor raises the
    // event.
    SetSelected(StepAtScreenPoint(eventData.position), false);
}

void SlidingRadiobox::OnPointerEnter(platform::PointerEventData& eventData) {
    Selectable::OnPointerEnter(eventData);
    // Makes OnFrame move the marker for as long as the pointer stays over the control.
    _mouseHover = true;
    SetObjectActive(_hoverElement.Get(), true);
}

void SlidingRadiobox::OnPointerExit(platform::PointerEventData& eventData) {
    Selectable::OnPointerExit(eventData);
    _mouseHover = false;
    SetObjectActive(_hoverElement.Get(), false);
}

void SlidingRadiobox::OnSelect(platform::BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    SetObjectActive(_selectionBackground.Get(), true);
}

void SlidingRadiobox::OnDeselect(platform::BaseEventData& eventData) {
    Selectable::OnDeselect(eventData);
    SetObjectActive(_selectionBackground.Get(), false);
}

void SlidingRadiobox::SetObjectActive(const platform::Component* component, bool active) {
    // The hover marker and the selection background are optional; one that is not set is skipped.
    if (component != nullptr) {
        component->Object().SetActive(active);
    }
}
