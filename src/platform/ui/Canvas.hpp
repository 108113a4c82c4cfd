#pragma once

#include "platform/core/Vector2.hpp"
#include "platform/gfx/Painter2D.hpp"

#include <vector>

namespace platform {

// The root of a UI tree, painted over the screen after the cameras. Its layout is made for
// a reference resolution and scaled to the screen (see CanvasScaleFactor); its LayoutRect
// spans the whole screen in canvas units. It paints the graphics of its tree, and the 2D
// painters inside it, in tree order (an object under its children); canvases paint in
// ascending sorting order, later ones on top.
class Canvas : public Cloneable<Canvas, Painter2D> {
public:
    Vector2 referenceResolution{1920.0f, 1080.0f};
    // 0 follows the screen's width, 1 its height.
    float matchWidthOrHeight = 0.5f;
    // Instead of matching, fits the whole reference on the screen (see CanvasExpandScaleFactor).
    bool expand = false;
    // Instead, spans the screen's shorter side with the reference's height, the longer side
    // holding at least minLongSide units (see CanvasShortSideScaleFactor): the canvas takes the
    // screen's proportions.
    bool shortSide = false;
    float minLongSide = 1600.0f;
    // Every text label under the canvas drawn this much larger (a projector's presentation
    // mode): 1, 1.25 or 1.5 as the app offers it.
    float textScale = 1.0f;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The screen in canvas units.
    Vector2 CanvasSize() const;

    void Paint(DrawList2D& list) override;

    // Shown canvases, in painting order (sorting order, then tree order).
    static std::vector<Canvas*> ShownCanvases();

protected:
    void OnShow() override;
    void OnLateFrame() override;

private:
    // Painters of the tree are painted here, not on their own.
    void ClaimPainters();
};

// The textScale of the canvas the object is on or under, 1 without one.
float TextScaleOver(const SceneObject& object);

} // namespace platform
