// The simulation screen's own controls: the speed toggles, the play/pause control bound to the
// session, and the switch between the organic view (the 3D anatomy) and the compartmental view
// (the 2D diagram). Shown with the screen, it starts the run at the default speed on the organic
// view; hidden, it hides both views. Asking to quit pauses the run while the quit warning is open.
// The controls always show the clock as it is: while the run goes, the toggle of its speed is lit
// and the pause control shown; while it is paused (by the learner, a popup, the tour or the quit
// warning: the session's pause reasons), no speed is lit and the play control is shown. While
// anything but the learner holds the run, the speeds and the play control do nothing.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

#include <functional>
#include <vector>

namespace platform {
class Image;
class SceneObject;
} // namespace platform

class PlayPauseAnimation;
class PopupWithTimeCodeController;
class SimuController;
class ToggleC;
class ToggleGroupC;

class SimulationControls : public platform::Cloneable<SimulationControls> {
public:
    // Simulated seconds per real second at the first speed: ten simulated minutes a second.
    float defaultSpeed = 600.0f;
    // Each view's objects: what is drawn in the scene and its labels on the canvas.
    std::vector<platform::Ref<platform::SceneObject>> organicView;
    std::vector<platform::Ref<platform::SceneObject>> compartmentalView;
    // Shows each view's particles with it.
    platform::Ref<SimuController> particles;
    // Lit while their view is shown.
    platform::Ref<platform::Image> organicButton;
    platform::Ref<platform::Image> compartmentalButton;
    // One toggle per speed, in the group that keeps one lit; speedFactors[i] × defaultSpeed is
    // the speed of speedToggles[i].
    platform::Ref<ToggleGroupC> speedGroup;
    std::vector<platform::Ref<ToggleC>> speedToggles;
    std::vector<float> speedFactors;
    // The play/pause control: one of the two is shown at a time, in the same place.
    platform::Ref<ToggleC> playToggle;
    platform::Ref<ToggleC> pauseToggle;
    platform::Ref<PlayPauseAnimation> playPause;
    // Told once a view is shown, its objects in place: the screen fits the view's picture.
    std::function<void()> viewShown;

    // Runs at speed (simulated seconds per real second); a paused run stays paused, and its
    // resume brings back the speed it paused at.
    void SetSpeed(float speed);
    void Pause();
    // The learner's pause ends; the run goes on unless something else holds it.
    void Play();
    // The play control: the run goes on at the normal speed, whose toggle is lit; nothing while
    // a popup, the tour or the quit question holds the run.
    void PlayAtNormalSpeed();
    void ShowOrganicView();
    void ShowCompartmentalView();
    // Opens the quit warning, pausing a running run until the learner stays or leaves; a run
    // at its end opens its evaluation instead.
    void ShowQuitWarning();
    // The warning closed: a run it paused goes on, one paused before stays paused.
    void StayInRun();
    // Back to the start of the lesson: the scene reloads, the session survives.
    void LeaveRun();
    // A timed popup closed: a run it paused goes on, one the learner paused stays paused, and
    // one another timed popup is due in stays paused for it.
    void PopupClosed();
    // Every sequence of timed popups, asked whether one of them is due.
    std::vector<platform::Ref<PopupWithTimeCodeController>> timedPopups;

    // Lights the toggle of the running speed (none while paused) and shows play or pause.
    void ShowClock();

protected:
    void OnShow() override;
    void OnHide() override;
    // Pauses and speeds set elsewhere (a timed popup, a reset) show on the next frame.
    void OnLateFrame() override;

private:
    // Runs at speed, resuming the learner's pause; false (nothing done) while something else
    // holds the run.
    bool RunAt(float speed);
    void ShowView(bool organic);
    bool TimedPopupDue() const;

    // A toggle was pressed that the clock does not follow: shown again at the end of the frame.
    bool _clockStale = false;
    // The clock as last shown.
    bool _shownPaused = false;
    float _shownSpeed = -1.0f;
};
