#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/ui/CallbackList.hpp"
#include "platform/ui/Selectable.hpp"
#include "widgets/ui/ITabs.hpp"
#include "widgets/utils/INormalizedAnimation.hpp"

#include <memory>
#include <vector>

namespace platform {
class Graphic;
class LayoutRect;
} // namespace platform

// A horizontal multi-position switch: a track of equal steps, a highlight one step wide that
// glides to the chosen step, one icon per step that fades in when its step is chosen, a hover
// marker that follows the pointer step by step, and a selection background shown while the
// control holds keyboard focus. Return (or keypad Enter) with focus moves to the next step,
// wrapping to the first.
//
// Layout the scene gives it: the widget's own rectangle has its pivot on the track's left edge
// (local x 0 there, x = track width at the right edge); the highlight and the hover marker are
// children of it, pivoted on their left edge, so that step i puts them at local (i x step, 0).
// Tab pages (CanvasGroupTabs, TabsGameObjectActivator) sit on the same object, after it.
class SlidingRadiobox : public platform::Cloneable<SlidingRadiobox, platform::Selectable>,
                        public IAlphaTabs {
public:
    // Scene configuration, read on the first frame.
    void SetStepCount(int stepCount) { _stepCount = stepCount; }
    void SetBackground(platform::Graphic* background);
    void SetSlidingElement(platform::Graphic* slidingElement);
    void SetCurrentSelected(int index) { _currentSelected = index; }
    void SetSlideDuration(float seconds) { _slideDuration = seconds; }
    void SetSlidingIcons(std::vector<platform::Ref<platform::Graphic>> icons);
    void SetHoverElement(platform::LayoutRect* hoverElement);
    void SetSelectionBackground(platform::Graphic* selectionBackground);

    float SlideDuration() const { return _slideDuration; }
    float StepLength() const { return _stepLenght; }

    int TabCount() const override { return _stepCount; }
    int SelectedTab() const override { return _currentSelected; }
    // The step's current alpha; 0 (with an error logged) before the first frame or out of range.
    float TabAlpha(int index) const override;
    platform::CallbackList<>& OnSelectedChanged() override { return _onSelectedChanged; }
    platform::CallbackList<>& OnAlphaChanged() override { return _onAlphaChanged; }

    // Chooses a step (0 .. step count - 1): the highlight slides there from the step chosen
    // before and the icons cross-fade. Choosing the current step again does nothing unless
    // forced. An index out of range is refused with an error.
    void SetSelected(int index, bool force);
    // Tab and icon alphas of the two steps at a point of their cross-fade.
    void FadeSlidingIcons(int fromIndex, int toIndex, float time);
    // The step under a screen point, clamped to the track.
    int StepAtScreenPoint(platform::Vector2 screenPoint) const;

    void OnPointerClick(platform::PointerEventData& eventData) override;
    void OnPointerEnter(platform::PointerEventData& eventData) override;
    void OnPointerExit(platform::PointerEventData& eventData) override;
    void OnSelect(platform::BaseEventData& eventData) override;
    void OnDeselect(platform::BaseEventData& eventData) override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    static void SetObjectActive(const platform::Component* component, bool active);

    int _stepCount = 3;
    platform::Ref<platform::Graphic> _background;
    platform::Ref<platform::Graphic> _slidingElement;
    int _currentSelected = 0;
    float _slideDuration = 0.2f;
    std::vector<platform::Ref<platform::Graphic>> _slidingIcons;
    platform::Ref<platform::LayoutRect> _hoverElement;
    platform::Ref<platform::Graphic> _selectionBackground;
    std::vector<float> _tabAlpha;
    float _stepLenght = 0.0f;
    std::shared_ptr<Quillon::Utils::INormalizedAnimation> _animation;
    bool _mouseHover = false;
    platform::CallbackList<> _onAlphaChanged;
    platform::CallbackList<> _onSelectedChanged;
};
