// Durations as the simulated clock reads them: whole milliseconds (halves away from zero), and
// their hours, minutes and seconds as parts of a day. The clock text, the hour marks of the
// graph and the particles' passes all count time this way.
#pragma once

#include <cmath>

class SimulatedTime {
public:
    static constexpr float SecondsPerMinute = 60.0f;
    static constexpr double MsPerSecond = 1000.0;
    static constexpr double MsPerMinute = 60000.0;
    static constexpr double MsPerHour = 3600000.0;

    // A duration in seconds as whole milliseconds, halves away from zero.
    static double WholeMilliseconds(double seconds) { return std::round(seconds * MsPerSecond); }

    // The whole units of unitMs in ms within their cycle (hours 0-23, minutes 0-59, ...);
    // negative for a negative duration.
    static long long PartOf(double ms, double unitMs, double cycle) {
        return static_cast<long long>(std::fmod(std::trunc(ms / unitMs), cycle));
    }
};
