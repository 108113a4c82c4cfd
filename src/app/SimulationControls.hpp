// The simulation screen's own controls: the speed, pause and play buttons bound to the session,
// and the switch between the organic view (the 3D anatomy) and the compartmental view (the 2D
// diagram). Shown with the screen, it starts the run at the default speed on the organic view;
// hidden, it hides both views. Asking to quit pauses the run while the quit warning is open.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

#include <vector>

namespace platform {
class Image;
class SceneObject;
} // namespace platform

class SimuController;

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

    // Runs at speed (simulated seconds per real second), resuming a paused run.
    void SetSpeed(float speed);
    void Pause();
    // Resumes a paused run; a running one is left alone.
    void Play();
    void ShowOrganicView();
    void ShowCompartmentalView();
    // Opens the quit warning, pausing a running run until the learner stays or leaves; a run
    // at its end opens its evaluation instead.
    void ShowQuitWarning();
    // The warning closed: a run it paused goes on, one paused before stays paused.
    void StayInRun();
    // Back to the start of the lesson: the scene reloads, the session survives.
    void LeaveRun();
    // The text popup closed: a run a timed popup paused goes on, one the learner paused (to read
    // a definition, say) stays paused.
    void PopupClosed();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void ShowView(bool organic);

    bool _pausedForQuitWarning = false;
    bool _pausedByLearner = false;
};
