#include "platform/ui/EventSystem.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/OpacityGroup.hpp"
#include "platform/ui/Selectable.hpp"

#include <algorithm>

namespace platform {

namespace {

// Calls visit on every shown component of the object, in order.
template <class Visit> void Dispatch(SceneObject* object, Visit&& visit) {
    if (object == nullptr || object->IsBeingDestroyed()) {
        return;
    }
    std::vector<Ref<Component>> components;
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        components.emplace_back(object->GetComponentAt(i));
    }
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        if (component != nullptr && component->IsShown()) {
            visit(*component);
        }
    }
}

bool HasEventTarget(const SceneObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (component.IsShown() && dynamic_cast<UiEventTarget*>(&component) != nullptr) {
            return true;
        }
    }
    return false;
}

SceneObject* FindTarget(SceneObject* hit) {
    for (Transform* t = hit != nullptr ? &hit->GetTransform() : nullptr; t != nullptr;
         t = t->Parent()) {
        if (HasEventTarget(t->Object())) {
            return &t->Object();
        }
    }
    return nullptr;
}

bool AnyShiftHeld() {
    return Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
}

} // namespace

EventSystem* EventSystem::Current() {
    Scene* scene = Scene::Current();
    if (scene == nullptr) {
        return nullptr;
    }
    for (EventSystem* system : scene->FindAll<EventSystem>()) {
        if (system->IsShown()) {
            return system;
        }
    }
    return nullptr;
}

void EventSystem::SetSelectedGameObject(SceneObject* selected, BaseEventData* eventData) {
    if (_selecting) {
        Log::Warning("Selection changed while another selection change was being made: ignored");
        return;
    }
    if (selected == _selected.Get()) {
        return;
    }
    _selecting = true;
    BaseEventData local;
    BaseEventData& data = eventData != nullptr ? *eventData : local;
    data.eventSystem = this;
    SceneObject* previous = _selected.Get();
    _selected = Ref<SceneObject>(selected);
    data.selectedObject = selected;
    Dispatch(previous, [&data](Component& c) { c.OnDeselect(data); });
    Dispatch(selected, [&data](Component& c) { c.OnSelect(data); });
    _selecting = false;
}

Graphic* EventSystem::RaycastTop(Vector2 screenPoint) {
    Graphic* top = nullptr;
    for (Canvas* canvas : Canvas::ShownCanvases()) {
        for (Graphic* graphic : canvas->Object().GetComponentsInChildren<Graphic>()) {
            // The flags first: only graphics that pass them need the walks up the tree.
            // A nested canvas paints its own tree, in its own turn or not at all.
            if (graphic->IsShown() && graphic->raycastTarget &&
                graphic->Object().GetComponentInParent<Canvas>() == canvas &&
                OpacityGroup::AllowsRaycasts(graphic->Object()) && graphic->Raycast(screenPoint)) {
                top = graphic;
            }
        }
    }
    return top;
}

void EventSystem::Process() {
    if (!_started) {
        _started = true;
        if (SceneObject* first = firstSelectedGameObject.Get()) {
            SetSelectedGameObject(first);
        }
    }
    if (SceneObject* selected = _selected.Get();
        selected != nullptr && !selected->ActiveInHierarchy()) {
        SetSelectedGameObject(nullptr);
    }
    UpdateKeyboardInUse();
    ProcessPointer();
    ProcessKeys();
}

void EventSystem::UpdateKeyboardInUse() {
    for (const Key key : {Key::Tab, Key::Left, Key::Right, Key::Up, Key::Down, Key::Return,
                          Key::KeypadEnter, Key::Escape, Key::Space}) {
        if (Input::GetKeyDown(key)) {
            _keyboardInUse = true;
        }
    }
    for (int button = 0; button < static_cast<int>(_buttons.size()); ++button) {
        if (Input::GetMouseButtonDown(button)) {
            _keyboardInUse = false;
        }
    }
    for (int i = 0; i < Input::TouchCount(); ++i) {
        if (Input::GetTouch(i).phase == TouchPhase::Began) {
            _keyboardInUse = false;
        }
    }
}

void EventSystem::ProcessPointer() {
    const Vector2 position = Input::MousePosition();
    Graphic* top = RaycastTop(position);
    SceneObject* hit = top != nullptr ? &top->Object() : nullptr;
    PointerEventData hover;
    hover.eventSystem = this;
    hover.position = position;
    hover.delta = position - _lastPointer;
    UpdateHover(hit, hover);
    for (int b = 0; b < static_cast<int>(_buttons.size()); ++b) {
        ProcessButton(b, hit);
    }
    _lastPointer = position;
}

void EventSystem::UpdateHover(SceneObject* hit, PointerEventData& data) {
    std::vector<Ref<SceneObject>> chain;
    for (Transform* t = hit != nullptr ? &hit->GetTransform() : nullptr; t != nullptr;
         t = t->Parent()) {
        chain.emplace_back(t->Object());
    }
    auto contains = [](const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& object) {
        return std::find(list.begin(), list.end(), object) != list.end();
    };
    const std::vector<Ref<SceneObject>> previous = _hoverChain;
    _hoverChain = chain;
    _hovered = Ref<SceneObject>(hit);
    data.pointerEnter = _hovered;
    for (const Ref<SceneObject>& object : previous) {
        if (object && !contains(chain, object)) {
            Dispatch(object.Get(), [&data](Component& c) { c.OnPointerExit(data); });
        }
    }
    for (const Ref<SceneObject>& object : chain) {
        if (!contains(previous, object)) {
            Dispatch(object.Get(), [&data](Component& c) { c.OnPointerEnter(data); });
        }
    }
}

