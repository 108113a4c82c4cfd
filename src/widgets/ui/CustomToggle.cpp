#include "widgets/ui/CustomToggle.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/TextLabel.hpp"

void CustomToggle::SetBackgrounds(platform::SceneObject* offBg, platform::SceneObject* onBg) {
    _offBg = offBg;
    _onBg = onBg;
}

void CustomToggle::SetName(platform::TextLabel* name) {
    _name = name;
}

void CustomToggle::SetColors(platform::Color offColor, platform::Color onColor) {
    _offColor = offColor;
    _onColor = onColor;
}

void CustomToggle::OnFirstFrame() {
    Toggle::OnFirstFrame();
    // A handle, not this, so that a copy of a live toggle calls back into the copy; the copy
    // drops the subscription it inherited.
    if (_listener != 0) {
        onValueChanged.RemoveListener(_listener);
    }
    _listener = onValueChanged.AddListener([self = platform::Ref<CustomToggle>(this)](bool value) {
        if (CustomToggle* toggle = self.Get()) {
            toggle->UpdateVisual(value);
        }
    });
}

void CustomToggle::UpdateVisual(bool) {
    const bool on = isOn();
    if (platform::SceneObject* off = _offBg.Get()) {
        off->SetActive(!on);
    }
    if (platform::SceneObject* onBg = _onBg.Get()) {
        onBg->SetActive(on);
    }
    if (platform::TextLabel* label = _name.Get()) {
        label->color = on ? _onColor : _offColor;
    }
}
