#pragma once

#include "platform/core/Ref.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "widgets/utils/INormalizedAnimation.hpp"

namespace Quillon::Animation {

// The pose of a two-position switch at a progress t: the knob at local x = travel x t (0 the
// left end, 1 the right end), the left icon at alpha t and the right icon at 1 - t.
class SlidingCheckboxAnimation : public Utils::INormalizedAnimation {
public:
    // The travel is measured here, once: the width of the knob's parent rectangle minus the
    // knob's own width.
    SlidingCheckboxAnimation(platform::Ref<platform::Graphic> slidingCircle,
                             platform::Ref<platform::Graphic> slidingLeftIcon,
                             platform::Ref<platform::Graphic> slidingRightIcon);

    // Absent parts are skipped.
    void SetNormalizedTime(float time) override;
    float SlidingDistance() const { return _slidingDistance; }

private:
    platform::Ref<platform::Graphic> _slidingLeftIcon;
    platform::Ref<platform::Graphic> _slidingRightIcon;
    platform::Ref<platform::LayoutRect> _slidingCircleTransform;
    float _slidingDistance = 0.0f;
};

} // namespace Quillon::Animation
