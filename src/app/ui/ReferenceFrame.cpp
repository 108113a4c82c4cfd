/*
 * Fits a frame into its parent with one scale for both axes, and writes size and scale only where
 * they differ, since this runs every late frame.
 */
#include "app/ui/ReferenceFrame.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/LayoutRect.hpp"

#include <algorithm>

using namespace platform;

void ReferenceFrame::Fit() {
    LayoutRect* rect = GetComponent<LayoutRect>();
    const Transform* parent = GetTransform().Parent();
    const LayoutRect* parentRect =
        parent != nullptr ? parent->Object().GetComponent<LayoutRect>() : nullptr;
    if (rect == nullptr || parentRect == nullptr || reference.x <= 0 || reference.y <= 0) {
        return;
    }
    const Vector2 canvas = parentRect->Rect().Size();
    // An empty canvas would give a scale of 0, which the covering size is divided by.
    if (canvas.x <= 0 || canvas.y <= 0) {
        return;
    }
    // The tighter axis decides. A 1280x1024 canvas gives 2/3, so the frame takes 1280x720 of it,
    // or covers it with 1920x1536 units.
    const float scale = std::min({1.0f, canvas.x / reference.x, canvas.y / reference.y});
    const Vector2 size = cover ? canvas / scale : reference;
    if (rect->SizeDelta() != size || rect->AnchorMin() != Vector2{0.5f, 0.5f} ||
        rect->AnchorMax() != Vector2{0.5f, 0.5f}) {
        RectLayout layout;
        layout.sizeDelta = size;
        rect->Configure(layout);
    }
    const Vector3 local{scale, scale, 1};
    if (GetTransform().LocalScale() != local) {
        GetTransform().SetLocalScale(local);
    }
}
