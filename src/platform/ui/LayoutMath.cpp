/*
 * Pure arithmetic behind UI layout: the size and local rectangle of an element from its anchors,
 * the point its position is measured from, and three ways to scale a canvas to a screen. The scale
 * functions return 1 for sizes that are zero or negative, which avoids dividing by zero.
 */
#include "platform/ui/LayoutMath.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Vector2 LayoutSize(const RectLayout& layout, Vector2 parentSize) {
    // Anchors 0 to 1 in a parent 800 wide with a sizeDelta of -20 give a width of 780.
    return {parentSize.x * (layout.anchorMax.x - layout.anchorMin.x) + layout.sizeDelta.x,
            parentSize.y * (layout.anchorMax.y - layout.anchorMin.y) + layout.sizeDelta.y};
}

UiRect LocalRect(const RectLayout& layout, Vector2 parentSize) {
    const Vector2 size = LayoutSize(layout, parentSize);
    return {-layout.pivot.x * size.x, -layout.pivot.y * size.y, size.x, size.y};
}

Vector2 AnchorReference(const RectLayout& layout, const UiRect& parentLocalRect) {
    const Vector2 fraction{
        layout.anchorMin.x + (layout.anchorMax.x - layout.anchorMin.x) * layout.pivot.x,
        layout.anchorMin.y + (layout.anchorMax.y - layout.anchorMin.y) * layout.pivot.y};
    return parentLocalRect.PointAt(fraction);
}

float CanvasScaleFactor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) {
        return 1.0f;
    }
    const float m = Clamp01(match);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at match 0.5 give 1, where a
    // plain average gives 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

float CanvasExpandScaleFactor(Vector2 screen, Vector2 reference) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) {
        return 1.0f;
    }
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float CanvasShortSideScaleFactor(Vector2 screen, float shortSide, float minLongSide) {
    if (screen.x <= 0 || screen.y <= 0 || shortSide <= 0 || minLongSide <= 0) {
        return 1.0f;
    }
    // For a 1080 by 1920 screen, shortSide 360 and minLongSide 800, the ratios are 3 and 2.4; 2.4
    // wins and the canvas is 450 by 800 units.
    return std::min(std::min(screen.x, screen.y) / shortSide,
                    std::max(screen.x, screen.y) / minLongSide);
}

} // namespace platform
