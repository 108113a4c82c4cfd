#pragma once

#include "platform/core/Routine.hpp"
#include "platform/core/Vector3.hpp"
#include "widgets/utils/INormalizedAnimation.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace Quillon::Utils {

using EasingFunction = std::function<float(float)>;

// Timed interpolations (routines to start on a component) and path helpers.
class Interpolation {
public:
    // Drives step from `from` to `to` over duration scaled seconds, measured on the clock at the
    // start of each frame, with the progress eased by easingFunction when given. The first step
    // runs at once; the last value delivered is exactly `to`, then end runs. A duration of 0 or
    // less steps once with `to` and ends inside the starting call. A stopped routine never calls
    // end.
    static platform::Routine Coroutine(float duration, float from, float to,
                                       std::function<void(float)> step,
                                       std::function<void()> end = {},
                                       EasingFunction easingFunction = {});
    // The same from 0 to 1.
    static platform::Routine Coroutine(float duration, std::function<void(float)> step,
                                       std::function<void()> end = {},
                                       EasingFunction easingFunction = {});
    // Poses animation from 0 to 1, or from 1 to 0 when backward; the easing is applied before
    // the reversal, so a backward run poses 1 - ease(t).
    static platform::Routine Coroutine(float duration,
                                       std::shared_ptr<INormalizedAnimation> animation,
                                       bool backward, std::function<void()> end = {},
                                       EasingFunction easingFunction = {});
    // Poses animation from `from` to `to`.
    static platform::Routine Coroutine(float duration, float from, float to,
                                       std::shared_ptr<INormalizedAnimation> animation,
                                       std::function<void()> end = {},
                                       EasingFunction easingFunction = {});

    // The point at normalised arc length time (clamped to [0, 1]) along the straight segments
    // through vectors. Fewer than two points, or points that all coincide, give the first point
    // (the zero vector for none).
    static platform::Vector3 MultiLerp(const std::vector<platform::Vector3>& vectors, float time);

    // (globalTime - startGlobalTime) / stepDuration clamped to [0, 1]; a step of no duration is
    // 1 once started, else 0.
    static float ToLocalTime(float globalTime, float startGlobalTime, float stepDuration);
};

} // namespace Quillon::Utils
