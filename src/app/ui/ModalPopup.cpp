/*
 * Keeps the keyboard within the topmost open popup and sends Escape to its way out. Popups
 * register on creation, and Top picks the open one that stands last in the current scene's tree.
 * Showing a popup veils its siblings and remembers the outside control that had the focus; hiding
 * it updates the veil and restores that control, or asks the shown FocusOnShow components to
 * choose another. PressedByEscape acts only inside the top popup and marks the frame, so that one
 * key press is spent once.
 */
#include "app/ui/ModalPopup.hpp"

#include "app/ui/FocusOnShow.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Input.hpp"

#include <algorithm>
#include <vector>

using namespace platform;

namespace {

// Every popup made, so that an Escape or a focus change asks them without a scan of the scene;
// the entries of destroyed popups read absent.
std::vector<Ref<ModalPopup>>& Registered() {
    // Made on first use and kept across scenes; entries are dropped by LivePopups, not by the
    // popups themselves.
    static std::vector<Ref<ModalPopup>> popups;
    return popups;
}

// The live popups of the current scene.
std::vector<ModalPopup*> LivePopups() {
    std::vector<ModalPopup*> live;
    Scene* scene = Scene::Current();
    auto& popups = Registered();
    std::erase_if(popups, [](const Ref<ModalPopup>& popup) { return !popup; });
    for (const Ref<ModalPopup>& popup : popups) {
        // Popups of a scene that is not the current one stay registered but take no part in the
        // order.
        if (scene != nullptr && &popup->GetScene() == scene) {
            live.push_back(popup.Get());
        }
    }
    return live;
}

// The sibling indices from the root down to the object: their order is the tree's.
std::vector<std::size_t> TreePlace(const Transform& transform) {
    std::vector<std::size_t> place;
    for (const Transform* t = &transform; t != nullptr; t = t->Parent()) {
        place.push_back(t->SiblingIndex());
    }
    // The root's index must come first for the comparison in Top: {0, 1, 5} then ranks below {0,
    // 2}, whatever the depth.
    std::reverse(place.begin(), place.end());
    return place;
}

} // namespace

ModalPopup* ModalPopup::Top() {
    ModalPopup* top = nullptr;
    std::vector<std::size_t> topPlace;
    for (ModalPopup* popup : LivePopups()) {
        if (!popup->IsOpen()) {
            continue;
        }
        std::vector<std::size_t> place = TreePlace(popup->GetTransform());
        // Vectors compare element by element and a prefix ranks lower, so a popup inside another
        // one is above it.
        if (top == nullptr || topPlace < place) {
            top = popup;
            topPlace = std::move(place);
        }
    }
    return top;
}

void ModalPopup::OnCreate() {
    Registered().emplace_back(*this);
}

bool ModalPopup::IsOpen() const {
    // Destruction may be pending while the object is still active, and such a popup must not keep
    // the focus or the veil.
    return Enabled() && Object().ActiveInHierarchy() && !Object().IsBeingDestroyed();
}

bool ModalPopup::Contains(const SceneObject& object) const {
    return object.GetTransform().IsChildOf(Object().GetTransform());
}

namespace {

// The control that took this frame's Escape, and the frame: a control gone with its scene
// leaves no mark for the next scene's frame of the same number.
struct EscapeMark {
    Ref<SceneObject> by;
    std::int64_t frame = -1;
};

EscapeMark& TheEscapeMark() {
    static EscapeMark mark;
    return mark;
}

} // namespace

bool ModalPopup::EscapeHandled() {
    const EscapeMark& mark = TheEscapeMark();
    // Needs no reset: the frame count moves on, and a destroyed control makes the reference
    // absent.
    return mark.by && mark.frame == Time::FrameCount();
}

void ModalPopup::MarkEscapeHandled(SceneObject& by) {
    TheEscapeMark() = {Ref<SceneObject>(by), Time::FrameCount()};
}

void ModalPopup::OnShow() {
    UpdateVeil();
    EventSystem* system = EventSystem::Current();
    SceneObject* focused = system != nullptr ? system->CurrentSelectedGameObject() : nullptr;
    // Focus already inside stays where it is, and an earlier return target is left untouched.
    if (focused == nullptr || Contains(*focused)) {
        return;
    }
    _returnFocus = Ref<SceneObject>(focused);
    // Nothing under the veil keeps the focus, even before this popup's own control is there.
    system->SetSelectedGameObject(nullptr);
}

void ModalPopup::OnHide() {
    // Done before the focus is handed back, so that the checks below run with the siblings' veils
    // already updated.
    UpdateVeil();
    EventSystem* system = EventSystem::Current();
    SceneObject* back = _returnFocus.Get();
    _returnFocus = nullptr;
    if (system == nullptr) {
        return;
    }
    // Only a focus that is empty or still inside this popup is replaced; one set elsewhere in the
    // meantime is kept.
    if (SceneObject* focused = system->CurrentSelectedGameObject();
        focused != nullptr && !Contains(*focused)) {
        return;
    }
    if (back != nullptr && FocusOnShow::CanFocus(*back)) {
        // With popups stacked, the control may lie under another one that is still open. That
        // popup then inherits the return target instead of losing the focus to it.
        if (ModalPopup* top = Top(); top != nullptr && !top->Contains(*back)) {
            top->SetReturnFocus(back);
        } else {
            system->SetSelectedGameObject(back);
        }
        return;
    }
    system->SetSelectedGameObject(nullptr);
    // With nothing to return to, the screens and popups still shown are asked again; those inside
    // this popup are left out.
    for (FocusOnShow* focus : GetScene().FindAll<FocusOnShow>()) {
        if (focus->IsShown() && !Contains(focus->Object())) {
            focus->Refocus();
        }
    }
}

void ModalPopup::UpdateVeil() const {
    const Transform* layer = GetTransform().Parent();
    if (layer == nullptr) {
        return;
    }
    const ModalPopup* top = Top();
    for (std::size_t i = 0; i < layer->ChildCount(); ++i) {
        SceneObject& child = layer->GetChild(i).Object();
        // Only the top popup itself stays live in its layer; other popups beside it are veiled
        // like any sibling.
        const bool inert =
            top != nullptr && top->GetTransform().Parent() == layer && &child != &top->Object();
        UnderVeil* veil = child.GetComponent<UnderVeil>();
        if (veil == nullptr && inert) {
            veil = &child.AddComponent<UnderVeil>();
        }
        // A veil that exists is also switched back here, which is how siblings recover after the
        // popup closes.
        if (veil != nullptr) {
            veil->interactable = !inert;
        }
    }
}

void PressedByEscape::OnFrame() {
    if (!Input::GetKeyDown(Key::Escape)) {
        return;
    }
    ModalPopup* popup = Object().GetComponentInParent<ModalPopup>();
    Button* button = GetComponent<Button>();
    // The button must be shown and interactable, so a way out that is locked for now ignores the
    // key.
    if (popup == nullptr || popup != ModalPopup::Top() || popup->EscapeHandled() ||
        button == nullptr || !button->IsShown() || !button->IsInteractable()) {
        return;
    }
    PressForEscape(*button);
}

void PressForEscape(Button& button) {
    // The mark comes before the submit, whose action may close this popup and bring up another
    // that checks it in the same frame.
    ModalPopup::MarkEscapeHandled(button.Object());
    BaseEventData data;
    data.eventSystem = EventSystem::Current();
    data.selectedObject = &button.Object();
    button.OnSubmit(data);
}

void PressOnEscape(Button& button) {
    button.Object().AddComponent<PressedByEscape>();
}
