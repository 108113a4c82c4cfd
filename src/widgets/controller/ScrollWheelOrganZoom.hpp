#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class SceneObject;
class TextLabel;
} // namespace platform

// Moves its object along its local depth axis between two depths under a two-finger pinch:
// spreading the fingers 100 pixels further apart than in the previous frame raises the zoom
// level by 1, the whole range. On a desktop the mouse wheel and a touchpad's pinch (a wheel with
// Ctrl held) zoom too, while the pointer rests on the wheel area: each notch away from the
// learner brings the object a tenth of the range closer. The level (0..1) is clamped and its
// depth applied every frame, so a level set from outside takes effect on the next frame.
class ScrollWheelOrganZoom : public platform::Cloneable<ScrollWheelOrganZoom> {
public:
    // Optional: shows the last pinch change.
    platform::Ref<platform::TextLabel> delta;
    // The zoom level, 0 at the minimum depth and 1 at the maximum one.
    float increment = 0.0f;

    // Local depths at levels 1 and 0.
    void SetDepths(float maxZValue, float minZValue);
    // The wheel zooms while this object (or one inside it) is the one under the pointer, with
    // nothing over it; without one the wheel is not listened to.
    void SetWheelArea(platform::SceneObject* area) { _wheelArea = platform::Ref(area); }

    // The level's change per wheel notch.
    static constexpr float WheelStep = 0.1f;

    void ResetZoom() { increment = 0.0f; }

protected:
    void OnFrame() override;

private:
    bool WheelOverArea() const;

    float _maxZValue = -200.0f;
    float _minZValue = 0.0f;
    platform::Ref<platform::SceneObject> _wheelArea;
};
