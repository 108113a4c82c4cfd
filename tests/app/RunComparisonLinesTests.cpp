// The compared runs' line patterns and the stacking of the labels at their curves' ends.
#include "app/tools/RunComparisonLines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace {

using platform::Vector2;

// Sums the segments' lengths, each axis scaled to pixels first, as the two scales may differ. A
// stretch of no point or of one has length 0.
float Length(const std::vector<Vector2>& stretch, Vector2 toPixels = {1, 1}) {
    float length = 0;
    for (std::size_t i = 1; i < stretch.size(); ++i) {
        length += std::hypot((stretch[i].x - stretch[i - 1].x) * toPixels.x,
                             (stretch[i].y - stretch[i - 1].y) * toPixels.y);
    }
    return length;
}

TEST(RunComparisonLinesTest, EachComparedRunHasItsOwnPatternNeverSolid) {
    std::set<LinePattern> seen;
    for (std::size_t i = 0; i < 3; ++i) {
        const LinePattern pattern = ComparedPattern(i);
        EXPECT_NE(pattern, LinePattern::Solid) << "run " << i;
        EXPECT_NE(pattern, LinePattern::EvenDash) << "run " << i << " looks like a dashed amount";
        EXPECT_FALSE(PatternLengths(pattern).empty());
        seen.insert(pattern);
    }
    // A set drops duplicates, so three entries mean three different patterns.
    EXPECT_EQ(seen.size(), 3u);
}

// A long straight path, scaled in x: each pattern inks its own stretches, in order, starting
// inked, measured in pixels.
TEST(RunComparisonLinesTest, StretchesFollowThePatternInPixels) {
    // One unit in x is two pixels, so the path of 150 units is 300 pixels long; a pattern measured
    // in path units would come out twice too long here.
    const Vector2 toPixels{2, 1};
    const std::vector<Vector2> path{{0, 0}, {50, 0}, {100, 0}, {150, 0}};
    for (const LinePattern pattern : {LinePattern::LongDash, LinePattern::Dotted,
                                      LinePattern::DashDot, LinePattern::EvenDash}) {
        SCOPED_TRACE(static_cast<int>(pattern));
        const std::span<const float> lengths = PatternLengths(pattern);
        const auto stretches = InkedStretches(path, pattern, toPixels);
        ASSERT_GT(stretches.size(), 3u);
        EXPECT_EQ(stretches.front().front().x, 0);
        // The last stretch is left out, as the end of the path may cut it short.
        for (std::size_t s = 0; s + 1 < stretches.size(); ++s) {
            // The lengths alternate inked and blank, and the pattern repeats. With four lengths,
            // stretch 0 takes entries 0 and 1, stretch 1 takes 2 and 3, and stretch 2 starts again
            // at 0.
            const float inked = lengths[(2 * s) % lengths.size()];
            const float blank = lengths[(2 * s + 1) % lengths.size()];
            EXPECT_NEAR(Length(stretches[s], toPixels), inked, 1e-3f) << "stretch " << s;
            // The path is flat, so the difference in x is the whole gap.
            EXPECT_NEAR((stretches[s + 1].front().x - stretches[s].back().x) * toPixels.x, blank,
                        1e-3f)
                << "gap after stretch " << s;
        }
    }
    // Twice the scale, twice the lengths.
    const auto doubled = InkedStretches(path, LinePattern::LongDash, {1, 1}, 2);
    EXPECT_NEAR(Length(doubled.front()), 2 * PatternLengths(LinePattern::LongDash)[0], 1e-3f);
    const auto solid = InkedStretches(path, LinePattern::Solid);
    // A solid line is one stretch with the path's points unchanged, and a path without points has
    // no stretch at all.
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid.front(), path);
    EXPECT_TRUE(InkedStretches({}, LinePattern::Dotted).empty());
}

// Along a bending path the pattern carries on over the corners, its stretches on the path.
TEST(RunComparisonLinesTest, PatternsRunAroundCorners) {
    const std::vector<Vector2> path{{0, 0}, {10, 0}, {10, 10}, {40, 10}};
    const auto stretches = InkedStretches(path, LinePattern::LongDash);
    ASSERT_GE(stretches.size(), 2u);
    // The first dash takes the 10 units up to the corner and 8 more after it, ending at (10, 8).
    EXPECT_NEAR(Length(stretches[0]), 18, 1e-3f);
    EXPECT_EQ(stretches[0][1], (Vector2{10, 0})) << "the corner is kept in the stretch";
    float inked = 0;
    for (const auto& stretch : stretches) {
        inked += Length(stretch);
    }
    // 50 long: inked 0-18 and 25-43.
    EXPECT_NEAR(inked, 36, 1e-3f);
}

