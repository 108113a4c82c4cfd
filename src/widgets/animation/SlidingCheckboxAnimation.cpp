/*
 * Poses a sliding switch for a given progress. The constructor measures how far the knob can
 * travel, and SetNormalizedTime reuses that distance on each call, so the layout must have its
 * widths by construction and a track resized later keeps the old travel.
 */
#include "widgets/animation/SlidingCheckboxAnimation.hpp"

#include "platform/core/SceneObject.hpp"
#include "widgets/utils/ColorUtils.hpp"

namespace Quillon::Animation {

using Utils::ColorUtils;

SlidingCheckboxAnimation::SlidingCheckboxAnimation(
    platform::Ref<platform::Graphic> slidingCircle,
    platform::Ref<platform::Graphic> slidingLeftIcon,
    platform::Ref<platform::Graphic> slidingRightIcon)
    : _slidingLeftIcon(std::move(slidingLeftIcon)), _slidingRightIcon(std::move(slidingRightIcon)) {
    platform::Graphic* circle = slidingCircle.Get();
    if (circle == nullptr) {
        return;
    }
    _slidingCircleTransform = circle->Rect();
    const platform::LayoutRect* knob = _slidingCircleTransform.Get();
    const platform::Transform* parent = circle->GetTransform().Parent();
    const platform::LayoutRect* track =
        parent != nullptr ? parent->Object().GetComponent<platform::LayoutRect>() : nullptr;
    if (knob != nullptr && track != nullptr) {
        // A track 100 wide with a knob 40 wide gives a travel of 60. Without a parent rectangle
        // the travel stays 0: the knob is held at x = 0 while the icons still fade.
        _slidingDistance = track->Rect().width - knob->Rect().width;
    }
}

void SlidingCheckboxAnimation::SetNormalizedTime(float time) {
    if (platform::LayoutRect* knob = _slidingCircleTransform.Get()) {
        // With a travel of 60, a time of 0.25 puts the knob at x = 15. Local y and z are set to 0
        // each time, so an offset given to the knob there is lost.
        knob->GetTransform().SetLocalPosition({_slidingDistance * time, 0.0f, 0.0f});
    }
    if (platform::Graphic* left = _slidingLeftIcon.Get()) {
        left->color = ColorUtils::SetAlpha(left->color, time);
    }
    if (platform::Graphic* right = _slidingRightIcon.Get()) {
        right->color = ColorUtils::SetAlpha(right->color, 1.0f - time);
    }
}

} // namespace Quillon::Animation
