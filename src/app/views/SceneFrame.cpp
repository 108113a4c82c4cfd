/*
 * Keeps the main camera's lens and the canvas labels in step with the place of the scene frame on
 * the canvas. PlaceSceneFrame scales and centres the frame, then has its lens component turn the
 * frame's screen rectangle into camera settings. Labels project their model point through that
 * camera and read the lens height back as their scale, so the lens must be current before a label
 * follows.
 */
#include "app/views/SceneFrame.hpp"

#include "app/ui/ScreenLayout.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/gfx/Camera.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/ScreenSize.hpp"
#include "platform/ui/TextLabel.hpp"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// Looks the main camera up only while the cache is empty, so a later change of main camera goes
// unnoticed as long as the cached one holds. Null when there is none.
Camera* Found(Ref<Camera>& cache) {
    if (!cache) {
        if (Camera* main = Camera::Main()) {
            cache = Ref<Camera>(*main);
        }
    }
    return cache.Get();
}

} // namespace

Vector3 SceneFrame::ScreenPoint(const Camera& camera, Vector3 world) {
    const Vector3 pixel = camera.WorldToScreenPoint(world);
    const Vector2 screen = CurrentScreenSize();
    const float width = static_cast<float>(std::max(camera.PixelWidth(), 1));
    const float height = static_cast<float>(std::max(camera.PixelHeight(), 1));
    return {pixel.x / width * screen.x, pixel.y / height * screen.y, pixel.z};
}

Camera* SceneFrameLens::MainCamera() {
    return Found(_camera);
}

void SceneFrameLens::Apply() {
    Camera* camera = MainCamera();
    const LayoutRect* rect = GetComponent<LayoutRect>();
    if (camera == nullptr || rect == nullptr) {
        return;
    }
    // In fractions of the screen, which the canvas and the camera's picture both cover.
    const Vector2 screen = CurrentScreenSize();
    const float width = screen.x;
    const float height = screen.y;
    const UiRect onScreen = rect->ScreenRectangle();
    // An empty screen would divide by zero; here the lens keeps its last value.
    if (width <= 0 || height <= 0 || onScreen.width <= 0 || onScreen.height <= 0) {
        return;
    }
    camera->settings.lens = {onScreen.x / width, onScreen.y / height, onScreen.width / width,
                             onScreen.height / height};
}

void SceneFrameLens::OnHide() {
    if (Camera* camera = MainCamera()) {
        camera->settings.lens = {};
    }
}

float PlaceSceneFrame(SceneObject& frame, const UiRect& cell, const UiRect& region) {
    if (region.width <= 0 || region.height <= 0) {
        return 0;
    }
    // The tighter axis decides: a 550x850 cell and the 1100x850 view area give min(0.5, 1) = 0.5.
    const float scale =
        std::max(0.0f, std::min(cell.width / region.width, cell.height / region.height));
    const Vector2 middle = cell.Center() - region.Center() * scale;
    ScreenLayout::Place(frame, {middle.x, middle.y, SceneFrame::Size.x, SceneFrame::Size.y});
    frame.GetTransform().SetLocalScale({scale, scale, 1});
    // Only after the position and scale are set, since the lens is read from the resulting
    // rectangle.
    if (auto* lens = frame.GetComponent<SceneFrameLens>()) {
        lens->Apply();
    }
    return scale;
}

void StayOnScenePoint::Follow() {
    Camera* camera = Found(_camera);
    LayoutRect* rect = GetComponent<LayoutRect>();
    const Transform* parent = GetTransform().Parent();
    const LayoutRect* layer =
        parent != nullptr ? parent->Object().GetComponent<LayoutRect>() : nullptr;
    Transform* m = model.Get();
    if (camera == nullptr || layer == nullptr || m == nullptr) {
        return;
    }
    const Vector3 pixel = SceneFrame::ScreenPoint(*camera, m->TransformPoint(point));
    Vector2 local;
    // A point behind the camera has no usable projection, so the label stays where it was.
    if (pixel.z <= 0 || !layer->ScreenPointToLocalPoint({pixel.x, pixel.y}, local)) {
        return;
    }
    // As large as the frame is drawn, the picture's own proportions, but never too small to read.
    const float unitPixels = std::abs(layer->Placement().scale.y);
    if (unitPixels <= 0) {
        return;
    }
    const float frame =
        camera->settings.lens.height * CurrentScreenSize().y / (SceneFrame::Size.y * unitPixels);
    const TextLabel* text = GetComponent<TextLabel>();
    const float readable =
        text != nullptr && text->fontSize > 0 ? readablePixels / (text->fontSize * unitPixels) : 0;
    // With a frame drawn at 0.5, 20-unit text and one pixel per unit, readable is 15 / 20 = 0.75
    // and wins. Capping it at 1 keeps the lower bound from passing the upper, which std::clamp
    // requires.
    const float scale = std::clamp(frame, std::min(readable, 1.0f), 1.0f);
    GetTransform().SetLocalScale({scale, scale, 1});
    Vector2 from = offset;
    if (frameWidth > 0) {
        // Dividing by the label's own scale cancels it: 300 * 0.5 / 0.75 = 200 units, drawn 150
        // wide, as 300 frame units are.
        const float width = frameWidth * frame / scale;
        rect->SetSizeDelta({width, rect->SizeDelta().y});
        from.x -= width / 2;
    }
    rect->SetAnchoredPosition(local - layer->Rect().Min() + from * scale);
}
