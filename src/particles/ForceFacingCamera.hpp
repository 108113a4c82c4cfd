#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Camera;
class Transform;
} // namespace platform

// Turns transform to face the same way as camera: it looks along the camera's forward axis, with
// the camera's up axis as its up. The organic view's particles turn by the same rule.
void FaceLikeCamera(platform::Transform& transform, const platform::Camera& camera);

// Keeps its object facing the same way as a camera, after every frame's updates.
class ForceFacingCamera : public platform::Cloneable<ForceFacingCamera> {
public:
    void SetTargetToFace(platform::Camera* camera);

protected:
    void OnLateFrame() override;

private:
    platform::Ref<platform::Camera> _targetToFace;
};
