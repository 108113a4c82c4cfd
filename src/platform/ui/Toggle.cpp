/*
 * Keeps an on/off flag, its check graphic and the exclusivity of a group in step. Clicks, submits
 * and calls from code go through Toggle::Set, which may be refused by the group's rule when
 * switching off and tells the group when switching on; the group then switches its other members
 * off through the same Set. A toggle registers when shown and unregisters when hidden, but keeps
 * its group reference meanwhile.
 */
#include "platform/ui/Toggle.hpp"

#include "platform/ui/Graphic.hpp"

#include <algorithm>

namespace platform {

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) {
        return;
    }
    // A hidden toggle changes without regard to its group; OnShow applies the exclusivity later.
    ToggleGroup* g = IsShown() ? _group.Get() : nullptr;
    if (g != nullptr && !value && !g->allowSwitchOff) {
        const auto on = g->ActiveToggles();
        if (std::none_of(on.begin(), on.end(), [this](const Toggle* t) { return t != this; })) {
            return; // the group keeps its last member on
        }
    }
    // The flag must be stored before the group is told: each member being switched off then finds
    // this one in ActiveToggles and is not held on as the last.
    _isOn = value;
    if (g != nullptr && _isOn) {
        g->NotifyToggleOn(*this, notify);
    }
    ShowGraphic();
    if (notify) {
        onValueChanged.Invoke(_isOn);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) {
        old->UnregisterToggle(*this);
    }
    _group = Ref<ToggleGroup>(group);
    if (group != nullptr && IsShown()) {
        group->RegisterToggle(*this);
        if (_isOn) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::InternalToggle() {
    if (!IsShown() || !IsInteractable()) {
        return;
    }
    SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) {
        return;
    }
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

void Toggle::ShowGraphic() {
    if (Graphic* check = graphic.Get()) {
        check->CrossFadeColor(_isOn ? Color::White() : Color::Clear(), 0.0f);
    }
}

void Toggle::OnShow() {
    Selectable::OnShow();
    if (ToggleGroup* g = _group.Get()) {
        g->RegisterToggle(*this);
        if (_isOn) {
            // Showing a toggle that is on switches the others off without raising their callbacks.
            g->NotifyToggleOn(*this, false);
        }
    }
    ShowGraphic();
}

void Toggle::OnHide() {
    if (ToggleGroup* g = _group.Get()) {
        g->UnregisterToggle(*this);
    }
    Selectable::OnHide();
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Walks a copy, since a callback may show, hide or regroup toggles and so change _toggles
    // during the loop.
    for (const Ref<Toggle>& member : std::vector<Ref<Toggle>>(_toggles)) {
        Toggle* other = member.Get();
        if (other != nullptr && other != &toggle && other->isOn()) {
            if (notify) {
                other->SetIsOn(false);
            } else {
                other->SetIsOnWithoutNotify(false);
            }
        }
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    const Ref<Toggle> ref(toggle);
    if (std::find(_toggles.begin(), _toggles.end(), ref) == _toggles.end()) {
        _toggles.push_back(ref);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    const Ref<Toggle> ref(toggle);
    std::erase(_toggles, ref);
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& member : _toggles) {
        if (Toggle* t = member.Get(); t != nullptr && t->isOn()) {
            on.push_back(t);
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = allowSwitchOff;
    // Without this, Set would refuse to switch off the last member that is on; the saved setting
    // returns after the loop.
    allowSwitchOff = true;
    for (const Ref<Toggle>& member : std::vector<Ref<Toggle>>(_toggles)) {
        if (Toggle* t = member.Get()) {
            if (notify) {
                t->SetIsOn(false);
            } else {
                t->SetIsOnWithoutNotify(false);
            }
        }
    }
    allowSwitchOff = allow;
}

} // namespace platform
