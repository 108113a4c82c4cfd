#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/ui/LayoutMath.hpp"

namespace platform {

// How a UI element sits on the screen: an affine map from its local coordinates (origin
// at its pivot, canvas units) to screen pixels.
struct ScreenPlacement {
    Vector2 origin;            // screen position of the local origin
    Vector2 scale{1.0f, 1.0f}; // screen pixels per local unit

    Vector2 ToScreen(Vector2 local) const {
        return {origin.x + local.x * scale.x, origin.y + local.y * scale.y};
    }
    Vector2 ToLocal(Vector2 screen) const {
        return {(screen.x - origin.x) / scale.x, (screen.y - origin.y) / scale.y};
    }
};

// A layout rectangle: where a UI element sits inside its parent's rectangle (see
// LayoutMath.hpp). The object's transform holds the pivot's position relative to the
// parent's pivot (its local position, x right, y down, canvas units) and the element's
// scale; the anchored position is kept when the parent's size changes, and a local
// position written directly to the transform is taken over at the next layout.
// On a Canvas object the rectangle is the whole screen in canvas units.
class LayoutRect : public Cloneable<LayoutRect> {
public:
    Vector2 AnchorMin() const { return _layout.anchorMin; }
    Vector2 AnchorMax() const { return _layout.anchorMax; }
    Vector2 Pivot() const { return _layout.pivot; }
    Vector2 SizeDelta() const { return _layout.sizeDelta; }
    Vector2 AnchoredPosition() const;
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    // Sets the whole configuration at once.
    void Configure(const RectLayout& layout);
    // Sets the size along one axis (0: horizontal, 1: vertical) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in local coordinates (origin at the pivot), canvas units.
    UiRect Rect() const;
    ScreenPlacement Placement() const;
    // Bounding rectangle on screen, in pixels.
    UiRect ScreenRectangle() const;
    // The screen point in local coordinates (origin at the pivot); false when the element
    // is scaled to nothing.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Applies pending position changes to this rectangle and all below it now, instead of
    // at the next use.
    static void ForceRebuildLayoutImmediate(LayoutRect& root);

private:
    bool IsCanvasRoot() const;
    const LayoutRect* ParentRect() const;
    // Parent's rectangle in its local coordinates, and its placement on screen.
    UiRect ParentLocalRect() const;
    ScreenPlacement ParentPlacement() const;
    // Takes over a local position written to the transform, then writes the anchored one.
    Vector2 SyncPosition(const UiRect& parentRect) const;
    // Applies edit to the current layout (see Configure).
    template <class Edit> void Change(Edit&& edit);

    RectLayout _layout;
    mutable bool _hasWritten = false;
    mutable Vector2 _written;
};

} // namespace platform
