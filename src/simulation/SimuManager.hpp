// The session: what the screens decide (entry mode, objective, the learner's choice and dose),
// the scenario being simulated, the simulated clock, and the registry of the eight scenarios.
// One manager lives for the whole app, reachable through Instance and kept across scene loads;
// a manager made by loading its scene again destroys itself.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "substance/GalenicScenario.hpp"
#include "substance/Objective.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The particle agent (particles/Particle.hpp); the session only keeps the views' lists.
class Particle;

class SimuManager : public platform::Cloneable<SimuManager> {
public:
    using Scenario = Quillon::Substance::GalenicScenario;

    // The one live manager; absent before the first manager is created.
    static platform::Ref<SimuManager>& Instance();

    static constexpr float Ln2 = 0.6931472f;

    std::int32_t doseMg = 0;
    // The presentation mode's text size for the whole session (1, 1.25 or 1.5), kept across
    // the scene's reloads and never stored.
    float textScale = 1.0f;
    // The learner's first name and class for the saved sheet: asked at the session's first
    // "Enregistrer", kept across the scene's reloads and never stored; empty when left out.
    std::string studentName;
    std::string studentClass;
    bool studentAsked = false;
    // Copies of the run's constants, kept for the session.
    float halfLifeAbs = 0.0f;
    float halfLifeEli = 0.0f;
    float libSpeed = 0.0f;
    float cInit = 0.0f;
    float cAbsInit = 0.0f;
    float maxDuration = 840.0f;
    float kidneyEliminationRatio = 0.0f;
    float hepaticEliminnationRatio = 0.0f;
    // Simulated seconds per real second; 0 stops the clock.
    float timeMultiplier = 1.0f;
    bool isSimuPaused = false;
    // Whole simulated minutes.
    float curDuration = 0.0f;
    float prevDuration = 0.0f;
    std::int32_t liberatedQuantity = 0;
    std::int32_t absordebQuantity = 0;
    std::int32_t degradedQuantity = 0;
    std::int32_t eliminatedByKidneyQuantity = 0;
    std::int32_t eliminatedHepaticQuantity = 0;
    bool isInPreSimulation = false;
    Quillon::Substance::EntryType entryType = Quillon::Substance::EntryType::Class;
    bool showPopupDuringAnimation = false;
    // The learner's own drug, form and dose; its index is not used.
    Quillon::Substance::Objective userMainBoardParams;
    // The patient's weight in kilograms set on the free entry's board; none until it is set.
    std::optional<float> freeWeightKg;
    // The scenario of the session or of the run, owned by the registry or the simulation view.
    std::shared_ptr<Scenario> currentScenario;
    // The live particles of the compartmental and the organic view: the very list objects of
    // their initializers, whose entries read absent once a particle is destroyed.
    std::shared_ptr<std::vector<platform::Ref<Particle>>> TwoDParticleList;
    std::shared_ptr<std::vector<platform::Ref<Particle>>> ThreeDParticleList;

    // The clinical objective of the session (class entry).
    const Quillon::Substance::Objective& curObjective() const { return _curObjective; }

    void PauseSimu();
    void ResumeSimu();
    void SetSpeed(float speed);

    // What may hold the run still. The run stands while any reason holds it and goes on, at the
    // speed it had when the first one came, once the last one is released.
    enum class PauseReason : std::uint8_t { Learner, Explanation, Definition, Tour, QuitQuestion };
    static constexpr std::size_t PauseReasonCount = 5;
    // The first reason pauses the run; holding a reason twice is holding it once.
    void Hold(PauseReason reason);
    // The last reason released resumes the run, unless it was paused through PauseSimu before
    // the first one came; a reason not held changes nothing.
    void Release(PauseReason reason);
    // A new run: no reason holds it any more, and a paused clock goes on.
    void ReleaseAll();
    bool Holds(PauseReason reason) const;
    bool Held() const { return _pauseReasons.any(); }
    // Logs the objective's form, selects its scenario from the registry and keeps the objective.
    void SetSessionObjective(const Quillon::Substance::Objective& objective);
    bool SimuHasEnded() const;
    // Stops the clock at minute 0 and clears the run's values; the pause flag is left alone.
    void ResetValues();
    void QuitApp();

    // The registry's scenario for (form, drug), or null for a pair outside the enumerations.
    std::shared_ptr<Scenario> RegisteredScenario(Quillon::Substance::GalenicForm form,
                                                 Quillon::Substance::DrugType drug) const;

protected:
    void OnCreate() override;

private:
    Quillon::Substance::Objective _curObjective;
    float _prevTimeMultiplier = 0.0f;
    std::bitset<PauseReasonCount> _pauseReasons;
    // Paused through PauseSimu when the first reason came: the last release leaves it paused.
    bool _pausedOutside = false;
    std::map<Quillon::Substance::ScenarioKey, std::shared_ptr<Scenario>> _scenarios;
};
