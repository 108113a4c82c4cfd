#include "app/run/SimulationControls.hpp"

#include "app/AppBuild.hpp"
#include "particles/SimuController.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "screens/popups/PopupWithTimeCodeController.hpp"
#include "simulation/SimuManager.hpp"
#include "widgets/ui/PlayPauseAnimation.hpp"
#include "widgets/ui/ToggleC.hpp"

namespace {

using Reason = SimuManager::PauseReason;

SimuManager* Session() {
    SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr) {
        platform::Log::Error("SimulationControls: no session (SimuManager) to run");
    }
    return session;
}

} // namespace

void SimulationControls::SetSpeed(float speed) {
    SimuManager* session = Session();
    if (session == nullptr) {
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

bool SimulationControls::RunAt(float speed) {
    SimuManager* session = Session();
    if (session == nullptr) {
        return false;
    }
    // The tour, a popup or the quit question keeps the run where it is, the learner's own
    // pause with it.
    for (Reason other :
         {Reason::Explanation, Reason::Definition, Reason::Tour, Reason::QuitQuestion}) {
        if (session->Holds(other)) {
            _clockStale = true;
            return false;
        }
    }
    // The session's resume brings back the speed it paused at, so resume before setting one.
    session->Release(Reason::Learner);
    if (session->isSimuPaused) {
        session->ResumeSimu();
    }
    session->SetSpeed(speed);
    ShowClock();
    return true;
}

void SimulationControls::Pause() {
    if (SimuManager* session = Session()) {
        session->Hold(Reason::Learner);
    }
    ShowClock();
}

void SimulationControls::Play() {
    if (SimuManager* session = Session()) {
        session->Release(Reason::Learner);
    }
    ShowClock();
}

void SimulationControls::PlayAtNormalSpeed() {
    if (!RunAt(defaultSpeed)) {
        return;
    }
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
    _shownPaused = session->isSimuPaused;
    _shownSpeed = session->timeMultiplier;
    ToggleC* lit = nullptr;
    for (std::size_t i = 0; i < speedToggles.size() && i < speedFactors.size(); ++i) {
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
    if (shown.Object().ActiveSelf() && !hidden.Object().ActiveSelf()) {
        return;
    }
    // The control pressed from the keyboard hands the focus to the one taking its place.
    const bool focused = hidden.HasSelection();
    hidden.Object().SetActive(false);
    hidden.SetIsOn(false);
    shown.Object().SetActive(true);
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
    SimuManager* session = Session();
    // A run at its end opens the evaluation at the next frame: the warning would stay open
    // over it.
    if (session != nullptr && session->SimuHasEnded()) {
        return;
    }
    if (session != nullptr) {
        session->Hold(Reason::QuitQuestion);
    }
    if (SimuController* controller = particles.Get()) {
        controller->ShowQuitWarning();
    }
}

void SimulationControls::StayInRun() {
    if (SimuManager* session = Session()) {
        session->Release(Reason::QuitQuestion);
    }
    ShowClock();
}

void SimulationControls::LeaveRun() {
    // The session outlives the reload; the next run must not start at this run's minute.
    if (SimuManager* session = Session()) {
        session->ResetValues();
    }
    if (SimuController* controller = particles.Get()) {
        controller->BackToMainBoard();
    }
}

void SimulationControls::PopupClosed() {
    SimuManager* session = Session();
    if (session != nullptr && !TimedPopupDue()) {
        session->Release(Reason::Explanation);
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
    // A new run: whatever held the last one is gone with it.
    if (SimuManager* session = Session()) {
        session->ReleaseAll();
        session->SetSpeed(defaultSpeed);
    }
    ShowClock();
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

void SimulationControls::OnHide() {
    for (const auto* views : {&organicView, &compartmentalView}) {
        for (const platform::Ref<platform::SceneObject>& view : *views) {
            if (view) {
                view->SetActive(false);
            }
        }
    }
}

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
