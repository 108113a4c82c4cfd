#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Camera;
}

// Keeps its object facing the same way as a camera, after every frame's updates.
class ForceFacingCamera : public platform::Cloneable<ForceFacingCamera> {
public:
    void SetTargetToFace(platform::Camera* camera);

protected:
    void OnLateFrame() override;

private:
    platform::Ref<platform::Camera> _targetToFace;
};
