/*
 * Runs a layout callback when the object is shown, then again in a late frame when the size or
 * text scale differs from the last run.
 */
#include "app/ui/Reflow.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/LayoutRect.hpp"

using namespace platform;

void Reflow::LayOutNow() {
    const LayoutRect* rect = GetComponent<LayoutRect>();
    if (rect == nullptr || !layOut) {
        return;
    }
    const UiRect area = rect->Rect();
    // Noted before the callback runs, so a callback that resizes its own object brings another
    // run.
    _laidOutFor = area.Size();
    _laidOutForTextScale = TextScaleOver(Object());
    layOut({0, 0, area.width, area.height});
}

void Reflow::OnShow() {
    LayOutNow();
}

void Reflow::OnLateFrame() {
    LayOutIfChanged();
}

void Reflow::LayOutIfChanged() {
    const LayoutRect* rect = GetComponent<LayoutRect>();
    if (rect != nullptr &&
        (rect->Rect().Size() != _laidOutFor || TextScaleOver(Object()) != _laidOutForTextScale)) {
        LayOutNow();
    }
}

Reflow& AddReflow(SceneObject& object, std::function<void(const UiRect& area)> layOut) {
    auto& reflow = object.AddComponent<Reflow>();
    reflow.layOut = std::move(layOut);
    // Needed here because any earlier call returned at once, with layOut still empty.
    reflow.LayOutNow();
    return reflow;
}
