/*
 * Draws a hollow rectangle around a control that has the focus. The frame is a child of what it
 * surrounds and finds its control by walking up the parents. Its colour is picked when it is
 * shown, while Populate asks Shows on every draw, so no focus state is stored here that could go
 * stale.
 */
#include "app/ui/FocusFrame.hpp"

#include "app/AppBuild.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiFactory.hpp"

using namespace platform;

Selectable* FocusFrame::Control() const {
    // The nearest control above: a frame may lie around a part of it (a line of a wrapped link).
    for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (Selectable* control = t->Object().GetComponent<Selectable>()) {
            return control;
        }
    }
    return nullptr;
}

bool FocusFrame::KeyboardInUse() {
    const EventSystem* system = EventSystem::Current();
    return system != nullptr && system->KeyboardInUse();
}

bool FocusFrame::Shows() const {
    const Selectable* control = Control();
    return KeyboardInUse() && control != nullptr && control->IsShown() && control->HasSelection() &&
           control->IsInteractable();
}

// The search starts at the control's parent, because the frame lies outside the control and is
// seen against what is behind it. Images with an alpha under 0.5 are passed over.
Color FocusFrame::Backdrop(const SceneObject& control) {
    for (const Transform* t = control.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (const Image* image = t->Object().GetComponent<Image>();
            image != nullptr && image->color.a >= 0.5f) {
            return image->color;
        }
    }
    return AppStyle::Background;
}

Color FocusFrame::ColourOn(Color backdrop) {
    // Green weighs most and blue least, as the eye sees them. Pure green gives 0.7152 and so the
    // dark ink, pure blue gives 0.0722 and so the accent.
    const float luminance = 0.2126f * backdrop.r + 0.7152f * backdrop.g + 0.0722f * backdrop.b;
    return luminance < 0.5f ? AppStyle::Accent : AppStyle::DarkInk;
}

void FocusFrame::OnShow() {
    if (const Selectable* control = Control()) {
        color = ColourOn(Backdrop(control->Object()));
    }
}

void FocusFrame::Populate(DrawList2D& list) const {
    const LayoutRect* rect = Rect();
    const Canvas* canvas = Object().GetComponentInParent<Canvas>();
    if (rect == nullptr || canvas == nullptr || !Shows()) {
        return;
    }
    const UiRect r = rect->ScreenRectangle();
    // The width is in canvas units and the rectangle in screen units: 5 at a scale of 2 draws 10.
    const float w = Width * canvas->ScaleFactor();
    const Color drawn = DrawnColor();
    list.AddRect({r.x, r.y, r.width, w}, drawn);
    list.AddRect({r.x, r.y + r.height - w, r.width, w}, drawn);
    // The side bars stop short of the top and bottom ones, so no corner is drawn twice, which
    // would show as a darker spot in a translucent colour.
    list.AddRect({r.x, r.y + w, w, r.height - 2 * w}, drawn);
    list.AddRect({r.x + r.width - w, r.y + w, w, r.height - 2 * w}, drawn);
}

FocusFrame& AddFocusFrame(Scene& scene, Selectable& control) {
    return AddFocusFrame(scene, control.Object());
}

FocusFrame& AddFocusFrame(Scene& scene, SceneObject& around) {
    // Negative margins push the frame's rectangle 9 beyond the object on each side: the outer 5
    // are the frame and the inner 4 stay empty.
    constexpr float Out = FocusFrame::Gap + FocusFrame::Width;
    SceneObject& object = UiFactory::CreateElement(scene, "FocusFrame", around,
                                                   UiFactory::Fill(-Out, -Out, -Out, -Out));
    auto& frame = object.AddComponent<FocusFrame>();
    frame.raycastTarget = false;
    return frame;
}
