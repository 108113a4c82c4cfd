#pragma once
// Geometry of layout rectangles. UI coordinates: x to the right, y downwards, like screen
// pixels. Anchors and pivots are fractions of a rectangle: (0, 0) its top-left corner,
// (1, 1) its bottom-right corner.

#include "platform/core/Vector2.hpp"

namespace platform {

struct UiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    // Point at fractions (u, v) of the rectangle.
    Vector2 PointAt(Vector2 fraction) const {
        return {x + width * fraction.x, y + height * fraction.y};
    }
    // Edges included on the top-left, excluded on the bottom-right.
    bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

// What a layout rectangle is configured with, relative to its parent's rectangle.
struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Size added to the anchors' span (the whole size when both anchors are one point).
    Vector2 sizeDelta{100, 100};
    // Pivot's offset from the anchor reference point.
    Vector2 anchoredPosition{0, 0};
};

// The rectangle's size inside a parent of the given size.
Vector2 LayoutSize(const RectLayout& layout, Vector2 parentSize);

// The rectangle in its own coordinates, whose origin is its pivot.
UiRect LocalRect(const RectLayout& layout, Vector2 parentSize);

// Where anchoredPosition (0, 0) puts the pivot, in the parent's coordinates (origin at the
// parent's pivot).
Vector2 AnchorReference(const RectLayout& layout, const UiRect& parentLocalRect);

// Scale of a canvas laid out for `reference` pixels on a screen of `screen` pixels:
// `match` 0 follows the width, 1 the height, in between blends them geometrically so that
// any aspect ratio keeps the layout inside the screen on average.
float CanvasScaleFactor(Vector2 screen, Vector2 reference, float match);
// Scale at which the whole `reference` fits on the screen, the smaller of the two ratios: a
// screen of another aspect ratio has margins on its longer side, never a cut.
float CanvasExpandScaleFactor(Vector2 screen, Vector2 reference);
// Scale at which `shortSide` units span the screen's shorter side, as long as the longer side
// then holds at least `minLongSide` units (else the longer side sets the scale): whichever way
// the screen is turned, the canvas is at least shortSide by minLongSide units, and the layouts
// reflow into what the screen adds.
float CanvasShortSideScaleFactor(Vector2 screen, float shortSide, float minLongSide);

} // namespace platform
