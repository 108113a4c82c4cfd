/*
 * Moves the keyboard focus between screens and popups and draws the frame around the focused
 * control. A shown FocusOnShow looks for a control and retries each frame until it succeeds; if a
 * popup outside its own tree is on top, the control is left with that popup as its return focus. A
 * ModalPopup takes the focus away from what lies outside it, veils its siblings, and on closing
 * gives the focus back or asks the shown screens to choose again. Escape goes to the top popup
 * alone, and a shared frame mark lets one key press act once.
 */
#include "app/ui/KeyboardFocus.hpp"

#include "app/AppBuild.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiFactory.hpp"
#include "widgets/ui/Popup_In_Out.hpp"

#include <algorithm>
#include <vector>

using namespace platform;

namespace {

// Can take the focus now, or as soon as its object's components are woken (a screen's root is
// shown before its controls).
bool CanFocus(const Selectable& control) {
    return control.Enabled() && control.Object().ActiveInHierarchy() && control.IsInteractable() &&
           control.navigation.mode != Navigation::Mode::None;
}

bool CanFocus(const SceneObject& object) {
    const Selectable* control = object.GetComponent<Selectable>();
    return control != nullptr && CanFocus(*control);
}

// Every popup made, so that an Escape or a focus change asks them without a scan of the scene;
// the entries of destroyed popups read absent.
std::vector<Ref<ModalPopup>>& Registered() {
    // One list for the whole run, shared by all scenes, which is why LivePopups filters by scene.
    static std::vector<Ref<ModalPopup>> popups;
    return popups;
}

// The live popups of the current scene.
std::vector<ModalPopup*> LivePopups() {
    std::vector<ModalPopup*> live;
    Scene* scene = Scene::Current();
    auto& popups = Registered();
    // Absent entries go first, since the loop below reads through each reference.
    std::erase_if(popups, [](const Ref<ModalPopup>& popup) { return !popup; });
    for (const Ref<ModalPopup>& popup : popups) {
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
    // Gathered from the object upwards, then turned round so that comparing two places starts at
    // the root: {0, 2, 1} comes before {0, 3}, and {0, 2} before its own child {0, 2, 1}.
    std::reverse(place.begin(), place.end());
    return place;
}

} // namespace

void FocusOnShow::Refocus() {
    // A failed try stays pending, and OnFrame and OnLateFrame repeat it until one succeeds.
    _pending = !TryFocus();
}

void FocusOnShow::OnShow() {
    Refocus();
}

void FocusOnShow::OnHide() {
    // A hidden object must not take the focus later; the next OnShow starts a new request.
    _pending = false;
}

void FocusOnShow::OnFrame() {
    if (_pending) {
        Refocus();
    }
}

void FocusOnShow::OnLateFrame() {
    if (_pending) {
        Refocus();
    }
}

Selectable* FocusOnShow::Target() const {
    // The control chosen by the caller wins if it can take the focus now; otherwise the first
    // child control that can is used, so a disabled main control does not leave the screen without
    // focus.
    if (Selectable* chosen = first.Get(); chosen != nullptr && CanFocus(*chosen)) {
        return chosen;
    }
    for (Selectable* control : Object().GetComponentsInChildren<Selectable>()) {
        if (CanFocus(*control)) {
            return control;
        }
    }
    return nullptr;
}

bool FocusOnShow::TryFocus() {
    // A popup growing in has its way out locked: its focus comes once it stands.
    if (const auto* pop = GetComponent<Popup_In_Out>(); pop != nullptr && pop->IsInTransition()) {
        return false;
    }
    EventSystem* system = EventSystem::Current();
    Selectable* target = Target();
    if (system == nullptr || target == nullptr) {
        return false;
    }
    // Focusing a control outside the top popup would break its hold on the keyboard. The target
    // becomes what that popup returns to, and this counts as done, so no retry follows.
    if (ModalPopup* top = ModalPopup::Top(); top != nullptr && !top->Contains(Object())) {
        top->SetReturnFocus(&target->Object());
        return true;
    }
    system->SetSelectedGameObject(&target->Object());
    return true;
}

ModalPopup* ModalPopup::Top() {
    ModalPopup* top = nullptr;
    std::vector<std::size_t> topPlace;
    for (ModalPopup* popup : LivePopups()) {
        if (!popup->IsOpen()) {
            continue;
        }
        std::vector<std::size_t> place = TreePlace(popup->GetTransform());
        // The later place in the tree wins, so a popup nested in another, or standing after it
        // among siblings, counts as the top one.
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
    // A popup already marked for destruction counts as closed although its object still exists.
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
    // Both parts are needed: the frame number lets a mark lapse by itself on the next frame, and
    // the reference drops one whose control is gone.
    return mark.by && mark.frame == Time::FrameCount();
}

void ModalPopup::MarkEscapeHandled(SceneObject& by) {
    TheEscapeMark() = {Ref<SceneObject>(by), Time::FrameCount()};
}

void ModalPopup::OnShow() {
    UpdateVeil();
    EventSystem* system = EventSystem::Current();
    SceneObject* focused = system != nullptr ? system->CurrentSelectedGameObject() : nullptr;
    if (focused == nullptr || Contains(*focused)) {
        // With no focus, or one already inside the popup, there is nothing to give back later.
        return;
    }
    _returnFocus = Ref<SceneObject>(focused);
    // Nothing under the veil keeps the focus, even before this popup's own control is there.
    system->SetSelectedGameObject(nullptr);
}

void ModalPopup::OnHide() {
    // The veil is brought up to date before CanFocus below asks whether the old control is
    // interactable.
    UpdateVeil();
    EventSystem* system = EventSystem::Current();
    SceneObject* back = _returnFocus.Get();
    // Cleared once read, so the next opening does not return to a control remembered from this
    // one.
    _returnFocus = nullptr;
    if (system == nullptr) {
        return;
    }
    if (SceneObject* focused = system->CurrentSelectedGameObject();
        focused != nullptr && !Contains(*focused)) {
        // The focus has already moved to a control outside this popup, and that choice stands.
        return;
    }
    if (back != nullptr && CanFocus(*back)) {
        // If another popup is now on top and does not hold the control, the return is passed on to
        // it and happens when that one closes.
        if (ModalPopup* top = Top(); top != nullptr && !top->Contains(*back)) {
            top->SetReturnFocus(back);
        } else {
            system->SetSelectedGameObject(back);
        }
        return;
    }
    // The old control is gone or cannot take the focus. The selection is cleared, as it may still
    // point into this popup, and the shown screens and popups outside it choose anew.
    system->SetSelectedGameObject(nullptr);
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
        // A sibling is inert only while the top popup stands in this same layer. With no popup
        // open, or the top one under another parent, every child here becomes interactable again.
        const bool inert =
            top != nullptr && top->GetTransform().Parent() == layer && &child != &top->Object();
        UnderVeil* veil = child.GetComponent<UnderVeil>();
        // The veil is added the first time a child needs it, then switched on and off rather than
        // removed.
        if (veil == nullptr && inert) {
            veil = &child.AddComponent<UnderVeil>();
        }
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
    // Pressing one popup's button may close it and make the next popup the top one within the same
    // frame, while the key still reads as down. The mark stops that popup from closing too.
    if (popup == nullptr || popup != ModalPopup::Top() || popup->EscapeHandled() ||
        button == nullptr || !button->IsShown() || !button->IsInteractable()) {
        return;
    }
    PressForEscape(*button);
}

void PressForEscape(Button& button) {
    // Marked before the press, because the button's action may itself change which popup is on
    // top.
    ModalPopup::MarkEscapeHandled(button.Object());
    BaseEventData data;
    data.eventSystem = EventSystem::Current();
    data.selectedObject = &button.Object();
    button.OnSubmit(data);
}

Selectable* FocusFrame::Control() const {
    // The nearest control above: a frame may lie around a part of it (a line of a wrapped link).
    for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (Selectable* control = t->Object().GetComponent<Selectable>()) {
            return control;
        }
    }
    return nullptr;
}

bool FocusFrame::KeyboardInUse() {
    const EventSystem* system = EventSystem::Current();
    return system != nullptr && system->KeyboardInUse();
}

bool FocusFrame::Shows() const {
    // The frame shows only while the keyboard is in use, so a control selected with the pointer
    // gets none.
    const Selectable* control = Control();
    return KeyboardInUse() && control != nullptr && control->IsShown() && control->HasSelection() &&
           control->IsInteractable();
}

Color FocusFrame::Backdrop(const SceneObject& control) {
    for (const Transform* t = control.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        // The nearest picture above the control that is at least half opaque is taken as what the
        // frame is seen against; fainter ones are passed over.
        if (const Image* image = t->Object().GetComponent<Image>();
            image != nullptr && image->color.a >= 0.5f) {
            return image->color;
        }
    }
    return AppStyle::Background;
}

Color FocusFrame::ColourOn(Color backdrop) {
    // Weighted brightness, green counting most. White gives 1 and gets the dark ink; pure blue
    // gives 0.07 and gets the accent.
    const float luminance = 0.2126f * backdrop.r + 0.7152f * backdrop.g + 0.0722f * backdrop.b;
    return luminance < 0.5f ? AppStyle::Accent : AppStyle::DarkInk;
}

void FocusFrame::OnShow() {
    if (const Selectable* control = Control()) {
        // Chosen once per showing: a backdrop recoloured while the frame is shown does not change
        // it.
        color = ColourOn(Backdrop(control->Object()));
    }
}

void FocusFrame::Populate(DrawList2D& list) const {
    const LayoutRect* rect = Rect();
    const Canvas* canvas = Object().GetComponentInParent<Canvas>();
    if (rect == nullptr || canvas == nullptr || !Shows()) {
        return;
    }
    const UiRect r = rect->ScreenRectangle();
    // The rectangle is in screen units, so the frame's width is scaled by the canvas to match.
    const float w = Width * canvas->ScaleFactor();
    const Color drawn = DrawnColor();
    list.AddRect({r.x, r.y, r.width, w}, drawn);
    list.AddRect({r.x, r.y + r.height - w, r.width, w}, drawn);
    // The side bars stop short of the top and bottom ones, so a translucent colour is not laid
    // twice at the corners. With a height of 40 and w = 3 they are 34 high.
    list.AddRect({r.x, r.y + w, w, r.height - 2 * w}, drawn);
    list.AddRect({r.x + r.width - w, r.y + w, w, r.height - 2 * w}, drawn);
}

FocusFrame& AddFocusFrame(Scene& scene, Selectable& control) {
    return AddFocusFrame(scene, control.Object());
}

FocusFrame& AddFocusFrame(Scene& scene, SceneObject& around) {
    constexpr float Out = FocusFrame::Gap + FocusFrame::Width;
    // Negative margins push the frame outside the object by its gap and its own width on all
    // sides.
    SceneObject& object = UiFactory::CreateElement(scene, "FocusFrame", around,
                                                   UiFactory::Fill(-Out, -Out, -Out, -Out));
    auto& frame = object.AddComponent<FocusFrame>();
    // The frame overlaps nothing for the pointer: hits pass through it to what lies below.
    frame.raycastTarget = false;
    return frame;
}

void FocusWhenShown(SceneObject& root, Selectable& control) {
    root.AddComponent<FocusOnShow>().first = Ref<Selectable>(control);
}

void PressOnEscape(Button& button) {
    button.Object().AddComponent<PressedByEscape>();
}
