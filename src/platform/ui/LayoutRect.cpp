/*
 * Places UI elements by resolving each rectangle against its parent's, up to a Canvas or, without
 * one, to the screen in pixels. Sizes are computed on demand and not cached, so a parent's resize
 * shows at the next read. Positions live both in the layout and in the transform, and SyncPosition
 * reconciles the two whenever a position or placement is asked for. Const getters can therefore
 * change the stored anchored position and write to the transform.
 */
#include "platform/ui/LayoutRect.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/ScreenSize.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Vector2 LayoutRect::AnchoredPosition() const {
    if (IsCanvasRoot()) {
        // A canvas root has no anchored position, and its transform is left alone.
        return {};
    }
    SyncPosition(ParentLocalRect());
    return _layout.anchoredPosition;
}

// The setters go through here. The anchored position keeps its value when an anchor is edited, so
// the element itself moves if its reference point does.
template <class Edit> void LayoutRect::Change(Edit&& edit) {
    // From the layout as it stands, a local position written to the transform included, so
    // that changing one value leaves the others where they are.
    AnchoredPosition();
    RectLayout layout = _layout;
    edit(layout);
    Configure(layout);
}

void LayoutRect::SetAnchorMin(Vector2 value) {
    Change([value](RectLayout& layout) { layout.anchorMin = value; });
}

void LayoutRect::SetAnchorMax(Vector2 value) {
    Change([value](RectLayout& layout) { layout.anchorMax = value; });
}

void LayoutRect::SetAnchors(Vector2 min, Vector2 max) {
    Change([min, max](RectLayout& layout) {
        layout.anchorMin = min;
        layout.anchorMax = max;
    });
}

void LayoutRect::SetPivot(Vector2 value) {
    Change([value](RectLayout& layout) { layout.pivot = value; });
}

void LayoutRect::SetSizeDelta(Vector2 value) {
    Change([value](RectLayout& layout) { layout.sizeDelta = value; });
}

void LayoutRect::SetAnchoredPosition(Vector2 value) {
    Change([value](RectLayout& layout) { layout.anchoredPosition = value; });
}

void LayoutRect::Configure(const RectLayout& layout) {
    if (!IsCanvasRoot()) {
        SyncPosition(ParentLocalRect());
    }
    _layout = layout;
    // The configured anchored position wins over the transform, which gets it at once: a
    // local position written afterwards is then taken over.
    _hasWritten = false;
    if (!IsCanvasRoot()) {
        SyncPosition(ParentLocalRect());
    }
}

// Solves LayoutSize for sizeDelta: in a parent 800 wide, anchors 0.25 to 0.75 span 400, so a size
// of 500 needs a sizeDelta of 100. An axis other than 0 is treated as vertical.
void LayoutRect::SetSizeWithCurrentAnchors(int axis, float size) {
    const UiRect parentRect = ParentLocalRect();
    Change([axis, size, parentRect](RectLayout& layout) {
        if (axis == 0) {
            layout.sizeDelta.x =
                size - parentRect.width * (layout.anchorMax.x - layout.anchorMin.x);
        } else {
            layout.sizeDelta.y =
                size - parentRect.height * (layout.anchorMax.y - layout.anchorMin.y);
        }
    });
}

bool LayoutRect::IsCanvasRoot() const {
    return Object().GetComponent<Canvas>() != nullptr;
}

// Looks at the direct parent only. A parent object without a LayoutRect ends the chain, and the
// element is then laid out against the whole screen.
const LayoutRect* LayoutRect::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent->Object().GetComponent<LayoutRect>() : nullptr;
}

UiRect LayoutRect::ParentLocalRect() const {
    if (const LayoutRect* parent = ParentRect()) {
        return parent->Rect();
    }
    // Outside any canvas: the screen itself, in pixels.
    const Vector2 screen = CurrentScreenSize();
    return {0, 0, screen.x, screen.y};
}

