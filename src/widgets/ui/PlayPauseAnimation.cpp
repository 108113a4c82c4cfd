#include "widgets/ui/PlayPauseAnimation.hpp"

#include "platform/core/SceneObject.hpp"

void PlayPauseAnimation::SetToggles(ToggleC* playToggle, ToggleC* pauseToggle,
                                    ToggleC* normalSpeedToggle) {
    _playToggle = playToggle;
    _pauseToggle = pauseToggle;
    _normalSpeedToggle = normalSpeedToggle;
}

void PlayPauseAnimation::PlayAction() {
    StartRoutine(PlayAtEndOfFrame());
}

platform::Routine PlayPauseAnimation::PlayAtEndOfFrame() {
    co_await platform::EndOfFrame{};
    if (ToggleC* normal = _normalSpeedToggle.Get()) {
        // Pressed, not only lit: a speed bound to the toggle's onSelect must follow, or the
        // normal speed would be lit while the run keeps the speed chosen before.
        normal->Press();
    }
    if (ToggleC* pause = _pauseToggle.Get()) {
        pause->Object().SetActive(true);
    }
    if (ToggleC* play = _playToggle.Get()) {
        play->Object().SetActive(false);
    }
}
