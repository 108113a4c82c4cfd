#include "app/SimulationControls.hpp"

#include "app/AppBuild.hpp"
#include "particles/SimuController.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "screens/popups/PopupWithTimeCodeController.hpp"
#include "simulation/SimuManager.hpp"
#include "widgets/ui/PlayPauseAnimation.hpp"
#include "widgets/ui/ToggleC.hpp"

void SimulationControls::SetSpeed(float speed) {
    SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr) {
        platform::Log::Error("SimulationControls: no session (SimuManager) to set the speed of");
        return;
    }
    // A pause holds: the clock does not run for a speed, and the speed is not kept for later
    // (the resume brings back the one the run paused at). Set on a paused session it would move
    // the particles while the clock stands still.
    if (!session->isSimuPaused) {
        session->SetSpeed(speed);
        ShowClock();
    } else {
        // The pressed toggle lights itself once this returns: put out at the end of the frame.
        _clockStale = true;
    }
}

void SimulationControls::RunAt(float speed) {
    SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr) {
        platform::Log::Error("SimulationControls: no session (SimuManager) to set the speed of");
        return;
    }
    _pausedByLearner = false;
    // The session's resume brings back the speed it paused at, so resume before setting one.
    if (session->isSimuPaused) {
        session->ResumeSimu();
    }
    session->SetSpeed(speed);
    ShowClock();
}

void SimulationControls::Pause() {
    SimuManager* session = SimuManager::Instance().Get();
    if (session != nullptr && !session->isSimuPaused) {
        session->PauseSimu();
    }
    // Set even if the run was already paused, for example under a popup, so that PopupClosed then
    // leaves it paused.
    _pausedByLearner = true;
    ShowClock();
}

void SimulationControls::Play() {
    _pausedByLearner = false;
    // Resuming a run that is not paused would bring back a stale speed.
    SimuManager* session = SimuManager::Instance().Get();
    if (session != nullptr && session->isSimuPaused) {
        session->ResumeSimu();
    }
    ShowClock();
}

void SimulationControls::PlayAtNormalSpeed() {
    RunAt(defaultSpeed);
    if (PlayPauseAnimation* control = playPause.Get()) {
        // At the end of the frame it presses the normal speed's toggle, which lights it.
        control->PlayAction();
    }
}

void SimulationControls::ShowClock() {
    const SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr) {
        return;
    }
    // Recorded before the early returns below, so that OnLateFrame does not redraw the same state
    // again on the next frame.
    _shownPaused = session->isSimuPaused;
    _shownSpeed = session->timeMultiplier;
    ToggleC* lit = nullptr;
    for (std::size_t i = 0; i < speedToggles.size() && i < speedFactors.size(); ++i) {
        // The match is exact: with a default speed of 2, the toggle of factor 3 lights at a
        // multiplier of 6 and not at 5.9. A paused run, or a speed no toggle stands for, lights
        // none and clears the group.
        if (!_shownPaused && speedFactors[i] * defaultSpeed == _shownSpeed) {
            lit = speedToggles[i].Get();
        }
    }
    if (lit != nullptr) {
        if (!lit->isOn) {
            lit->SetIsOn(true);
        }
    } else if (ToggleGroupC* group = speedGroup.Get()) {
        group->DeselectAll();
    }
    ToggleC* play = playToggle.Get();
    ToggleC* pause = pauseToggle.Get();
    if (play == nullptr || pause == nullptr) {
        return;
    }
    ToggleC& shown = _shownPaused ? *play : *pause;
    ToggleC& hidden = _shownPaused ? *pause : *play;
    // The right one of the pair is already showing, so focus and toggle states are left alone.
    if (shown.Object().ActiveSelf() && !hidden.Object().ActiveSelf()) {
        return;
    }
    // The control pressed from the keyboard hands the focus to the one taking its place.
    const bool focused = hidden.HasSelection();
    hidden.Object().SetActive(false);
    hidden.SetIsOn(false);
    shown.Object().SetActive(true);
    // Both end switched off: which of the two is visible tells the state, not whether it is lit.
    shown.SetIsOn(false);
    if (focused) {
        shown.Select();
    }
}

void SimulationControls::ShowOrganicView() {
    ShowView(true);
}

void SimulationControls::ShowCompartmentalView() {
    ShowView(false);
}

