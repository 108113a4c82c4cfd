// Layout helpers for the screens: a screen's controls are placed by cutting its area into rows,
// columns and insets, in canvas units (x right, y down, from the area's top-left corner), so
// that a layout reads as its structure and lays itself out again for another window.
#pragma once

#include "platform/core/Ref.hpp"
#include "platform/ui/LayoutMath.hpp"

#include <initializer_list>
#include <vector>

namespace platform {
class SceneObject;
}

namespace ScreenLayout {

using platform::UiRect;
using platform::Vector2;

struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// A row's or a column's cell: fixed units, then shares of what the fixed cells and the gaps
// leave (never less than nothing).
struct Track {
    float units = 0;
    float share = 0;
};
inline Track Fixed(float units) {
    return {units, 0};
}
inline Track Share(float share = 1) {
    return {0, share};
}

// The area without its margins; an area smaller than its margins is empty at their middle.
UiRect Inset(const UiRect& area, float all);
UiRect Inset(const UiRect& area, Insets insets);
// Cells side by side, left to right, across the area's height.
std::vector<UiRect> Row(const UiRect& area, std::initializer_list<Track> cells, float gap = 0);
// Cells stacked, top to bottom, across the area's width.
std::vector<UiRect> Column(const UiRect& area, std::initializer_list<Track> cells, float gap = 0);
// Count equal cells side by side, or stacked.
std::vector<UiRect> EqualRow(const UiRect& area, int count, float gap = 0);
std::vector<UiRect> EqualColumn(const UiRect& area, int count, float gap = 0);
// A rectangle of the given size at fractions of the area: (0, 0) its top-left corner, (0.5, 0.5)
// its middle, (1, 1) its bottom-right corner; the rectangle's same point sits there.
UiRect Anchor(const UiRect& area, Vector2 fraction, Vector2 size);
// Cuts a strip off an edge of the area and returns it; the area keeps the rest, less the gap.
UiRect CutTop(UiRect& area, float height, float gap = 0);
UiRect CutBottom(UiRect& area, float height, float gap = 0);
UiRect CutLeft(UiRect& area, float width, float gap = 0);
UiRect CutRight(UiRect& area, float width, float gap = 0);
// The same rectangle from inside, at (0, 0): what a child of an object placed at rect lays out in.
UiRect Inner(const UiRect& rect);
// A window taller than wide stacks its panels.
bool IsPortrait(Vector2 size);

// Puts the object's layout rectangle at rect, in its parent's coordinates from the parent's
// top-left corner.
void Place(platform::SceneObject& object, const UiRect& rect);
// As long as the object is there.
void Place(const platform::Ref<platform::SceneObject>& object, const UiRect& rect);
// Puts the object, laid out at its own size in its own units, in the middle of rect and scaled
// as a whole to fit it, never above maxScale: a panel drawn for one size on a cell of any shape.
// Returns the scale.
float PlaceScaled(platform::SceneObject& object, const UiRect& rect, Vector2 size,
                  float maxScale = 1);
// A strip along the parent's top edge, `top` below it and `sides` in from its sides, as wide as
// the parent allows whatever its size.
platform::RectLayout AlongTop(float height, float top = 0, float sides = 0);
// Where a control sits until its screen's layout places it.
platform::RectLayout Unplaced();

} // namespace ScreenLayout
