/*
 * Keeps an object's local depth in step with a zoom level. Each frame OnFrame adds the pinch
 * change and the wheel's notches to the public level, clamps it and writes the depth, so both
 * inputs and outside writers meet in that one number. Local x and y are read back and kept.
 */
#include "widgets/controller/ScrollWheelOrganZoom.hpp"

#include "platform/core/Mathf.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/TextLabel.hpp"

#include <sstream>

void ScrollWheelOrganZoom::SetDepths(float maxZValue, float minZValue) {
    _maxZValue = maxZValue;
    _minZValue = minZValue;
}

bool ScrollWheelOrganZoom::WheelOverArea() const {
    const platform::SceneObject* area = _wheelArea.Get();
    const platform::EventSystem* system = platform::EventSystem::Current();
    // Without an event system nothing counts as hovered, so the wheel has no effect.
    const platform::SceneObject* hovered = system != nullptr ? system->HoveredObject() : nullptr;
    return area != nullptr && hovered != nullptr && area->ActiveInHierarchy() &&
           hovered->GetTransform().IsChildOf(area->GetTransform());
}

void ScrollWheelOrganZoom::OnFrame() {
    if (platform::Input::TouchCount() == 2) {
        const platform::Touch first = platform::Input::GetTouch(0);
        const platform::Touch second = platform::Input::GetTouch(1);
        // Taking off the frame's movement recovers where each finger was, so no state is kept
        // between frames. Fingers going from 200 to 230 pixels apart give a change of 30 and raise
        // the level by 0.3.
        const platform::Vector2 firstBefore = first.position - first.deltaPosition;
        const platform::Vector2 secondBefore = second.position - second.deltaPosition;
        const float previous = (firstBefore - secondBefore).Magnitude();
        const float current = (first.position - second.position).Magnitude();
        const float change = current - previous;
        increment += change * 0.01f;
        if (platform::TextLabel* label = delta.Get()) {
            std::ostringstream text;
            text << "Delta" << change;
            label->SetText(text.str());
        }
    }
    if (const float notches = platform::Input::MouseScrollDelta();
        notches != 0.0f && WheelOverArea()) {
        increment += notches * WheelStep;
    }
    // Clamped in the stored level, not only in the depth: otherwise pinching on past the end would
    // pile up an excess to be undone before the object moved back.
    increment = platform::Clamp01(increment);
    // With the default depths, a level of 0.25 gives a depth of -50.
    const float depth = platform::LerpUnclamped(_minZValue, _maxZValue, increment);
    platform::Transform& transform = GetTransform();
    const platform::Vector3 position = transform.LocalPosition();
    transform.SetLocalPosition({position.x, position.y, depth});
}
