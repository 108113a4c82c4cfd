/*
 * Keeps a number inside a range and mirrors it in the anchors of a fill and a handle rectangle.
 * Presses, drags, arrow moves and page keys all end in Set, which clamps the value, drops it if
 * unchanged, moves the anchors and only then notifies listeners. The handlers leave the selectable
 * state to the base class and change the value only while the control is interactable.
 */
#include "platform/ui/Slider.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/LayoutRect.hpp"

#include <cmath>

namespace platform {

void Slider::SetRange(float minValue, float maxValue) {
    // Written as a negated comparison so that a NaN bound, for which the comparison is false, is
    // refused too.
    if (!(minValue <= maxValue)) {
        Log::Error("Slider '", Object().Name(), "': minimum ", minValue, " must be <= maximum ",
                   maxValue, "; range left at [", _minValue, ", ", _maxValue, "]");
        return;
    }
    _minValue = minValue;
    _maxValue = maxValue;
    // Pulls the current value into the new range and notifies if it moved: 5 becomes 3 under [0,
    // 3].
    Set(_value, true);
    // Set returns early for an unchanged value, yet its place on the track shifts with the range:
    // 5 is halfway in [0, 10] but a quarter along in [0, 20].
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::ClampValue(float value) const {
    float clamped = Clamp(value, _minValue, _maxValue);
    // The whole numbers inside the range: [0.5, 3.2] allows 1 to 3. There 0.5 rounds to 0, which
    // is out of range, and the second clamp lifts it to 1. In [0.2, 0.8] the bounds cross (1 above
    // 0), so no rounding is done.
    const float lowestWhole = std::ceil(_minValue);
    const float highestWhole = std::floor(_maxValue);
    // A range with no whole number in it keeps the value in the range rather than whole.
    if (_wholeNumbers && lowestWhole <= highestWhole) {
        clamped = Clamp(std::nearbyint(clamped), lowestWhole, highestWhole);
    }
    return clamped;
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    // NaN never equals the stored value, so the unchanged test below could not stop it.
    if (std::isnan(value)) {
        Log::Error("Slider '", Object().Name(), "': value is not a number; kept at ", _value);
        return;
    }
    const float clamped = ClampValue(value);
    // Also ends the loop when a listener writes the same value back.
    if (clamped == _value) {
        return;
    }
    _value = clamped;
    UpdateVisuals();
    if (notify) {
        // Comes last, so that a listener sees the new value and anchors.
        onValueChanged.Invoke(_value);
    }
}

float Slider::normalizedValue() const {
    // A range of a single point has no width to take a share of and counts as the left end.
    return _minValue == _maxValue ? 0.0f : InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(LerpUnclamped(_minValue, _maxValue, Clamp01(value)));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (LayoutRect* fill = fillRect.Get()) {
        fill->SetAnchors({0.0f, fill->AnchorMin().y}, {t, fill->AnchorMax().y});
    }
    if (LayoutRect* handle = handleRect.Get()) {
        // Both x anchors meet at t, so the handle stands at one point instead of stretching; the y
        // anchors are kept.
        handle->SetAnchors({t, handle->AnchorMin().y}, {t, handle->AnchorMax().y});
    }
}

std::optional<float> Slider::ValueAt(Vector2 screenPoint) const {
    // The track is the handle's parent rectangle, else the fill's, else the slider's own.
    const LayoutRect* track = nullptr;
    for (const Ref<LayoutRect>* part : {&handleRect, &fillRect}) {
        if (const LayoutRect* rect = part->Get()) {
            if (const Transform* parent = rect->GetTransform().Parent()) {
                track = parent->Object().GetComponent<LayoutRect>();
                if (track != nullptr) {
                    break;
                }
            }
        }
    }
    if (track == nullptr) {
        track = Object().GetComponent<LayoutRect>();
    }
    if (track == nullptr) {
        return std::nullopt;
    }
    Vector2 local;
    if (!track->ScreenPointToLocalPoint(screenPoint, local)) {
        return std::nullopt;
    }
    const UiRect rect = track->Rect();
    // The width is a divisor below.
    if (rect.width <= 0) {
        return std::nullopt;
    }
    // With rect.x -100, width 200 and local.x 50 the share is 0.75, so [0, 10] gives 7.5, or 8 in
    // whole numbers. Points beyond either end give that end's value.
    return ClampValue(
        LerpUnclamped(_minValue, _maxValue, Clamp01((local.x - rect.x) / rect.width)));
}

void Slider::UpdateFromPointer(Vector2 screenPoint) {
    if (const std::optional<float> value = ValueAt(screenPoint)) {
        SetValue(*value);
    }
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base call comes before the checks, so it sees presses of other buttons and on a disabled
    // slider too.
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !IsShown() || !IsInteractable()) {
        return;
    }
    UpdateFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsShown() || !IsInteractable()) {
        return;
    }
    UpdateFromPointer(eventData.position);
}

float Slider::Step() const {
    return _wholeNumbers ? 1.0f : (_maxValue - _minValue) * 0.1f;
}

void Slider::OnMove(AxisEventData& eventData) {
    if (!IsShown() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    switch (eventData.moveDir) {
    case MoveDirection::Left:
        StepBy(-1);
        // Marked used even at the end of the range, where the value no longer changes.
        eventData.used = true;
        break;
    case MoveDirection::Right:
        StepBy(1);
        eventData.used = true;
        break;
    default:
        Selectable::OnMove(eventData);
        break;
    }
}

void Slider::StepBy(int steps) {
    SetValue(_value + static_cast<float>(steps) * Step());
}

void Slider::OnFrame() {
    Selectable::OnFrame();
    const int pages =
        (Input::GetKeyDown(Key::PageUp) ? 1 : 0) - (Input::GetKeyDown(Key::PageDown) ? 1 : 0);
    // Both page keys pressed in one frame cancel out to 0.
    if (pages == 0 || !IsInteractable()) {
        return;
    }
    // The page keys are no navigation keys: the event system leaves them to the control selected.
    const EventSystem* events = EventSystem::Current();
    if (events != nullptr && events->CurrentSelectedGameObject() == &Object()) {
        StepBy(pages * PageSteps);
    }
}

void Slider::OnShow() {
    Selectable::OnShow();
    // Set moves the anchors only when the value changes, so rectangles assigned after that are
    // brought in line here.
    UpdateVisuals();
}

} // namespace platform
