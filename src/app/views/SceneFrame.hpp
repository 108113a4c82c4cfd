// The scene frame of the simulation screen: the 1920x1080 rectangle the 3D anatomy and the
// compartment diagram are composed for, placed (scaled) on the canvas so that its view area lands
// on the cell the screen's layout gives the view. The main camera draws the frame's picture into
// the frame's place on the screen (its lens), and canvas labels follow the scene points they name
// through that camera, so organs, particles and names stay on one another at any window size.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/ui/LayoutMath.hpp"

namespace platform {
class Camera;
class SceneObject;
class Transform;
} // namespace platform

namespace SceneFrame {
// The frame, in its own units, and the part of it the view shows.
inline constexpr platform::Vector2 Size{1920, 1080};
inline constexpr platform::UiRect ViewArea{0, 110, 1100, 850};

// Where a world point falls through the camera on the screen the canvas lays itself out on, in
// its pixels from the top-left corner (the camera's target may count its pixels otherwise); z is
// the depth in front of the camera.
platform::Vector3 ScreenPoint(const platform::Camera& camera, platform::Vector3 world);
} // namespace SceneFrame

// On the frame's element: keeps the main camera's lens on the frame while it is shown, the whole
// screen once it is hidden.
class SceneFrameLens : public platform::Cloneable<SceneFrameLens> {
public:
    // Now, for where the frame is.
    void Apply();

protected:
    void OnShow() override { Apply(); }
    void OnLateFrame() override { Apply(); }
    void OnHide() override;

private:
    platform::Ref<platform::Camera> _camera;
    platform::Camera* MainCamera();
};

// Places the frame (an element under the canvas, laid out in SceneFrame::Size units) so that a
// region of it (its view area unless told) fills as much of cell as its proportions allow,
// centred on it, and moves the lens at once. Returns the frame's scale.
float PlaceSceneFrame(platform::SceneObject& frame, const platform::UiRect& cell,
                      const platform::UiRect& region = SceneFrame::ViewArea);

// On a canvas label under a layer that fills its screen: keeps the label's top-left corner
// offset from where a point of a model falls through the main camera, as the model turns, comes
// closer or the frame moves; the label is scaled down with a frame drawn smaller, as long as its
// text stays readablePixels tall.
class StayOnScenePoint : public platform::Cloneable<StayOnScenePoint> {
public:
    platform::Ref<platform::Transform> model;
    // In the model's own frame.
    platform::Vector3 point;
    // From the point's place to the label's corner, in canvas units at the frame's own size.
    platform::Vector2 offset;
    float readablePixels = 15;
    // When set: the label's box spans this many units of the frame however large its text is
    // drawn, its text wrapped within, and the point stands at the box's middle across.
    float frameWidth = 0;

    // Now, for where the camera and the model are.
    void Follow();

protected:
    void OnShow() override { Follow(); }
    void OnLateFrame() override { Follow(); }

private:
    platform::Ref<platform::Camera> _camera;
};
