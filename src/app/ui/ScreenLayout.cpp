/*
 * Computes rectangles by cutting an area up, and hands the results to objects' layout rectangles.
 * Row and Column first turn their tracks into lengths and then lay these end to end; the equal
 * versions differ only in how the lengths are found. The Cut functions shrink the area passed to
 * them, so the order of successive cuts decides the layout. Place ties the two halves together by
 * anchoring an object at its parent's top-left corner, the origin these rectangles use.
 */
#include "app/ui/ScreenLayout.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/LayoutRect.hpp"

#include <algorithm>

namespace ScreenLayout {

namespace {

// The lengths of the cells along a length, gaps between them.
std::vector<float> Lengths(float length, std::initializer_list<Track> cells, float gap) {
    // For a length of 110 with a gap of 5, cells Fixed(20), Share(1) and Share(3) use 30 units for
    // the fixed cell and two gaps; the 80 left over are split into 20 and 60.
    float fixed = 0;
    float shares = 0;
    for (const Track& cell : cells) {
        fixed += cell.units;
        shares += cell.share;
    }
    if (cells.size() > 1) {
        fixed += gap * static_cast<float>(cells.size() - 1);
    }
    // Fixed cells are not shrunk: when they need more than the length, shares get 0 and the cells
    // run past the area's end.
    const float left = std::max(0.0f, length - fixed);
    std::vector<float> lengths;
    lengths.reserve(cells.size());
    for (const Track& cell : cells) {
        // Without any share the division is skipped and the spare length stays empty after the
        // last cell.
        lengths.push_back(cell.units + (shares > 0 ? left * cell.share / shares : 0));
    }
    return lengths;
}

std::vector<UiRect> RowOf(const UiRect& area, const std::vector<float>& widths, float gap) {
    std::vector<UiRect> rects;
    float x = area.x;
    for (float width : widths) {
        rects.push_back({x, area.y, width, area.height});
        x += width + gap;
    }
    return rects;
}

std::vector<UiRect> ColumnOf(const UiRect& area, const std::vector<float>& heights, float gap) {
    std::vector<UiRect> rects;
    float y = area.y;
    for (float height : heights) {
        rects.push_back({area.x, y, area.width, height});
        y += height + gap;
    }
    return rects;
}

std::vector<float> EqualLengths(float length, int count, float gap) {
    // Returns before the division by count below.
    if (count <= 0) {
        return {};
    }
    // Three cells in 100 with a gap of 5 are 30 each; gaps wider than the length give cells of 0.
    const float each =
        std::max(0.0f, length - gap * static_cast<float>(count - 1)) / static_cast<float>(count);
    return std::vector<float>(static_cast<std::size_t>(count), each);
}

} // namespace

UiRect Inset(const UiRect& area, float all) {
    return Inset(area, {all, all, all, all});
}

UiRect Inset(const UiRect& area, Insets insets) {
    const float width = area.width - insets.left - insets.right;
    const float height = area.height - insets.top - insets.bottom;
    // Each axis is judged by itself. A width of 10 with 8 taken from both sides comes to -6, so
    // the result sits at x + 5 with width 0.
    return {width >= 0 ? area.x + insets.left : area.x + area.width / 2,
            height >= 0 ? area.y + insets.top : area.y + area.height / 2, std::max(width, 0.0f),
            std::max(height, 0.0f)};
}

std::vector<UiRect> Row(const UiRect& area, std::initializer_list<Track> cells, float gap) {
    return RowOf(area, Lengths(area.width, cells, gap), gap);
}

std::vector<UiRect> Column(const UiRect& area, std::initializer_list<Track> cells, float gap) {
    return ColumnOf(area, Lengths(area.height, cells, gap), gap);
}

std::vector<UiRect> EqualRow(const UiRect& area, int count, float gap) {
    return RowOf(area, EqualLengths(area.width, count, gap), gap);
}

std::vector<UiRect> EqualColumn(const UiRect& area, int count, float gap) {
    return ColumnOf(area, EqualLengths(area.height, count, gap), gap);
}

UiRect Anchor(const UiRect& area, Vector2 fraction, Vector2 size) {
    const Vector2 point = area.PointAt(fraction);
    // With fraction (1, 1), a 20x10 box in a 100x50 area at the origin starts at (80, 40), so the
    // two bottom-right corners meet.
    return {point.x - size.x * fraction.x, point.y - size.y * fraction.y, size.x, size.y};
}

UiRect CutTop(UiRect& area, float height, float gap) {
    height = std::min(height, area.height);
    const UiRect strip{area.x, area.y, area.width, height};
    // The gap is taken only as far as there is room, so the area's height never drops below 0.
    // Cutting 30 with a gap of 10 from 100 leaves 60, starting 40 lower.
    const float taken = std::min(height + gap, area.height);
    area.y += taken;
    area.height -= taken;
    return strip;
}

UiRect CutBottom(UiRect& area, float height, float gap) {
    height = std::min(height, area.height);
    // Worked out before the area shrinks, as the strip's position depends on the full height.
    const UiRect strip{area.x, area.y + area.height - height, area.width, height};
    area.height -= std::min(height + gap, area.height);
    return strip;
}

UiRect CutLeft(UiRect& area, float width, float gap) {
    width = std::min(width, area.width);
    const UiRect strip{area.x, area.y, width, area.height};
    const float taken = std::min(width + gap, area.width);
    area.x += taken;
    area.width -= taken;
    return strip;
}

UiRect CutRight(UiRect& area, float width, float gap) {
    width = std::min(width, area.width);
    // Measured from the right edge, so this too must come before the width is reduced; the area's
    // x stays as it is.
    const UiRect strip{area.x + area.width - width, area.y, width, area.height};
    area.width -= std::min(width + gap, area.width);
    return strip;
}

UiRect Inner(const UiRect& rect) {
    return {0, 0, rect.width, rect.height};
}

bool IsPortrait(Vector2 size) {
    // A square counts as landscape.
    return size.y > size.x;
}

void Place(platform::SceneObject& object, const UiRect& rect) {
    platform::LayoutRect* layout = object.GetComponent<platform::LayoutRect>();
    if (layout == nullptr) {
        layout = &object.AddComponent<platform::LayoutRect>();
    }
    platform::RectLayout box;
    // With anchors and pivot all at the top-left corner, the anchored position is simply the
    // rectangle's corner and the size delta its size.
    box.anchorMin = box.anchorMax = {0, 0};
    box.pivot = {0, 0};
    box.sizeDelta = rect.Size();
    box.anchoredPosition = rect.Min();
    layout->Configure(box);
}

void Place(const platform::Ref<platform::SceneObject>& object, const UiRect& rect) {
    if (platform::SceneObject* o = object.Get()) {
        Place(*o, rect);
    }
}

float PlaceScaled(platform::SceneObject& object, const UiRect& rect, Vector2 size, float maxScale) {
    float scale = maxScale;
    if (size.x > 0 && size.y > 0) {
        // A 600x300 panel in a 300x200 cell gets 0.5, the smaller ratio; drawn 300x150, it has 25
        // units free above and below.
        scale = std::max(0.0f, std::min({maxScale, rect.width / size.x, rect.height / size.y}));
    }
    // The object keeps its unscaled size while the offset counts the scaled one. This works
    // because Place puts the pivot at the top-left corner, which scaling leaves in position.
    Place(object, {rect.x + (rect.width - size.x * scale) * 0.5f,
                   rect.y + (rect.height - size.y * scale) * 0.5f, size.x, size.y});
    object.GetTransform().SetLocalScale({scale, scale, 1});
    return scale;
}

platform::RectLayout AlongTop(float height, float top, float sides) {
    platform::RectLayout strip;
    strip.anchorMin = {0, 0};
    strip.anchorMax = {1, 0};
    strip.pivot = {0, 0};
    // The anchors already span the parent's width, so this is a difference from it: sides of 20 in
    // a parent 800 wide leave 760.
    strip.sizeDelta = {-2 * sides, height};
    strip.anchoredPosition = {sides, top};
    return strip;
}

platform::RectLayout Unplaced() {
    platform::RectLayout box;
    box.anchorMin = box.anchorMax = box.pivot = {0, 0};
    box.sizeDelta = {0, 0};
    return box;
}

} // namespace ScreenLayout