// The polyline hides the gaps between transparent points a hair from the stretches' ends.
TEST(RunComparisonLinesTest, PolylineGapsAreTransparent) {
    const std::vector<Vector2> path{{0, 0}, {100, 0}};
    const platform::PolylinePoints points = PatternedPolyline(path, LinePattern::LongDash);
    const auto stretches = InkedStretches(path, LinePattern::LongDash);
    std::size_t opaque = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].color.a > 0) {
            ++opaque;
            continue;
        }
        // Transparent points come in pairs, inside a gap.
        ASSERT_LT(i + 1, points.size());
        EXPECT_EQ(points[i + 1].color.a, 0);
        // The pair lies strictly between its opaque neighbours, in the path's direction, so the
        // fade from opaque to transparent stays inside the gap.
        EXPECT_LT(points[i].point.x, points[i + 1].point.x);
        EXPECT_GT(points[i].point.x, points[i - 1].point.x);
        EXPECT_LT(points[i + 1].point.x, points[i + 2].point.x);
        // Steps over the second point of the pair; the loop's own increment then goes on to the
        // next opaque point.
        ++i;
    }
    std::size_t inkedPoints = 0;
    for (const auto& stretch : stretches) {
        inkedPoints += stretch.size();
    }
    EXPECT_EQ(opaque, inkedPoints);
    // Two transparent points for each gap between stretches, none after the last one. Three
    // stretches of two points would give 6 + 2 * 2 = 10 points.
    EXPECT_EQ(points.size(), inkedPoints + 2 * (stretches.size() - 1));
    EXPECT_EQ(PatternedPolyline(path, LinePattern::Solid).size(), 2u);
}

// The tops the labels ask for, in any order and possibly outside the frame.
struct StackCase {
    const char* name;
    std::vector<float> wanted;
};

// Labels 20 high, 2 apart, in a frame from 0 to 100: never overlapping, inside the frame, in the
// order wanted, and where they are apart already, where they wanted.
TEST(RunComparisonLinesTest, LabelsAreStackedApartInsideTheFrame) {
    // Four labels at one place need 4 * 20 + 3 * 2 = 86 of the 100 available, so every case can be
    // met. In "under the bottom" the lowest top can be 80 at most, which pushes the others up to
    // 58 and 36 or less.
    const StackCase cases[] = {
        {"apart", {5, 40, 70}},
        {"one place", {50, 50, 50, 50}},
        {"over the top", {-30, -10, 0}},
        {"under the bottom", {90, 95, 120}},
        {"mixed order", {60, 10, 58, 12}},
        {"one", {200}},
        {"none", {}},
    };
    constexpr float Height = 20;
    constexpr float Gap = 2;
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> tops = StackLabels(c.wanted, Height, Gap, 0, 100);
        ASSERT_EQ(tops.size(), c.wanted.size());
        // Results come back in the order of the input, not from top to bottom, so indices are
        // sorted by top to compare each label with the one just above it.
        std::vector<std::size_t> order(tops.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return tops[a] < tops[b]; });
        for (std::size_t k = 0; k < tops.size(); ++k) {
            EXPECT_GE(tops[order[k]], 0);
            EXPECT_LE(tops[order[k]] + Height, 100 + 1e-4f);
            if (k > 0) {
                EXPECT_GE(tops[order[k]] - tops[order[k - 1]], Height + Gap - 1e-4f);
                // Labels that wanted the same place may come out in either order.
                EXPECT_LE(c.wanted[order[k - 1]], c.wanted[order[k]]) << "order changed";
            }
        }
    }
    // These are 35 and 30 apart, more than the 22 needed, so nothing moves.
    EXPECT_EQ(StackLabels({5, 40, 70}, Height, Gap, 0, 100), (std::vector<float>{5, 40, 70}));
    // 80 + 20 touches the frame's end exactly, which still counts as inside.
    EXPECT_EQ(StackLabels({80}, Height, Gap, 0, 100), (std::vector<float>{80}));
    EXPECT_EQ(StackLabels({-5}, Height, Gap, 0, 100), (std::vector<float>{0}));
}

} // namespace
