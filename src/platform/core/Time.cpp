/*
 * Keeps one process-wide clock record that BeginFrame advances and the accessors only read, so
 * readers see the same values until the next BeginFrame, Reset or SetTimeScale.
 */
#include "platform/core/Time.hpp"

namespace platform {
namespace {
struct Clock {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double now = 0.0;
    double unscaledNow = 0.0;
    std::int64_t frameCount = 0;
    float scale = 1.0f;
};
Clock& State() {
    static Clock clock;
    return clock;
}
} // namespace

float Time::DeltaTime() {
    return State().delta;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDelta;
}
double Time::Now() {
    return State().now;
}
double Time::UnscaledNow() {
    return State().unscaledNow;
}
std::int64_t Time::FrameCount() {
    return State().frameCount;
}
float Time::TimeScale() {
    return State().scale;
}
// The comparison is false for NaN too, so that also stores 0.
void Time::SetTimeScale(float scale) {
    State().scale = scale > 0.0f ? scale : 0.0f;
}

void Time::BeginFrame(float realSeconds, double idleSeconds) {
    Clock& clock = State();
    const double idle = idleSeconds > 0.0 ? idleSeconds : 0.0;
    clock.unscaledDelta = realSeconds > 0.0f ? realSeconds : 0.0f;
    clock.delta = clock.unscaledDelta * clock.scale;
    // At scale 0.5, a 0.02 s frame after 1 s idle moves now by 0.51 and unscaledNow by 1.02.
    clock.now += clock.delta + idle * clock.scale;
    clock.unscaledNow += clock.unscaledDelta + idle;
    ++clock.frameCount;
}

void Time::Reset() {
    State() = Clock{};
}

} // namespace platform
