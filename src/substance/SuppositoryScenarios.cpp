#include "substance/SuppositoryScenarios.hpp"

#include "substance/Exponentials.hpp"
#include "substance/Rounding.hpp"
#include "substance/ScenarioMoves.hpp"

#include <algorithm>
#include <cmath>

namespace Quillon::Substance {

namespace {

constexpr float OneThird = 0.33333334f;
constexpr float TwoThirds = 0.6666667f;

// Like MoveEach, but a unit that finds its source empty says so in the log.
void MoveEachOrLog(int count, ParticleList& from, ParticleList& to, OrganType organ, int time,
                   const InfoLog& log, const char* emptyMessage) {
    for (int i = 0; i < count; ++i) {
        if (from.empty()) {
            if (log) {
                log(emptyMessage);
            }
        } else {
            GalenicScenario::AddLifeStep(from, to, 1, organ, time);
        }
    }
}

} // namespace

ParacetamolSuppositoryScenario::ParacetamolSuppositoryScenario()
    : GalenicScenario(GalenicForm::Suppository, DrugType::Patarémacol, OrganType::Rectum, 40.0f,
                      260.0f, 120.0f) {}

float ParacetamolSuppositoryScenario::Calc_e_abs(float x) const {
    return FallingPercent(x, halfLifeAbsorbtion());
}

float ParacetamolSuppositoryScenario::Calc_e_elim(float x) const {
    return RisingPercent(x, halfLifeElimination());
}

float ParacetamolSuppositoryScenario::TotalPercentageAbsorbed(float time, bool rounded) const {
    if (time <= 0.0f) {
        return 0.0f;
    }
    const float scaled = _timeScale * time;
    return Finish((100.0f - Calc_e_abs(scaled)) * 0.8f * OneThird +
                      (100.0f - Calc_e_abs(scaled)) * TwoThirds,
                  rounded);
}

float ParacetamolSuppositoryScenario::TotalPercentageDegraded(float time, bool rounded) const {
    if (time <= 0.0f) {
        return 0.0f;
    }
    return Finish((100.0f - Calc_e_abs(_timeScale * time)) * 0.2f * OneThird, rounded);
}

float ParacetamolSuppositoryScenario::TotalPercentageReleased(float time, bool rounded) const {
    if (time <= 0.0f) {
        return 0.0f;
    }
    const float scaled = _timeScale * time;
    const float fromForm = 100.0f * std::exp(-liberationSpeed() / scaled) + 2.0f;
    // The absorbed and degraded parts are asked at the scaled time, which they scale again.
    const float taken =
        TotalPercentageAbsorbed(scaled, rounded) + TotalPercentageDegraded(scaled, rounded);
    return Finish(taken > fromForm ? taken : fromForm, rounded);
}

float ParacetamolSuppositoryScenario::TotalPercentageEliminated(float time, bool rounded) const {
    return time <= 0.0f ? 0.0f : Finish(Calc_e_elim(_timeScale * time), rounded);
}

int ParacetamolSuppositoryScenario::TotalParticleEliminatedUrinary(int time) const {
    return time < 1 ? 0
                    : RoundHalfEvenToInt(static_cast<float>(TotalParticleEliminated(time)) * 0.9f);
}

int ParacetamolSuppositoryScenario::TotalParticleEliminatedFecal(int time) const {
    return TotalParticleEliminated(time) - TotalParticleEliminatedUrinary(time);
}

void ParacetamolSuppositoryScenario::PrecomputeParticleLifeIteration(
    int time, ParticleList& hidden, ParticleList& /*stomach*/, ParticleList& liver,
    ParticleList& circulation, ParticleList& /*kidneys*/, ParticleList& bladder,
    ParticleList& /*colon*/, ParticleList& rectumElim, ParticleList& rectumRelease, int release,
    int absorb, int degrade, int elimUrinary, int elimFecal, const InfoLog& log) const {
    MoveEachOrLog(release, hidden, rectumRelease, OrganType::Colon, time, log,
                  "No hidden particle available");
    MoveEachOrLog(absorb, rectumRelease, circulation, OrganType::Circulation, time, log,
                  "No rectumRelease particle available");
    MoveEachOrLog(degrade, rectumRelease, liver, OrganType::Liver, time + 10, log,
                  "Cannot find particle to degrade (rectum or liver)");
    MoveEachOrLog(elimUrinary, circulation, bladder, OrganType::Bladder, time + 10, log,
                  "No circulation particle available");
    MoveEachOrLog(elimFecal, liver, rectumElim, OrganType::Colon, time + 10, log,
                  "No liver particle available");
}

MorphineSuppositoryScenario::MorphineSuppositoryScenario()
    : GalenicScenario(GalenicForm::Suppository, DrugType::Phormine, OrganType::Rectum, 40.0f,
                      350.0f, 230.0f) {}

float MorphineSuppositoryScenario::Calc_e_abs(float x) const {
    return FallingPercent(x, halfLifeAbsorbtion());
}

float MorphineSuppositoryScenario::Calc_e_elim(float x) const {
    return RisingPercent(x, halfLifeElimination());
}

float MorphineSuppositoryScenario::TotalPercentageAbsorbed(float time, bool rounded) const {
    if (time <= 0.0f) {
        return 0.0f;
    }
    return Finish((100.0f - Calc_e_abs(time)) * 0.3f * OneThird +
                      (100.0f - Calc_e_abs(time)) * TwoThirds,
                  rounded);
}

float MorphineSuppositoryScenario::TotalPercentageDegraded(float time, bool rounded) const {
    if (time <= 0.0f) {
        return 0.0f;
    }
    return Finish((100.0f - Calc_e_abs(time)) * 0.8f * OneThird, rounded);
}

float MorphineSuppositoryScenario::TotalPercentageReleased(float time, bool rounded) const {
    if (time <= 0.0f) {
        return 0.0f;
    }
    const float fromForm = 100.0f * std::exp(-liberationSpeed() / time) + 2.0f;
    const float taken =
        TotalPercentageAbsorbed(time, rounded) + TotalPercentageDegraded(time, rounded);
    // Absorbed and degraded together tend to more than the dose; the clamp keeps that out.
    return std::clamp(Finish(taken > fromForm ? taken : fromForm, rounded), 0.0f, 100.0f);
}

float MorphineSuppositoryScenario::TotalPercentageEliminated(float time, bool rounded) const {
    return time <= 0.0f ? 0.0f : Finish(Calc_e_elim(time), rounded);
}

int MorphineSuppositoryScenario::TotalParticleEliminatedUrinary(int time) const {
    return time < 1 ? 0
                    : RoundHalfEvenToInt(static_cast<float>(TotalParticleEliminated(time)) * 0.7f);
}

int MorphineSuppositoryScenario::TotalParticleEliminatedFecal(int time) const {
    return TotalParticleEliminated(time) - TotalParticleEliminatedUrinary(time);
}

void MorphineSuppositoryScenario::PrecomputeParticleLifeIteration(
    int time, ParticleList& hidden, ParticleList& /*stomach*/, ParticleList& liver,
    ParticleList& circulation, ParticleList& /*kidneys*/, ParticleList& bladder,
    ParticleList& /*colon*/, ParticleList& rectumElim, ParticleList& rectumRelease, int release,
    int absorb, int degrade, int elimUrinary, int elimFecal, const InfoLog& /*log*/) const {
    MoveEach(release, hidden, rectumRelease, OrganType::Colon, time);
    MoveEach(absorb, rectumRelease, circulation, OrganType::Circulation, time);
    MoveEach(degrade, rectumRelease, liver, OrganType::Liver, time);
    MoveEach(elimUrinary, circulation, bladder, OrganType::Bladder, time);
    for (int i = 0; i < elimFecal; ++i) {
        if (!rectumRelease.empty()) {
            // The particle sent on to the bladder is the oldest in the circulation.
            AddLifeStep(rectumRelease, circulation, 1, OrganType::Circulation, time);
            AddLifeStep(circulation, bladder, 1, OrganType::Bladder, time + 1);
        } else if (!liver.empty()) {
            AddLifeStep(liver, rectumElim, 1, OrganType::Colon, time);
        }
    }
}

} // namespace Quillon::Substance
