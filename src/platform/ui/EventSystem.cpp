/*
 * Turns each frame's mouse and key input into callbacks on the components of scene objects.
 * Process first settles the selection, then handles the pointer, then the keys, so keys act on
 * whatever the pointer left selected. A raycast finds the topmost graphic; hovering reaches it and
 * its ancestors, while presses and drags go to the nearest object above it that holds an event
 * target. The callbacks may change the tree, so objects kept between them or between frames are
 * mostly held as Refs. Tab walks the controls in a reading order worked out from their screen
 * boxes.
 */
#include "platform/ui/EventSystem.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/OpacityGroup.hpp"
#include "platform/ui/Selectable.hpp"

#include <algorithm>
#include <map>

namespace platform {

namespace {

// Calls visit on every shown component of the object, in order.
template <class Visit> void Dispatch(SceneObject* object, Visit&& visit) {
    if (object == nullptr || object->IsBeingDestroyed()) {
        return;
    }
    // The components are gathered before the first call, because a handler may add, remove or
    // destroy some. Each Ref is resolved again just before its turn, and a component hidden by an
    // earlier handler is passed over.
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

// Only shown components count, so an object whose event targets are all hidden lets the search in
// FindTarget go on to its parent.
bool HasEventTarget(const SceneObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (component.IsShown() && dynamic_cast<UiEventTarget*>(&component) != nullptr) {
            return true;
        }
    }
    return false;
}

// Climbs from the graphic that was hit to the nearest object that takes events, itself included: a
// press on a label inside a button lands on the button. Null when nothing was hit or no ancestor
// qualifies.
SceneObject* FindTarget(SceneObject* hit) {
    for (Transform* t = hit != nullptr ? &hit->GetTransform() : nullptr; t != nullptr;
         t = t->Parent()) {
        if (HasEventTarget(t->Object())) {
            return &t->Object();
        }
    }
    return nullptr;
}

// Boxes that share a row: the later one's middle lies within the first one's height.
bool SameRow(const UiRect& first, const UiRect& later) {
    // With a first box at y 100 and height 40, a later box of height 40 at y 110 has its middle at
    // 130 and joins the row (100 to 140); at y 130 its middle is 150 and it starts another.
    const float middle = later.y + later.height / 2;
    return middle >= first.y && middle <= first.y + first.height;
}

// Siblings in reading order by the boxes of the controls they hold: rows from the top, each
// from the left; those with no box stay after the others in tree order.
void SortIntoRows(std::vector<SceneObject*>& siblings,
                  const std::map<const SceneObject*, UiRect>& boxes) {
    std::vector<SceneObject*> placed;
    std::vector<SceneObject*> unplaced;
    for (SceneObject* sibling : siblings) {
        (boxes.contains(sibling) ? placed : unplaced).push_back(sibling);
    }
    // Sorting by top edge first puts the members of a row next to each other. Rows can't be
    // decided inside a comparison: sharing a row is not transitive, which a sort's ordering has to
    // be.
    std::stable_sort(placed.begin(), placed.end(), [&boxes](SceneObject* a, SceneObject* b) {
        return boxes.at(a).y < boxes.at(b).y;
    });
    siblings.clear();
    for (std::size_t start = 0; start < placed.size();) {
        // Each box is measured against the first of its row, not the one before it, so a staircase
        // of slightly lower boxes can't drift into one endless row.
        const UiRect& first = boxes.at(placed[start]);
        std::size_t end = start + 1;
        while (end < placed.size() && SameRow(first, boxes.at(placed[end]))) {
            ++end;
        }
        // Only the boxes from start up to end, one row, are ordered by their left edge; being
        // stable, the sort leaves equal ones in order of their tops.
        std::stable_sort(
            placed.begin() + static_cast<std::ptrdiff_t>(start),
            placed.begin() + static_cast<std::ptrdiff_t>(end),
            [&boxes](SceneObject* a, SceneObject* b) { return boxes.at(a).x < boxes.at(b).x; });
        siblings.insert(siblings.end(), placed.begin() + static_cast<std::ptrdiff_t>(start),
                        placed.begin() + static_cast<std::ptrdiff_t>(end));
        start = end;
    }
    siblings.insert(siblings.end(), unplaced.begin(), unplaced.end());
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
    // With several event systems shown, the first one found is the current one.
    for (EventSystem* system : scene->FindAll<EventSystem>()) {
        if (system->IsShown()) {
            return system;
        }
    }
    return nullptr;
}

void EventSystem::SetSelectedGameObject(SceneObject* selected, BaseEventData* eventData) {
    // The handlers called below run in the middle of a change. A nested change would mix up the
    // order of deselect and select calls, so it is refused and the outer one stands.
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
    // The new selection is stored before any handler runs, so a handler that asks for it gets the
    // new object. OnDeselect also receives the new object in selectedObject, null when the
    // selection is just being cleared.
    _selected = Ref<SceneObject>(selected);
    data.selectedObject = selected;
    Dispatch(previous, [&data](Component& c) { c.OnDeselect(data); });
    Dispatch(selected, [&data](Component& c) { c.OnSelect(data); });
    _selecting = false;
}

Graphic* EventSystem::RaycastTop(Vector2 screenPoint) {
    Graphic* top = nullptr;
    // Canvases come in painting order, so the search doesn't stop at a hit: each later one
    // replaces it, and the last is what lies on top on the screen.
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
        // Set even when there is no first object, so the initial selection is tried on the first
        // call alone.
        _started = true;
        if (SceneObject* first = firstSelectedGameObject.Get()) {
            SetSelectedGameObject(first);
        }
    }
    // Done before the keys are read, so that a submit or a move doesn't go to an object that has
    // been switched off since the last frame.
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
    // Presses are looked at after the keys, so when both happen in one frame the pointer wins.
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
    // One raycast serves hovering and all the buttons of this frame, so they agree on what lies
    // under the pointer even if a handler moves things meanwhile.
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
    // Updated last, since the hover movement above is measured from the previous frame's position.
    _lastPointer = position;
}

void EventSystem::UpdateHover(SceneObject* hit, PointerEventData& data) {
    std::vector<Ref<SceneObject>> chain;
    // The chain runs from the hit object up to the root, so a parent counts as hovered while the
    // pointer is over its child.
    for (Transform* t = hit != nullptr ? &hit->GetTransform() : nullptr; t != nullptr;
         t = t->Parent()) {
        chain.emplace_back(t->Object());
    }
    auto contains = [](const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& object) {
        return std::find(list.begin(), list.end(), object) != list.end();
    };
    // The new chain is stored before the handlers run, and the old one is copied to compare with.
    // Moving from one child to its sibling sends an exit to the first and an enter to the second;
    // their common ancestors hear nothing.
    const std::vector<Ref<SceneObject>> previous = _hoverChain;
    _hoverChain = chain;
    _hovered = Ref<SceneObject>(hit);
    data.pointerEnter = _hovered;
    // Exits go out before enters, each from the innermost object outwards. Objects that have gone
    // since the last frame are skipped.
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
    // Each button keeps its own state and event data from frame to frame, so a press with one
    // doesn't disturb a drag with another.
    ButtonState& state = _buttons[static_cast<size_t>(index)];
    PointerEventData& data = state.data;
    const Vector2 position = Input::MousePosition();
    data.eventSystem = this;
    data.used = false;
    data.button = static_cast<PointerButton>(index);
    // Has to be taken before the position is overwritten, as data.position still holds the last
    // frame's value here.
    data.delta = position - data.position;
    data.position = position;
    data.pointerEnter = Ref<SceneObject>(hit);

    if (Input::GetMouseButtonDown(index)) {
        SceneObject* target = FindTarget(hit);
        data.pressPosition = position;
        // The movement that brought the pointer here belongs to no drag, so the press starts from
        // zero.
        data.delta = {};
        data.dragging = false;
        data.clickCount = 0;
        // Pressing anything but the selected control takes the selection away.
        if (target != _selected.Get()) {
            SetSelectedGameObject(nullptr, &data);
        }
        // Both stay with the pressed object until release, so a drag that leaves its bounds still
        // reports to it.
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
        // Dragging begins at the threshold's distance from the press point, not from the last
        // frame. With a threshold of 10, a press at (100, 100) becomes a drag at (106, 108), which
        // is exactly 10 away. That same frame then also sends OnDrag, and later frames send it
        // only when the pointer has moved.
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
        // Goes to the object that was pressed, wherever the pointer is now.
        Dispatch(pressed, [&data](Component& c) { c.OnPointerUp(data); });
        if (pressed != nullptr && FindTarget(hit) == pressed && state.eligibleForClick) {
            data.clickCount = 1;
            Dispatch(pressed, [&data](Component& c) { c.OnPointerClick(data); });
        }
        // The flag is set only together with OnBeginDrag, so an object that never began a drag
        // gets no end of one.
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

std::vector<Selectable*> EventSystem::ReadingOrder(std::vector<Selectable*> controls) {
    // Each level of the tree is read on its own: a panel's controls come together, and panels
    // side by side are read from the left, as a reader takes in a screen.
    std::map<const SceneObject*, std::vector<SceneObject*>> chains;
    // The box of a control is merged into each of its ancestors, so a panel's box is the union of
    // those of the controls it holds, whatever the panel's own size.
    std::map<const SceneObject*, UiRect> boxes;
    std::map<const SceneObject*, std::vector<SceneObject*>> children;
    for (Selectable* control : controls) {
        std::vector<SceneObject*> chain;
        for (Transform* t = &control->GetTransform(); t != nullptr; t = t->Parent()) {
            // Inserted at the front, so the chain reads from the root down to the control.
            chain.insert(chain.begin(), &t->Object());
        }
        const LayoutRect* rect = control->Object().GetComponent<LayoutRect>();
        for (std::size_t i = 0; i < chain.size(); ++i) {
            // Roots are filed as siblings under a null parent, which lets separate trees be
            // ordered like any other level.
            const SceneObject* parent = i == 0 ? nullptr : chain[i - 1];
            std::vector<SceneObject*>& siblings = children[parent];
            if (std::find(siblings.begin(), siblings.end(), chain[i]) == siblings.end()) {
                siblings.push_back(chain[i]);
            }
            if (rect != nullptr) {
                const UiRect r = rect->ScreenRectangle();
                auto [box, fresh] = boxes.try_emplace(chain[i], r);
                if (!fresh) {
                    // The far edges are worked out while x and width are still the old ones.
                    // Merging x 10, width 20 with x 50, width 30 gives a right edge of 80, then x
                    // 10 and width 70.
                    const float right = std::max(box->second.x + box->second.width, r.x + r.width);
                    const float bottom =
                        std::max(box->second.y + box->second.height, r.y + r.height);
                    box->second.x = std::min(box->second.x, r.x);
                    box->second.y = std::min(box->second.y, r.y);
                    box->second.width = right - box->second.x;
                    box->second.height = bottom - box->second.y;
                }
            }
        }
        chains[&control->Object()] = std::move(chain);
    }
    std::map<const SceneObject*, std::size_t> rank;
    for (auto& [parent, siblings] : children) {
        SortIntoRows(siblings, boxes);
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            // One map is enough for all levels, since an object has a single parent and so gets a
            // single rank.
            rank[siblings[i]] = i;
        }
    }
    // A control comes before the controls inside it.
    std::stable_sort(controls.begin(), controls.end(), [&](Selectable* a, Selectable* b) {
        const std::vector<SceneObject*>& ca = chains.at(&a->Object());
        const std::vector<SceneObject*>& cb = chains.at(&b->Object());
        // Two controls are compared where their chains first part. The objects there share a
        // parent, so their ranks come from the same sorted list and can be compared.
        for (std::size_t i = 0; i < ca.size() && i < cb.size(); ++i) {
            if (ca[i] != cb[i]) {
                return rank.at(ca[i]) < rank.at(cb[i]);
            }
        }
        return ca.size() < cb.size();
    });
    return controls;
}

void EventSystem::ProcessKeys() {
    const bool tab = Input::GetKeyDown(Key::Tab);
    MoveDirection move = MoveDirection::None;
    // One move per frame: with several arrows pressed at once, the first in this chain is taken.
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
    // The order is worked out only when it will be used: for Tab, or for an arrow that has to pick
    // a first control. An arrow with something selected goes to that object's OnMove instead.
    if (tab || (_selected.Get() == nullptr && move != MoveDirection::None)) {
        reachable = ReadingOrder(std::move(reachable));
    }

    SceneObject* selected = _selected.Get();
    // With nothing selected, the first Tab or arrow only brings a selection in, the configured
    // first object if it is active, else the first in reading order. The key is used up by that,
    // and a submit has no receiver.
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
        // Up is negative because y runs downwards, as in screen positions.
        data.moveVector = move == MoveDirection::Left    ? Vector2{-1, 0}
                          : move == MoveDirection::Right ? Vector2{1, 0}
                          : move == MoveDirection::Up    ? Vector2{0, -1}
                                                         : Vector2{0, 1};
        Dispatch(_selected.Get(), [&data](Component& c) { c.OnMove(data); });
    }
    if (tab && !reachable.empty()) {
        // The selection is read afresh, since the submit or move handlers above may have changed
        // it.
        const auto current =
            std::find_if(reachable.begin(), reachable.end(),
                         [this](const Selectable* s) { return &s->Object() == _selected.Get(); });
        const int count = static_cast<int>(reachable.size());
        // -1 stands for a selection that is not among the reachable controls: Tab then goes to
        // index 0 and Shift+Tab to the last.
        int index = current == reachable.end() ? -1 : static_cast<int>(current - reachable.begin());
        if (AnyShiftHeld()) {
            // Adding count keeps the remainder from going negative: of 3 controls, going back from
            // 0 gives (0 - 1 + 3) % 3 = 2, and forward from 2 gives 3 % 3 = 0.
            index = index < 0 ? count - 1 : (index - 1 + count) % count;
        } else {
            index = (index + 1) % count;
        }
        SetSelectedGameObject(&reachable[static_cast<size_t>(index)]->Object());
    }
}

} // namespace platform
