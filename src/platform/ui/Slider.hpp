#pragma once

#include "platform/ui/CallbackList.hpp"
#include "platform/ui/Selectable.hpp"

#include <optional>

namespace platform {

class LayoutRect;

// A horizontal slider from minValue (left) to maxValue (right). The value is always kept
// in the range (and whole when wholeNumbers, if the range holds a whole number); a press on the
// track or a drag puts it under the pointer, Left/Right move it by one step (one for whole
// numbers, else a tenth of the range) and Page Up/Page Down by ten while it is selected, while
// Up/Down navigate. The fill rectangle stretches from the left to the
// value and the handle stands at the value, both inside their parents' rectangles.
class Slider : public Cloneable<Slider, Selectable> {
public:
    CallbackList<float> onValueChanged;
    Ref<LayoutRect> fillRect;
    Ref<LayoutRect> handleRect;

    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    bool wholeNumbers() const { return _wholeNumbers; }
    // A minimum above the maximum is refused with an error message.
    void SetRange(float minValue, float maxValue);
    void SetWholeNumbers(bool value);

    float value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    // The value a press or drag at the screen point gives, none when the track has no size.
    std::optional<float> ValueAt(Vector2 screenPoint) const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;
    // Moves the value by whole steps, as the keys do.
    void StepBy(int steps);

    static constexpr int PageSteps = 10;

protected:
    void OnShow() override;
    void OnFrame() override;

private:
    float ClampValue(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(Vector2 screenPoint);
    float Step() const;

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
};

} // namespace platform
