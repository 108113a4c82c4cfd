#pragma once

namespace Quillon::Utils {

// Poses an animation at a progress: 0 is the start pose, 1 the end pose.
class INormalizedAnimation {
public:
    virtual ~INormalizedAnimation() = default;
    virtual void SetNormalizedTime(float time) = 0;
};

} // namespace Quillon::Utils
