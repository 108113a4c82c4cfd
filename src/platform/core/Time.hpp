#pragma once

#include <cstdint>

namespace platform {

// The real seconds each frame covers where frames have a fixed length (a screenshot's), so that
// the same frames show the same thing on any machine.
constexpr float FixedFrameSeconds = 1.0f / 60.0f;

// Frame time, written by the frame loop at the start of every frame and read everywhere else.
// "Scaled" seconds are real seconds multiplied by the time scale.
class Time {
public:
    static float DeltaTime();         // scaled seconds this frame covers
    static float UnscaledDeltaTime(); // real seconds this frame covers
    static double Now();              // scaled clock at the start of this frame
    static double UnscaledNow();      // real clock at the start of this frame
    static std::int64_t FrameCount(); // 1 during the first frame, 0 before it
    static float TimeScale();
    // Scales every following frame's delta; negative values are refused and read as 0.
    static void SetTimeScale(float scale);

    // Frame loop only: opens a frame that covers realSeconds (negative reads as 0). The clocks
    // also pass idleSeconds the loop waited with nothing moving; the deltas do not count them.
    static void BeginFrame(float realSeconds, double idleSeconds = 0);
    // Back to the state before the first frame, time scale 1.
    static void Reset();
};

} // namespace platform
