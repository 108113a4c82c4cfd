#include "particles/ForceFacingCamera.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Camera.hpp"

void ForceFacingCamera::SetTargetToFace(platform::Camera* camera) {
    _targetToFace = camera;
}

void ForceFacingCamera::OnLateFrame() {
    if (!_targetToFace) {
        return;
    }
    const platform::Quaternion facing = _targetToFace->GetTransform().WorldRotation();
    platform::Transform& transform = GetTransform();
    transform.LookAt(transform.WorldPosition() + facing * platform::Vector3::Forward(),
                     facing * platform::Vector3::Up());
}
