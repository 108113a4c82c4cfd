#pragma once

#include "platform/core/Ref.hpp"
#include "platform/ui/Animator.hpp"

#include <string>

class ToggleC;

// When shown, makes a ToggleC look selected (fires a trigger on its animation controller) and
// makes it its group's current member, turning the others off, without turning it on.
class ToggleCheat : public platform::Cloneable<ToggleCheat> {
public:
    void SetStateName(std::string stateName) { _stateName = std::move(stateName); }
    // Both are taken from this object when not set.
    void SetAnimator(platform::Animator* animator) { _animator = animator; }
    void SetToggle(ToggleC* toggle);

protected:
    void OnShow() override;

private:
    std::string _stateName = "Selected";
    platform::Ref<platform::Animator> _animator;
    platform::Ref<ToggleC> _toggleC;
};
