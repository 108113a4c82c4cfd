// How compared runs are told apart on a graph, on screen and on paper: each earlier run has a
// line pattern of its own (the current run is solid), and the labels at the curves' ends are
// stacked so that none covers another nor leaves the plot.
#pragma once

#include "platform/core/Vector2.hpp"
#include "platform/gfx/Polyline.hpp"

#include <cstddef>
#include <span>
#include <vector>

// EvenDash: the current run's dashed amounts on paper.
enum class LinePattern { Solid, EvenDash, LongDash, Dotted, DashDot };

// The pattern of compared run i, 0 the most recent: long dashes, dots, then dash-dot; a
// photocopy in grey keeps them apart.
LinePattern ComparedPattern(std::size_t i);

// The pattern's lengths in pixels, inked first, then blank, and so on; none for a solid line.
std::span<const float> PatternLengths(LinePattern pattern);

// The inked stretches of a path drawn with the pattern, its lengths `scale` times the pattern's
// (the path's units mapped to pixels by `toPixels`, x and y apart). A solid path is one stretch.
std::vector<std::vector<platform::Vector2>>
InkedStretches(const std::vector<platform::Vector2>& path, LinePattern pattern,
               platform::Vector2 toPixels = {1, 1}, float scale = 1);

// The stretches as one polyline's points: inked points opaque, the hops between stretches
// between transparent points a hair from their ends, so that a gap starts and ends sharply.
platform::PolylinePoints PatternedPolyline(const std::vector<platform::Vector2>& path,
                                           LinePattern pattern, platform::Vector2 toPixels = {1, 1},
                                           float scale = 1);

// Labels of the given height, each wanting its top at wantedTops[i] (y down): the tops they get,
// in the same order, at least `gap` apart in the wanted order and inside [frameTop, frameBottom]
// (as far as the frame holds them all).
std::vector<float> StackLabels(const std::vector<float>& wantedTops, float height, float gap,
                               float frameTop, float frameBottom);
