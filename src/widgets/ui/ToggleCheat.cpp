/*
 * Poses a toggle as the chosen one at each showing, through the animator and the group instead of
 * SetIsOn.
 */
#include "widgets/ui/ToggleCheat.hpp"

#include "platform/core/SceneObject.hpp"
#include "widgets/ui/ToggleC.hpp"

void ToggleCheat::SetToggle(ToggleC* toggle) {
    _toggleC = toggle;
}

void ToggleCheat::OnShow() {
    if (!_animator) {
        _animator = Object().GetComponent<platform::Animator>();
    }
    if (!_toggleC) {
        _toggleC = Object().GetComponent<ToggleC>();
    }
    if (platform::Animator* animator = _animator.Get()) {
        animator->SetTrigger(_stateName);
    }
    if (ToggleC* toggle = _toggleC.Get()) {
        // A toggle without a preset group finds one in its own OnShow; until then nothing is
        // switched off here.
        if (ToggleGroupC* group = toggle->toggleGroup.Get()) {
            group->SetSelected(toggle);
        }
    }
}