void SimulationControls::ShowQuitWarning() {
    SimuManager* session = SimuManager::Instance().Get();
    // A run at its end opens the evaluation at the next frame: the warning would stay open
    // over it.
    if (session != nullptr && session->SimuHasEnded()) {
        return;
    }
    if (session != nullptr && !session->isSimuPaused) {
        session->PauseSimu();
        // Set just when this call did the pausing. A run the learner or a popup had already paused
        // leaves it false, and StayInRun then keeps that pause.
        _pausedForQuitWarning = true;
    }
    if (SimuController* controller = particles.Get()) {
        controller->ShowQuitWarning();
    }
}

void SimulationControls::StayInRun() {
    if (_pausedForQuitWarning) {
        _pausedForQuitWarning = false;
        Play();
    }
}

void SimulationControls::LeaveRun() {
    // The session outlives the reload; the next run must not start at this run's minute.
    if (SimuManager* session = SimuManager::Instance().Get()) {
        session->ResetValues();
    }
    if (SimuController* controller = particles.Get()) {
        controller->BackToMainBoard();
    }
}

// Resumes unless the learner asked for the pause or another timed popup is due, in which case that
// popup's own closing gets to decide.
void SimulationControls::PopupClosed() {
    SimuManager* session = SimuManager::Instance().Get();
    if (!_pausedByLearner && session != nullptr && session->isSimuPaused && !TimedPopupDue()) {
        session->ResumeSimu();
    }
}

// If a timed popup already holds the run paused, the flag stays false, and closing the definition
// leaves the popup's pause in place.
void SimulationControls::DefinitionOpened() {
    SimuManager* session = SimuManager::Instance().Get();
    if (session != nullptr && !session->isSimuPaused && !session->SimuHasEnded()) {
        session->PauseSimu();
        _pausedForDefinition = true;
    }
}

void SimulationControls::DefinitionClosed() {
    if (!_pausedForDefinition) {
        return;
    }
    // Cleared even when a due popup prevents the resume below: the pause then passes to that
    // popup, and PopupClosed ends it.
    _pausedForDefinition = false;
    SimuManager* session = SimuManager::Instance().Get();
    if (session != nullptr && session->isSimuPaused && !TimedPopupDue()) {
        session->ResumeSimu();
    }
}

bool SimulationControls::TimedPopupDue() const {
    for (const auto& sequence : timedPopups) {
        if (sequence && sequence->EntryDue()) {
            return true;
        }
    }
    return false;
}

void SimulationControls::OnShow() {
    _pausedForQuitWarning = false;
    _pausedByLearner = false;
    _pausedForDefinition = false;
    RunAt(defaultSpeed);
    ShowView(true);
}

void SimulationControls::OnLateFrame() {
    const SimuManager* session = SimuManager::Instance().Get();
    if (session != nullptr && (_clockStale || session->isSimuPaused != _shownPaused ||
                               session->timeMultiplier != _shownSpeed)) {
        _clockStale = false;
        ShowClock();
    }
}

// Switches off both views' objects, whichever was showing; the next OnShow brings back the organic
// ones.
void SimulationControls::OnHide() {
    for (const auto* views : {&organicView, &compartmentalView}) {
        for (const platform::Ref<platform::SceneObject>& view : *views) {
            if (view) {
                view->SetActive(false);
            }
        }
    }
}

// The controller is told first, then the objects and button colours follow. viewShown runs last,
// so its listener finds the switch complete.
void SimulationControls::ShowView(bool organic) {
    if (SimuController* controller = particles.Get()) {
        if (organic) {
            controller->ShowOrganicView();
        } else {
            controller->ShowCompartmentalView();
        }
    }
    for (const platform::Ref<platform::SceneObject>& view : organicView) {
        if (view) {
            view->SetActive(organic);
        }
    }
    for (const platform::Ref<platform::SceneObject>& view : compartmentalView) {
        if (view) {
            view->SetActive(!organic);
        }
    }
    if (organicButton) {
        organicButton->color = organic ? AppStyle::Accent : platform::Color::White();
    }
    if (compartmentalButton) {
        compartmentalButton->color = organic ? platform::Color::White() : AppStyle::Accent;
    }
    if (viewShown) {
        viewShown();
    }
}
