#pragma once

#include "platform/ui/CallbackList.hpp"
#include "platform/ui/Selectable.hpp"

#include <vector>

namespace platform {

class ToggleGroup;

// An on/off selectable: a primary click or a submit flips it; its check graphic is shown
// only while it is on. In a group, turning one on turns the others off.
class Toggle : public Cloneable<Toggle, Selectable> {
public:
    CallbackList<bool> onValueChanged;
    Ref<Graphic> graphic; // the check mark

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value);
    // Changes the flag without raising onValueChanged.
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void Set(bool value, bool notify);
    void InternalToggle();
    void ShowGraphic();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

// Keeps at most one of its toggles on; with allowSwitchOff false a toggle that is on
// cannot be clicked off.
class ToggleGroup : public Cloneable<ToggleGroup> {
public:
    bool allowSwitchOff = false;

    // The member turned on: every other member goes off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Ref<Toggle>>& Toggles() const { return _toggles; }

private:
    std::vector<Ref<Toggle>> _toggles;
};

} // namespace platform
