/*
 * Holds the session that outlives scene loads: the registered scenarios, the learner's objective,
 * the running totals and the speed of simulated time. A pause is a speed of 0 with the former
 * speed saved aside. Hold and Release build on this with a set of reasons, so that the run goes on
 * only when the last reason is gone.
 */
#include "simulation/SimuManager.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;

platform::Ref<SimuManager>& SimuManager::Instance() {
    static platform::Ref<SimuManager> instance;
    return instance;
}

void SimuManager::OnCreate() {
    _scenarios.clear();
    for (const auto& [form, drug] : Quillon::Substance::ScenarioKeys) {
        _scenarios[{form, drug}] = Quillon::Substance::MakeScenario(form, drug);
    }
    // The first manager becomes the session and survives scene loads; one created while it exists
    // destroys its own object.
    if (!Instance()) {
        Instance() = this;
        GetScene().KeepAcrossLoads(Object());
    } else {
        GetScene().Destroy(Object());
    }
}

void SimuManager::PauseSimu() {
    _prevTimeMultiplier = timeMultiplier;
    isSimuPaused = true;
    timeMultiplier = 0.0f;
}

void SimuManager::ResumeSimu() {
    isSimuPaused = false;
    timeMultiplier = _prevTimeMultiplier;
}

void SimuManager::Hold(PauseReason reason) {
    // Only the first reason records whether the run was already paused; a later one would see the
    // pause made by Hold itself.
    if (!Held()) {
        _pausedOutside = isSimuPaused;
    }
    _pauseReasons.set(static_cast<std::size_t>(reason));
    // A second pause would save a speed of 0, and the run could never go on.
    if (!isSimuPaused) {
        PauseSimu();
    }
}

void SimuManager::Release(PauseReason reason) {
    if (!Holds(reason)) {
        return;
    }
    _pauseReasons.reset(static_cast<std::size_t>(reason));
    // From speed 2, two holds save 2 once; the first release changes nothing and the second
    // restores 2. If the run was paused before the first hold, it stays paused.
    if (!Held() && isSimuPaused && !_pausedOutside) {
        ResumeSimu();
    }
}

void SimuManager::ReleaseAll() {
    _pauseReasons.reset();
    _pausedOutside = false;
    if (isSimuPaused) {
        ResumeSimu();
    }
}

bool SimuManager::Holds(PauseReason reason) const {
    return _pauseReasons.test(static_cast<std::size_t>(reason));
}

void SimuManager::SetSpeed(float speed) {
    timeMultiplier = speed;
}

void SimuManager::SetSessionObjective(const Quillon::Substance::Objective& objective) {
    platform::Log::Info("Set objective : ", Quillon::Substance::EnumName(objective.galenicForm));
    // The objective is stored even when no scenario matches, so currentScenario can be null beside
    // a set objective.
    currentScenario = RegisteredScenario(objective.galenicForm, objective.drugType);
    if (!currentScenario) {
        platform::Log::Error("SimuManager: no scenario for the form ",
                             Quillon::Substance::EnumName(objective.galenicForm), " and the drug ",
                             Quillon::Substance::EnumName(objective.drugType),
                             "; the session has no current scenario");
    }
    _curObjective = objective;
}

bool SimuManager::SimuHasEnded() const {
    return curDuration >= maxDuration;
}

void SimuManager::ResetValues() {
    // The speed stays at 0 until it is set again. The pause state, the objective and maxDuration
    // are left as they are.
    timeMultiplier = 0.0f;
    curDuration = 0.0f;
    prevDuration = 0.0f;
    liberatedQuantity = 0;
    absordebQuantity = 0;
    degradedQuantity = 0;
    eliminatedByKidneyQuantity = 0;
    eliminatedHepaticQuantity = 0;
    isInPreSimulation = false;
}

void SimuManager::QuitApp() {
    platform::Application::Quit();
}

std::shared_ptr<SimuManager::Scenario> SimuManager::RegisteredScenario(GalenicForm form,
                                                                       DrugType drug) const {
    // find leaves the map unchanged for an unknown pair, where operator[] would add an empty
    // entry.
    const auto it = _scenarios.find({form, drug});
    return it == _scenarios.end() ? nullptr : it->second;
}
