/*
 * Cuts a curve into the dashes and dots of its line pattern, and spreads labels so that they stay
 * apart. PatternedPolyline takes the stretches InkedStretches cuts and joins them into one
 * polyline, with transparent points across the gaps. InkedStretches in turn reads its lengths from
 * PatternLengths. StackLabels is independent of these and works on heights alone. Nothing here
 * keeps state between calls.
 */
#include "app/tools/RunComparisonLines.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

using platform::Color;
using platform::PolylinePoint;
using platform::PolylinePoints;
using platform::Vector2;

namespace {

// Long enough apart that none reads as another, nor as the current run's even dashes.
constexpr std::array<float, 2> EvenDash{20, 20};
constexpr std::array<float, 2> LongDash{18, 7};
constexpr std::array<float, 2> Dotted{4, 5};
constexpr std::array<float, 4> DashDot{14, 5, 2, 5};

} // namespace

LinePattern ComparedPattern(std::size_t i) {
    constexpr std::array<LinePattern, 3> patterns{LinePattern::LongDash, LinePattern::Dotted,
                                                  LinePattern::DashDot};
    return patterns[i % patterns.size()];
}

// The spans view constants that last as long as the program, so a caller may keep them. Solid
// gives an empty span, which InkedStretches takes as a path to leave whole.
std::span<const float> PatternLengths(LinePattern pattern) {
    switch (pattern) {
    case LinePattern::EvenDash:
        return EvenDash;
    case LinePattern::LongDash:
        return LongDash;
    case LinePattern::Dotted:
        return Dotted;
    case LinePattern::DashDot:
        return DashDot;
    case LinePattern::Solid:
        break;
    }
    return {};
}

// Walks the path with `left`, the pixels remaining in the current piece of the pattern, carried
// over from one segment to the next so that corners don't restart a dash. Even pieces are inked,
// odd ones blank. With LongDash (18, 7) at scale 1, a path through x 0, 40 and 50 gives the
// stretches 0 to 18 and 25 to 40 to 43: the dash begun at 25 has 3 pixels left at the corner.
std::vector<std::vector<Vector2>> InkedStretches(const std::vector<Vector2>& path,
                                                 LinePattern pattern, Vector2 toPixels,
                                                 float scale) {
    const std::span<const float> lengths = PatternLengths(pattern);
    if (path.empty() || lengths.empty() || scale <= 0) {
        return path.empty() ? std::vector<std::vector<Vector2>>{}
                            : std::vector<std::vector<Vector2>>{path};
    }
    std::vector<std::vector<Vector2>> stretches{{path.front()}};
    std::size_t piece = 0;
    float left = lengths[0] * scale;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vector2 a = path[i - 1];
        const Vector2 b = path[i];
        // Only the length is measured in pixels; the cuts stay in the path's own units.
        const float length = std::hypot((b.x - a.x) * toPixels.x, (b.y - a.y) * toPixels.y);
        float done = 0;
        // The strict comparison keeps a segment of no length out of the loop, where the division
        // by length would fail.
        while (length - done > left) {
            done += left;
            const Vector2 at = a + (b - a) * (done / length);
            const bool wasInked = piece % 2 == 0;
            if (wasInked) {
                stretches.back().push_back(at);
            }
            piece = (piece + 1) % lengths.size();
            left = lengths[piece] * scale;
            if (!wasInked) {
                stretches.push_back({at});
            }
        }
        left -= length - done;
        if (piece % 2 == 0) {
            stretches.back().push_back(b);
        }
    }
    // Only a path of a single point leaves a stretch this short: it has no line to draw.
    std::erase_if(stretches, [](const std::vector<Vector2>& s) { return s.size() < 2; });
    return stretches;
}

PolylinePoints PatternedPolyline(const std::vector<Vector2>& path, LinePattern pattern,
                                 Vector2 toPixels, float scale) {
    const Color clear(0, 0, 0, 0);
    PolylinePoints points;
    const std::vector<std::vector<Vector2>> stretches =
        InkedStretches(path, pattern, toPixels, scale);
    for (std::size_t s = 0; s < stretches.size(); ++s) {
        const std::vector<Vector2>& stretch = stretches[s];
        if (s > 0) {
            // A hundredth of the hop: far enough to be kept apart, near enough to look sharp.
            const Vector2 from = stretches[s - 1].back();
            // For a gap from x 18 to 25 the hop is 0.07, which puts the transparent points at
            // 18.07 and 24.93.
            const Vector2 hop = (stretch.front() - from) * 0.01f;
            points.push_back({from + hop, clear, 1});
            points.push_back({stretch.front() - hop, clear, 1});
        }
        for (const Vector2 point : stretch) {
            points.push_back({point, Color::White(), 1});
        }
    }
    return points;
}

std::vector<float> StackLabels(const std::vector<float>& wantedTops, float height, float gap,
                               float frameTop, float frameBottom) {
    const std::size_t n = wantedTops.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so that labels wanting the same top keep the order they were given in.
    std::stable_sort(order.begin(), order.end(), [&wantedTops](std::size_t a, std::size_t b) {
        return wantedTops[a] < wantedTops[b];
    });
    const float lowest = frameBottom - height;
    std::vector<float> tops(n);
    // Down from the top, each below the one before; then up from the bottom, each above the one
    // after, into the frame; then down again where the frame cannot hold them all.
    for (std::size_t k = 0; k < n; ++k) {
        const float below = k == 0 ? frameTop : tops[order[k - 1]] + height + gap;
        tops[order[k]] = std::max(wantedTops[order[k]], below);
    }
    // With a height of 20, a gap of 2 and a frame from 4 to 100, tops wanted at 70, 75 and 78 come
    // out of the first pass as 70, 92 and 114. This one, from the lowest top allowed, 80, brings
    // them back to 36, 58 and 80.
    for (std::size_t k = n; k-- > 0;) {
        const float above = k + 1 == n ? lowest : tops[order[k + 1]] - height - gap;
        tops[order[k]] = std::min(tops[order[k]], above);
    }
    for (std::size_t k = 0; k < n; ++k) {
        tops[order[k]] = std::max(tops[order[k]], frameTop);
    }
    return tops;
}
