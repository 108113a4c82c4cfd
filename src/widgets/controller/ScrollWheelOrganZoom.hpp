#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class TextLabel;
}

// Moves its object along its local depth axis between two depths under a two-finger pinch:
// spreading the fingers 100 pixels further apart than in the previous frame raises the zoom
// level by 1, the whole range. The level (0..1) is clamped and its depth applied every frame,
// so a level set from outside takes effect on the next frame. Touches only; no mouse wheel.
class ScrollWheelOrganZoom : public platform::Cloneable<ScrollWheelOrganZoom> {
public:
    // Optional: shows the last pinch change.
    platform::Ref<platform::TextLabel> delta;
    // The zoom level, 0 at the minimum depth and 1 at the maximum one.
    float increment = 0.0f;

    // Local depths at levels 1 and 0.
    void SetDepths(float maxZValue, float minZValue);

    void ResetZoom() { increment = 0.0f; }

protected:
    void OnFrame() override;

private:
    float _maxZValue = -200.0f;
    float _minZValue = 0.0f;
};