ScreenPlacement LayoutRect::ParentPlacement() const {
    const LayoutRect* parent = ParentRect();
    return parent != nullptr ? parent->Placement() : ScreenPlacement{};
}

// _written remembers the last position put into the transform, so a difference means other code
// moved the element. Say the reference is 400 and the anchored position 10, so 410 was written; if
// the transform now holds 450, the anchored position becomes 50. When the parent later grows and
// the reference becomes 500, the transform gets 550.
Vector2 LayoutRect::SyncPosition(const UiRect& parentRect) const {
    Transform& transform = GetTransform();
    const Vector3 local = transform.LocalPosition();
    const Vector2 reference = AnchorReference(_layout, parentRect);
    // Has to come before the write below, which would otherwise overwrite the moved position. On
    // the first call nothing has been written yet, so the layout wins over whatever x and y the
    // transform holds.
    if (_hasWritten && (local.x != _written.x || local.y != _written.y)) {
        const_cast<LayoutRect*>(this)->_layout.anchoredPosition =
            Vector2{local.x, local.y} - reference;
    }
    const Vector2 position = reference + _layout.anchoredPosition;
    if (!_hasWritten || position != _written) {
        // Layout governs x and y only; z keeps its value.
        transform.SetLocalPosition({position.x, position.y, local.z});
    }
    _written = position;
    _hasWritten = true;
    return position;
}

UiRect LayoutRect::Rect() const {
    if (const Canvas* canvas = Object().GetComponent<Canvas>()) {
        const Vector2 size = canvas->CanvasSize();
        // The origin is the top-left corner here, not a pivot, which matches the (0, 0) origin in
        // Placement.
        return {0, 0, size.x, size.y};
    }
    return LocalRect(_layout, ParentLocalRect().Size());
}

ScreenPlacement LayoutRect::Placement() const {
    if (const Canvas* canvas = Object().GetComponent<Canvas>()) {
        const float s = canvas->ScaleFactor();
        return {{0, 0}, {s, s}};
    }
    // The position is in the parent's units, so the parent's placement maps it to pixels, and
    // scales multiply down the tree: a canvas scale of 2 and a local scale of 0.5 give 1 pixel per
    // unit.
    const ScreenPlacement parentPlacement = ParentPlacement();
    const Vector2 position = SyncPosition(ParentLocalRect());
    const Vector3 scale = GetTransform().LocalScale();
    return {parentPlacement.ToScreen(position),
            {parentPlacement.scale.x * scale.x, parentPlacement.scale.y * scale.y}};
}

UiRect LayoutRect::ScreenRectangle() const {
    const UiRect local = Rect();
    const ScreenPlacement placement = Placement();
    const Vector2 a = placement.ToScreen(local.Min());
    const Vector2 b = placement.ToScreen(local.Max());
    // A negative scale swaps the corners: with a at 250 and b at 150, the result still starts at
    // 150 and is 100 wide.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool LayoutRect::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    const ScreenPlacement placement = Placement();
    // ToLocal divides by the scale. On failure localPoint is left untouched.
    if (placement.scale.x == 0 || placement.scale.y == 0) {
        return false;
    }
    localPoint = placement.ToLocal(screenPoint);
    return true;
}

bool LayoutRect::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    if (!ScreenPointToLocalPoint(screenPoint, local)) {
        return false;
    }
    // Tested in local units, so mirrored elements work too. The far edges are excluded, as in
    // UiRect::Contains.
    const UiRect rect = Rect();
    return local.x >= rect.x && local.y >= rect.y && local.x < rect.x + rect.width &&
           local.y < rect.y + rect.height;
}

void LayoutRect::ForceRebuildLayoutImmediate(LayoutRect& root) {
    for (LayoutRect* rect : root.Object().GetComponentsInChildren<LayoutRect>(true)) {
        // Called for the SyncPosition inside it; the result is dropped. Each call also syncs the
        // ancestors it passes through, so the order of the list does not matter.
        rect->Placement();
    }
}

} // namespace platform
