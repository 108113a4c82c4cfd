#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/ui/Graphic.hpp"
#include "widgets/utils/INormalizedAnimation.hpp"

#include <memory>
#include <vector>

namespace Quillon::Animation {

// Moves a graphic's scene object at constant speed along the corners of a path.
class LinearMultipointAnimation : public Utils::INormalizedAnimation {
public:
    // points is shared with the caller, not copied; local: the points are positions relative to
    // the element's parent, else world positions.
    LinearMultipointAnimation(platform::Ref<platform::Graphic> movingElement,
                              std::shared_ptr<std::vector<platform::Vector3>> points, bool local);

    // Puts the element at the point MultiLerp gives for time; an absent element or no points
    // leave everything as it is.
    void SetNormalizedTime(float time) override;

private:
    platform::Ref<platform::Graphic> _movingElement;
    std::shared_ptr<std::vector<platform::Vector3>> _points;
    bool _local;
};

} // namespace Quillon::Animation
