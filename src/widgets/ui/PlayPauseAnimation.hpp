#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "widgets/ui/ToggleC.hpp"

// Puts the play/pause control into its playing look at the end of the frame: the normal speed
// toggle pressed (on, with its onSelect raised), the pause toggle shown and the play toggle
// hidden.
class PlayPauseAnimation : public platform::Cloneable<PlayPauseAnimation> {
public:
    void SetToggles(ToggleC* playToggle, ToggleC* pauseToggle, ToggleC* normalSpeedToggle);

    void PlayAction();

private:
    platform::Routine PlayAtEndOfFrame();

    platform::Ref<ToggleC> _playToggle;
    platform::Ref<ToggleC> _pauseToggle;
    platform::Ref<ToggleC> _normalSpeedToggle;
};
