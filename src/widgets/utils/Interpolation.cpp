/*
 * Runs values and animation poses over time, and finds points along a path. One routine holds the
 * frame loop; the other overloads wrap their target in a step function and await it. Callbacks are
 * taken by value, so the routine keeps them alive across frames after the starting call has
 * returned.
 */
#include "widgets/utils/Interpolation.hpp"

#include "platform/core/Mathf.hpp"
#include "platform/core/Time.hpp"

#include <cstddef>

namespace Quillon::Utils {

using platform::Routine;
using platform::Vector3;

// Handing over below passes only named values: g++ 12 mishandles lambda temporaries inside a
// co_await expression (see Routine.hpp).

Routine Interpolation::Coroutine(float duration, float from, float to,
                                 std::function<void(float)> step, std::function<void()> end,
                                 EasingFunction easingFunction) {
    const double start = platform::Time::Now();
    for (;;) {
        // Subtracting in double before narrowing keeps short elapsed times exact enough when the
        // clock reads high.
        const float elapsed = static_cast<float>(platform::Time::Now() - start);
        // The negated test also ends the loop for a NaN duration, and a duration of 0 leaves
        // before the division below.
        if (!(elapsed < duration)) {
            break;
        }
        float t = elapsed / duration;
        if (easingFunction) {
            t = easingFunction(t);
        }
        if (step) {
            step(platform::Lerp(from, to, t));
        }
        co_await platform::NextFrame{};
    }
    // The frame that passes the end delivers the target itself. With duration 1 and frames 0.4
    // apart, progress is 0, 0.4, 0.8, and then this call replaces 1.2.
    if (step) {
        step(to);
    }
    if (end) {
        end();
    }
}

Routine Interpolation::Coroutine(float duration, std::function<void(float)> step,
                                 std::function<void()> end, EasingFunction easingFunction) {
    co_await Coroutine(duration, 0.0f, 1.0f, step, end, easingFunction);
}

Routine Interpolation::Coroutine(float duration, std::shared_ptr<INormalizedAnimation> animation,
                                 bool backward, std::function<void()> end,
                                 EasingFunction easingFunction) {
    std::function<void(float)> pose = [animation, backward, easingFunction](float t) {
        // Easing happens inside the pose, so the closing call with 1 is eased too. With an easing
        // of t * t, a backward run at 0.5 poses 1 - 0.25 = 0.75.
        const float u = easingFunction ? easingFunction(t) : t;
        if (animation) {
            animation->SetNormalizedTime(backward ? 1.0f - u : u);
        }
    };
    // Left empty so that the inner routine does not ease a second time.
    const EasingFunction noEasing;
    co_await Coroutine(duration, pose, end, noEasing);
}

Routine Interpolation::Coroutine(float duration, float from, float to,
                                 std::shared_ptr<INormalizedAnimation> animation,
                                 std::function<void()> end, EasingFunction easingFunction) {
    std::function<void(float)> pose = [animation](float value) {
        if (animation) {
            animation->SetNormalizedTime(value);
        }
    };
    co_await Coroutine(duration, from, to, pose, end, easingFunction);
}

Vector3 Interpolation::MultiLerp(const std::vector<Vector3>& vectors, float time) {
    if (vectors.empty()) {
        return Vector3::Zero();
    }
    const std::size_t n = vectors.size();
    const float t = platform::Clamp01(time);
    // Past these two exits t lies strictly between 0 and 1, which the segment search below relies
    // on.
    if (t == 0.0f || n < 2) {
        return vectors.front();
    }
    if (t == 1.0f) {
        return vectors.back();
    }
    std::vector<float> cumulative(n, 0.0f);
    // Points at x = 0, 1 and 4 give lengths 0, 1, 4, then 0, 0.25, 1 after scaling. Time 0.5 falls
    // in the second segment with factor 0.25 / 0.75, one third, so the result is x = 2.
    for (std::size_t i = 1; i < n; ++i) {
        cumulative[i] = cumulative[i - 1] + Vector3::Distance(vectors[i], vectors[i - 1]);
    }
    const float total = cumulative.back();
    if (total <= 0.0f) {
        return vectors.front();
    }
    for (float& c : cumulative) {
        c /= total;
    }
    // The last index with t strictly beyond it: a time on a corner ends the segment before. The
    // last corner sits at 1, beyond every t left here, so a segment always follows.
    std::size_t a = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (t > cumulative[i]) {
            a = i;
        }
    }
    // The divisor is above 0 even with repeated points, since t is beyond corner a but not beyond
    // the next one.
    const float factor = (t - cumulative[a]) / (cumulative[a + 1] - cumulative[a]);
    return Vector3::Lerp(vectors[a], vectors[a + 1], factor);
}

float Interpolation::ToLocalTime(float globalTime, float startGlobalTime, float stepDuration) {
    // A step of no duration is a jump; dividing would give NaN right at its start.
    if (stepDuration == 0.0f) {
        return globalTime >= startGlobalTime ? 1.0f : 0.0f;
    }
    // With start 2 and step 4, global time 3 gives 0.25.
    return platform::Clamp01((globalTime - startGlobalTime) / stepDuration);
}

} // namespace Quillon::Utils
