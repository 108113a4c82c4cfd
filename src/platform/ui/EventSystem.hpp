#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/EventData.hpp"

#include <array>
#include <vector>

namespace platform {

class Engine;
class Graphic;
class Selectable;

// Sends pointer and keyboard events to UI components, once per frame in the input stage
// (after Input::BeginFrame; see UiModule):
// - the top-most raycast target under the pointer (last drawn of the highest canvas)
//   gets enter and exit, with every ancestor of it;
// - a press, click, drag and end of drag go to the nearest UiEventTarget from the object
//   under the pointer upwards; a click is a release over the object that was pressed;
//   a drag starts once the pointer has moved `dragThreshold` pixels while pressed; a release
//   that comes with a move sends that move (begin drag and drag) before the release;
// - the selected object gets select and deselect, the arrow keys as moves, Return or
//   keypad Enter as submit; Tab selects the next control in reading order (Shift+Tab the
//   previous), and an arrow or Tab with nothing selected selects the first one.
class EventSystem : public Cloneable<EventSystem> {
public:
    float dragThreshold = 10.0f;
    Ref<SceneObject> firstSelectedGameObject;

    // The first shown event system of the scene.
    static EventSystem* Current();

    SceneObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    // Deselects the old object and selects the new one (nullptr: none); an event that
    // selects again while this runs is ignored.
    void SetSelectedGameObject(SceneObject* selected, BaseEventData* eventData = nullptr);
    // The object the pointer is over, before any walk up to a target.
    SceneObject* HoveredObject() const { return _hovered.Get(); }
    // From a navigation key (Tab, the arrows, Space, Return or keypad Enter, Escape) going down
    // until the next pointer press or touch: focus marks are for keyboard users only.
    bool KeyboardInUse() const { return _keyboardInUse; }

    // The top-most graphic that the point hits, or nullptr.
    static Graphic* RaycastTop(Vector2 screenPoint);

    // One frame of event processing; run by the input stage hook of UiModule.
    void Process();

    // The controls as a reader meets them: each level of the tree in rows from the top, each
    // row from the left (a control's box holds the controls under it), a control before those
    // inside it; controls with no layout rectangle last, in tree order.
    static std::vector<Selectable*> ReadingOrder(std::vector<Selectable*> controls);

private:
    struct ButtonState {
        PointerEventData data;
        bool pressed = false;
        bool eligibleForClick = false;
    };

    void ProcessPointer();
    void ProcessButton(int index, SceneObject* hit);
    void ProcessKeys();
    void UpdateKeyboardInUse();
    void UpdateHover(SceneObject* hit, PointerEventData& data);

    Ref<SceneObject> _selected;
    Ref<SceneObject> _hovered;
    std::vector<Ref<SceneObject>> _hoverChain;
    std::array<ButtonState, 3> _buttons{};
    bool _selecting = false;
    bool _started = false;
    bool _keyboardInUse = false;
    Vector2 _lastPointer;
};

} // namespace platform
