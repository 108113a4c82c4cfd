/*
 * Paints a canvas's object tree into a draw list and works out the canvas's scale and size from
 * the current screen. Paint claims the tree's painters, then walks the tree through PaintSubtree.
 * ShownCanvases gives the order in which canvases are to be painted.
 */
#include "platform/ui/Canvas.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/LayoutMath.hpp"
#include "platform/ui/ScreenSize.hpp"

#include <algorithm>

namespace platform {

namespace {

// Paints an object's own components before its children, so children land on top. The canvas
// itself is skipped, since painting it from here would call Paint again without end.
void PaintSubtree(const SceneObject& object, DrawList2D& list, const Canvas& canvas) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (!component.IsShown() || &component == &canvas) {
            continue;
        }
        if (const auto* graphic = dynamic_cast<const Graphic*>(&component)) {
            graphic->Populate(list);
        } else if (auto* painter = dynamic_cast<Painter2D*>(&component);
                   painter != nullptr && dynamic_cast<Canvas*>(painter) == nullptr) {
            painter->Paint(list);
        }
    }
    const Transform& transform = object.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        const SceneObject& child = transform.GetChild(i).Object();
        // A nested canvas paints on its own.
        if (child.GetComponent<Canvas>() == nullptr) {
            PaintSubtree(child, list, canvas);
        }
    }
}

} // namespace

// The nearest canvas decides alone: a nested canvas at 1 under one at 1.5 gives 1, not a product.
float TextScaleOver(const SceneObject& object) {
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        if (const Canvas* canvas = at->Object().GetComponent<Canvas>()) {
            return canvas->textScale;
        }
    }
    return 1.0f;
}

float Canvas::ScaleFactor() const {
    if (shortSide) {
        return CanvasShortSideScaleFactor(CurrentScreenSize(), referenceResolution.y, minLongSide);
    }
    return expand ? CanvasExpandScaleFactor(CurrentScreenSize(), referenceResolution)
                  : CanvasScaleFactor(CurrentScreenSize(), referenceResolution, matchWidthOrHeight);
}

// A 3840 x 2160 screen at a factor of 2 is 1920 x 1080 units.
Vector2 Canvas::CanvasSize() const {
    return CurrentScreenSize() / ScaleFactor();
}

void Canvas::Paint(DrawList2D& list) {
    ClaimPainters();
    PaintSubtree(Object(), list, *this);
}

void Canvas::OnShow() {
    ClaimPainters();
}

void Canvas::OnLateFrame() {
    ClaimPainters();
}

// Repeated on show, every late frame and before painting, so that painters added to the tree later
// are claimed as well.
void Canvas::ClaimPainters() {
    for (Painter2D* painter : Object().GetComponentsInChildren<Painter2D>(true)) {
        if (dynamic_cast<Canvas*>(painter) == nullptr) {
            painter->standalone = false;
        }
    }
}

std::vector<Canvas*> Canvas::ShownCanvases() {
    Scene* scene = Scene::Current();
    if (scene == nullptr) {
        return {};
    }
    std::vector<Canvas*> canvases = scene->FindAll<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) { return !c->IsShown(); });
    // Stable, so canvases of equal order stay as FindAll listed them: orders 1, 0, 1 become 0,
    // then the two 1s in their former sequence.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

} // namespace platform
