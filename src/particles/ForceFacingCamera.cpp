/*
 * Turns an object parallel to a camera, once through the free function or each late frame through
 * the component, which does nothing while no camera is set.
 */
#include "particles/ForceFacingCamera.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Camera.hpp"

void FaceLikeCamera(platform::Transform& transform, const platform::Camera& camera) {
    const platform::Quaternion facing = camera.GetTransform().WorldRotation();
    // The target is one step along the camera's forward axis from the object itself, so its
    // position does not matter.
    transform.LookAt(transform.WorldPosition() + facing * platform::Vector3::Forward(),
                     facing * platform::Vector3::Up());
}

void ForceFacingCamera::SetTargetToFace(platform::Camera* camera) {
    _targetToFace = camera;
}

void ForceFacingCamera::OnLateFrame() {
    if (_targetToFace) {
        FaceLikeCamera(GetTransform(), *_targetToFace);
    }
}
