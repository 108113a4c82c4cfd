#include "app/SimulationControls.hpp"

#include "app/AppBuild.hpp"
#include "particles/SimuController.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "simulation/SimuManager.hpp"

void SimulationControls::SetSpeed(float speed) {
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
}

void SimulationControls::Pause() {
    SimuManager* session = SimuManager::Instance().Get();
    if (session != nullptr && !session->isSimuPaused) {
        session->PauseSimu();
    }
    _pausedByLearner = true;
}

void SimulationControls::Play() {
    _pausedByLearner = false;
    // Resuming a run that is not paused would bring back a stale speed.
    SimuManager* session = SimuManager::Instance().Get();
    if (session != nullptr && session->isSimuPaused) {
        session->ResumeSimu();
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

void SimulationControls::PopupClosed() {
    SimuManager* session = SimuManager::Instance().Get();
    if (!_pausedByLearner && session != nullptr && session->isSimuPaused) {
        session->ResumeSimu();
    }
}

void SimulationControls::OnShow() {
    _pausedForQuitWarning = false;
    _pausedByLearner = false;
    SetSpeed(defaultSpeed);
    ShowView(true);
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
}
