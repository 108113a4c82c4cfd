#pragma once

#include "platform/core/Ref.hpp"
#include "platform/ui/CallbackList.hpp"
#include "platform/ui/Selectable.hpp"
#include "widgets/utils/INormalizedAnimation.hpp"

#include <memory>

namespace platform {
class Graphic;
}

namespace Quillon::UI {

// A two-position switch: a knob slides between the ends of its track (the knob's parent, whose
// local x 0 is the left end) in 0.2 s while two icons cross-fade, and every move raises the
// event of its side. A click switches sides (stopping a slide under way); so does Return or
// keypad Enter while the control holds keyboard focus. The configured side is applied, with its
// event, on the first frame.
class SlidingCheckbox : public platform::Cloneable<SlidingCheckbox, platform::Selectable> {
public:
    static constexpr float SlideDuration = 0.2f;

    // Scene configuration; the parts are read when the switch is first shown.
    void SetSlidingCircle(platform::Graphic* circle);
    void SetSlidingRightIcon(platform::Graphic* icon);
    void SetSlidingLeftIcon(platform::Graphic* icon);
    void SetSelectionBackground(platform::Graphic* background);
    void SetLeft(bool left) { _left = left; }
    // Raised on every move to that side.
    platform::CallbackList<>& ToogleToRight() { return _toogleToRight; }
    platform::CallbackList<>& ToogleToLeft() { return _toogleToLeft; }

    bool IsLeft() const { return _left; }

    // Moves to a side; nothing when already there unless forced.
    void CheckToLeft(bool force);
    void CheckToRight(bool force);
    void Switch();

    void OnPointerClick(platform::PointerEventData& eventData) override;
    void OnSelect(platform::BaseEventData& eventData) override;
    void OnDeselect(platform::BaseEventData& eventData) override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Move(bool toLeft);

    platform::Ref<platform::Graphic> _slidingCircle;
    platform::Ref<platform::Graphic> _slidingRightIcon;
    platform::Ref<platform::Graphic> _slidingLeftIcon;
    platform::CallbackList<> _toogleToRight;
    platform::CallbackList<> _toogleToLeft;
    platform::Ref<platform::Graphic> _selectionBackground;
    bool _left = true;
    std::shared_ptr<Utils::INormalizedAnimation> _slidingAnimation;
};

} // namespace Quillon::UI
