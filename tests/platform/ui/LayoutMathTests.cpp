/*
 * Checks the pure layout arithmetic with tables of inputs and hand-computed results. One part
 * turns anchors, pivot and size into rectangles, with y growing downwards and anchor (0, 0) at the
 * top left. The other turns a screen size into a canvas scale under three different policies,
 * where canvas units are screen pixels divided by the scale.
 */
#include "platform/ui/LayoutMath.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The size is the anchor span times the parent size plus sizeDelta, and the local rectangle starts
// at minus pivot times size. With margins, 1920 - 40 = 1880 wide and half of that to the left of
// the pivot gives x = -940. The reference is the point of the anchor span chosen by the pivot, in
// the parent's coordinates.
TEST(LayoutMath, PlacesRectanglesByAnchorsPivotSizeAndPosition) {
    const UiRect parent{-960, -540, 1920, 1080}; // a canvas with its pivot at the centre
    const struct {
        const char* what;
        RectLayout layout;
        UiRect expectedLocal;
        Vector2 expectedReference;
    } cases[] = {
        {"centred point anchors",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {}},
         {-100, -50, 200, 100},
         {0, 0}},
        {"top-left corner, pivot top-left",
         {{0, 0}, {0, 0}, {0, 0}, {300, 80}, {}},
         {0, 0, 300, 80},
         {-960, -540}},
        {"bottom-right corner, pivot bottom-right",
         {{1, 1}, {1, 1}, {1, 1}, {50, 60}, {}},
         {-50, -60, 50, 60},
         {960, 540}},
        {"stretched with margins",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {}},
         {-940, -530, 1880, 1060},
         {0, 0}},
        {"stretched horizontally along the top",
         {{0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {}},
         {-960, 0, 1920, 100},
         {0, -540}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalRect(c.layout, parent.Size()), c.expectedLocal) << c.what;
        EXPECT_EQ(AnchorReference(c.layout, parent), c.expectedReference) << c.what;
    }
}

// Match 0 takes the width ratio and 1 the height ratio; between them the blend is geometric. At
// 1920x540 the ratios are 1 and 0.5, so 0.5 gives sqrt(0.5) = 0.7071, where a plain average would
// give 0.75.
TEST(LayoutMath, CanvasScaleFollowsWidthHeightOrBoth) {
    const Vector2 reference{1920, 1080};
    const struct {
        Vector2 screen;
        float match;
        float expected;
    } cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},       {{960, 540}, 0.5f, 0.5f},
        {{3840, 2160}, 0.0f, 2.0f},       {{1080, 1920}, 0.0f, 0.5625f},
        {{1080, 1920}, 1.0f, 1.7777778f}, {{1920, 540}, 0.5f, 0.70710677f},
        {{800, 600}, 1.0f, 0.5555556f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(CanvasScaleFactor(c.screen, reference, c.match), c.expected, 1e-5f)
            << c.screen << " match " << c.match;
    }
    // An empty screen yields 1 instead of 0, so that dividing by the scale stays possible.
    EXPECT_EQ(CanvasScaleFactor({0, 0}, reference, 0.5f), 1.0f);
}

TEST(LayoutMath, AnExpandingCanvasFitsTheWholeReferenceOnAnyScreen) {
    const Vector2 reference{1920, 1080};
    const struct {
        Vector2 screen;
        float expected;
    } cases[] = {
        {{1920, 1080}, 1.0f},      {{1280, 720}, 0.6666667f}, {{1024, 768}, 0.5333333f},
        {{1280, 800}, 0.6666667f}, {{2560, 1080}, 1.0f},      {{1080, 1920}, 0.5625f},
    };
    for (const auto& c : cases) {
        // The smaller of the two ratios wins: 1024x768 gives min(0.5333, 0.7111) = 0.5333. The two
        // bounds below allow a little for float rounding.
        const float scale = CanvasExpandScaleFactor(c.screen, reference);
        EXPECT_NEAR(scale, c.expected, 1e-5f) << c.screen;
        EXPECT_LE(reference.x * scale, c.screen.x + 1e-3f) << c.screen;
        EXPECT_LE(reference.y * scale, c.screen.y + 1e-3f) << c.screen;
    }
    EXPECT_EQ(CanvasExpandScaleFactor({0, 0}, reference), 1.0f);
}

TEST(LayoutMath, AShortSideCanvasIsAtLeast1080By1600UnitsWhicheverWayTheScreenIsTurned) {
    const struct {
        Vector2 screen;
        Vector2 canvas;
    } cases[] = {
        {{1920, 1080}, {1920, 1080}}, {{1280, 720}, {1920, 1080}},  {{1024, 768}, {1600, 1200}},
        {{1280, 800}, {1728, 1080}},  {{800, 1280}, {1080, 1728}},  {{2560, 1080}, {2560, 1080}},
        {{1080, 1920}, {1080, 1920}}, {{1000, 1000}, {1600, 1600}},
    };
    for (const auto& c : cases) {
        // The scale is the smaller of short side / 1080 and long side / 1600, which makes it
        // independent of orientation. For 1024x768 that is min(0.711, 0.64) = 0.64, a canvas of
        // 1600x1200; for 1280x800 the short side decides instead, giving 1728x1080.
        const float scale = CanvasShortSideScaleFactor(c.screen, 1080, 1600);
        EXPECT_NEAR(c.screen.x / scale, c.canvas.x, 0.05f) << c.screen;
        EXPECT_NEAR(c.screen.y / scale, c.canvas.y, 0.05f) << c.screen;
    }
    EXPECT_EQ(CanvasShortSideScaleFactor({0, 0}, 1080, 1600), 1.0f);
}

// Half-open bounds mean that a point on the border shared by two adjacent rectangles belongs to
// just one of them.
TEST(LayoutMath, RectContainsItsTopLeftEdgeButNotItsBottomRight) {
    const UiRect r{10, 20, 30, 40};
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_FALSE(r.Contains({20, 60}));
    EXPECT_FALSE(r.Contains({9.9f, 30}));
}

} // namespace
} // namespace platform