void EventSystem::ProcessButton(int index, SceneObject* hit) {
    ButtonState& state = _buttons[static_cast<size_t>(index)];
    PointerEventData& data = state.data;
    const Vector2 position = Input::MousePosition();
    data.eventSystem = this;
    data.used = false;
    data.button = static_cast<PointerButton>(index);
    data.delta = position - data.position;
    data.position = position;
    data.pointerEnter = Ref<SceneObject>(hit);

    if (Input::GetMouseButtonDown(index)) {
        SceneObject* target = FindTarget(hit);
        data.pressPosition = position;
        data.delta = {};
        data.dragging = false;
        data.clickCount = 0;
        // Pressing anything but the selected control takes the selection away.
        if (target != _selected.Get()) {
            SetSelectedGameObject(nullptr, &data);
        }
        data.pointerPress = Ref<SceneObject>(target);
        data.pointerDrag = Ref<SceneObject>(target);
        state.pressed = true;
        state.eligibleForClick = true;
        Dispatch(target, [&data](Component& c) { c.OnPointerDown(data); });
    }

    // Not held, with no release this frame: the release came while this system was not running.
    // It still ends the press, without a click.
    const bool releaseMissed = !Input::GetMouseButton(index);
    const bool released = Input::GetMouseButtonUp(index) || releaseMissed;
    if (releaseMissed) {
        state.eligibleForClick = false;
    }

    // A release keeps the move that came with it: the pointer's last position reaches the drag
    // before the release ends it, whether or not they fell in one frame.
    if (state.pressed && !releaseMissed && !Input::GetMouseButtonDown(index)) {
        SceneObject* dragTarget = data.pointerDrag.Get();
        if (dragTarget != nullptr && !data.dragging &&
            Vector2::Distance(position, data.pressPosition) >= dragThreshold) {
            data.dragging = true;
            Dispatch(dragTarget, [&data](Component& c) { c.OnBeginDrag(data); });
        }
        if (dragTarget != nullptr && data.dragging && data.delta != Vector2{}) {
            Dispatch(dragTarget, [&data](Component& c) { c.OnDrag(data); });
        }
    }

    if (state.pressed && released) {
        SceneObject* pressed = data.pointerPress.Get();
        Dispatch(pressed, [&data](Component& c) { c.OnPointerUp(data); });
        if (pressed != nullptr && FindTarget(hit) == pressed && state.eligibleForClick) {
            data.clickCount = 1;
            Dispatch(pressed, [&data](Component& c) { c.OnPointerClick(data); });
        }
        if (data.dragging) {
            Dispatch(data.pointerDrag.Get(), [&data](Component& c) { c.OnEndDrag(data); });
        }
        data.dragging = false;
        data.pointerPress = nullptr;
        data.pointerDrag = nullptr;
        state.pressed = false;
        state.eligibleForClick = false;
    }
}

void EventSystem::ProcessKeys() {
    const bool tab = Input::GetKeyDown(Key::Tab);
    MoveDirection move = MoveDirection::None;
    if (Input::GetKeyDown(Key::Left)) {
        move = MoveDirection::Left;
    } else if (Input::GetKeyDown(Key::Right)) {
        move = MoveDirection::Right;
    } else if (Input::GetKeyDown(Key::Up)) {
        move = MoveDirection::Up;
    } else if (Input::GetKeyDown(Key::Down)) {
        move = MoveDirection::Down;
    }
    const bool submit = Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::KeypadEnter);

    std::vector<Selectable*> reachable = Selectable::AllSelectables();
    std::erase_if(reachable, [](const Selectable* s) {
        return !s->IsInteractable() || s->navigation.mode == Navigation::Mode::None;
    });

    SceneObject* selected = _selected.Get();
    if (selected == nullptr) {
        if ((tab || move != MoveDirection::None) && !reachable.empty()) {
            SceneObject* first = firstSelectedGameObject.Get();
            SetSelectedGameObject(first != nullptr && first->ActiveInHierarchy()
                                      ? first
                                      : &reachable.front()->Object());
        }
        return;
    }
    if (submit) {
        BaseEventData data;
        data.eventSystem = this;
        data.selectedObject = selected;
        Dispatch(selected, [&data](Component& c) { c.OnSubmit(data); });
    }
    if (move != MoveDirection::None) {
        AxisEventData data;
        data.eventSystem = this;
        data.selectedObject = selected;
        data.moveDir = move;
        data.moveVector = move == MoveDirection::Left    ? Vector2{-1, 0}
                          : move == MoveDirection::Right ? Vector2{1, 0}
                          : move == MoveDirection::Up    ? Vector2{0, -1}
                                                         : Vector2{0, 1};
        Dispatch(_selected.Get(), [&data](Component& c) { c.OnMove(data); });
    }
    if (tab && !reachable.empty()) {
        const auto current =
            std::find_if(reachable.begin(), reachable.end(),
                         [this](const Selectable* s) { return &s->Object() == _selected.Get(); });
        const int count = static_cast<int>(reachable.size());
        int index = current == reachable.end() ? -1 : static_cast<int>(current - reachable.begin());
        if (AnyShiftHeld()) {
            index = index < 0 ? count - 1 : (index - 1 + count) % count;
        } else {
            index = (index + 1) % count;
        }
        SetSelectedGameObject(&reachable[static_cast<size_t>(index)]->Object());
    }
}

} // namespace platform
