#pragma once
// What the UI event system hands to the pointer and selection callbacks of components
// (Component::OnPointerEnter and the others).

#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"

namespace platform {

class SceneObject;
class EventSystem;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

enum class MoveDirection { Left, Up, Right, Down, None };

struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    // Set by a handler that has dealt with the event.
    bool used = false;
    SceneObject* selectedObject = nullptr;
};

struct PointerEventData : BaseEventData {
    // Mouse: 0; a touch: its finger id + 1.
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    // Screen pixels, x to the right, y downwards.
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // The object under the pointer that receives enter/exit, and the one pressed.
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    bool dragging = false;
    int clickCount = 0;
};

struct AxisEventData : BaseEventData {
    MoveDirection moveDir = MoveDirection::None;
    Vector2 moveVector;
};

} // namespace platform
