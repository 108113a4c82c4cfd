/*
 * Recomputes in each late frame the transform from curve units to the plotting area's screen
 * rectangle, and hands it to the curves below. The hour marks are spaced only when their holder is
 * shown.
 */
#include "app/run/GraphPlacement.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "simulation/SimuManager.hpp"

void GraphPlacement::OnLateFrame() {
    const platform::LayoutRect* area = Object().GetComponent<platform::LayoutRect>();
    if (area == nullptr) {
        return;
    }
    const platform::UiRect local = area->Rect();
    const platform::UiRect screen = area->ScreenRectangle();
    const platform::Vector2 units =
        curveUnits.x > 0 && curveUnits.y > 0 ? curveUnits : local.Size();
    if (units.x <= 0 || units.y <= 0) {
        return;
    }
    const float sx = screen.width / units.x;
    const float sy = screen.height / units.y;
    // The negative y scale counts height up from the rectangle's bottom edge. With units of 600 by
    // 300 on a 1200 by 600 rectangle both scales are 2, and y = 300 lands on screen.y.
    const auto transform =
        platform::Affine2D::ScaleThenMove(sx, -sy, screen.x, screen.y + screen.height);
    for (platform::PolylineShape* curve :
         Object().GetComponentsInChildren<platform::PolylineShape>()) {
        curve->localToScreen = transform;
    }
}

void HourMarkPlacement::OnShow() {
    const SimuManager* session = SimuManager::Instance().Get();
    const platform::LayoutRect* axis = Object().GetComponent<platform::LayoutRect>();
    if (session == nullptr || axis == nullptr || session->maxDuration <= 0) {
        return;
    }
    const float width = axis->Rect().width;
    const platform::Transform& marks = Object().GetTransform();
    for (std::size_t hour = 0; hour < marks.ChildCount(); ++hour) {
        if (auto* mark = marks.GetChild(hour).Object().GetComponent<platform::LayoutRect>()) {
            // Hours are turned into minutes: with a duration of 720 and a width of 600, mark 3
            // stands at 150.
            const float x = static_cast<float>(hour) * 60.0f / session->maxDuration * width;
            mark->SetAnchoredPosition({x, mark->AnchoredPosition().y});
        }
    }
}
