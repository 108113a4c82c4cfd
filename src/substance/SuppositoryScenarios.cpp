/*
 * Computes release, uptake and elimination curves for the suppository and moves particles from the
 * rectum to the organs they end in. The base class derives absorbed and degraded percentages from
 * one uptake curve, using shares set by each drug's constructor. The derived classes add the
 * release curve, which must cover what has been taken up, and the per-minute moves. Those moves
 * edit the organ lists in place, so their order decides who gets a particle when a list runs
 * short.
 */
#include "substance/SuppositoryScenarios.hpp"

#include "substance/Exponentials.hpp"
#include "substance/ScenarioMoves.hpp"

#include <algorithm>

namespace Quillon::Substance {

namespace {

constexpr float OneThird = 0.33333334f;
constexpr float TwoThirds = 0.6666667f;

} // namespace

SuppositoryScenario::SuppositoryScenario(DrugType drug, float halfLifeElimination_,
                                         float halfLifeAbsorbtion_, float timeScale,
                                         float absorbedThirdShare, float degradedThirdShare,
                                         float urinaryShare)
    : GalenicScenario(GalenicForm::Suppository, drug, OrganType::Rectum, 40.0f,
                      halfLifeElimination_, halfLifeAbsorbtion_),
      _timeScale(timeScale), _absorbedThirdShare(absorbedThirdShare),
      _degradedThirdShare(degradedThirdShare), _urinaryShare(urinaryShare) {}

// Falls as uptake proceeds, so callers subtract it from 100 to get the part taken up; the
// paracetamol tablet's function of the same name rises instead.
float SuppositoryScenario::Calc_e_abs(float x) const {
    return FallingPercent(x, halfLifeAbsorbtion());
}

float SuppositoryScenario::Calc_e_elim(float x) const {
    return RisingPercent(x, halfLifeElimination());
}

// Needs x above 0, which both callers ensure by returning early. At x = 40 it gives 100 exp(-1) +
// 2 = 38.8, and for large x it tends to 102.
float SuppositoryScenario::FromForm(float x) const {
    return 100.0f * Exp(-liberationSpeed() / x) + 2.0f;
}

// Multiplying by a time scale of 1 leaves a float unchanged, so the morphine clock is exact.
float SuppositoryScenario::TotalPercentageAbsorbed(float time, bool rounded) const {
    if (time <= 0.0f) {
        return 0.0f;
    }
    // When Calc_e_abs gives 50, paracetamol absorbs 50 * 0.8 / 3 + 50 * 2 / 3 = 46.7, and
    // TotalPercentageDegraded takes the remaining 50 * 0.2 / 3 = 3.3.
    const float scaled = _timeScale * time;
    return Finish((100.0f - Calc_e_abs(scaled)) * _absorbedThirdShare * OneThird +
                      (100.0f - Calc_e_abs(scaled)) * TwoThirds,
                  rounded);
}

float SuppositoryScenario::TotalPercentageDegraded(float time, bool rounded) const {
    if (time <= 0.0f) {
        return 0.0f;
    }
    return Finish((100.0f - Calc_e_abs(_timeScale * time)) * _degradedThirdShare * OneThird,
                  rounded);
}

float SuppositoryScenario::TotalPercentageEliminated(float time, bool rounded) const {
    return time <= 0.0f ? 0.0f : Finish(Calc_e_elim(_timeScale * time), rounded);
}

int SuppositoryScenario::TotalParticleEliminatedUrinary(int time) const {
    return RoundedShareOfEliminated(time, _urinaryShare);
}

// Taken as the remainder, not rounded separately, so both routes add up exactly to
// TotalParticleEliminated.
int SuppositoryScenario::TotalParticleEliminatedFecal(int time) const {
    return TotalParticleEliminated(time) - TotalParticleEliminatedUrinary(time);
}

ParacetamolSuppositoryScenario::ParacetamolSuppositoryScenario()
    : SuppositoryScenario(DrugType::Patarémacol, 260.0f, 120.0f, 2.0f, 0.8f, 0.2f, 0.9f) {}

float ParacetamolSuppositoryScenario::TotalPercentageReleased(float time, bool rounded) const {
    if (time <= 0.0f) {
        return 0.0f;
    }
    // At minute 30 scaled is 60: the form curve reads 60 and gives 100 exp(-40 / 60) + 2 = 53.3,
    // while Calc_e_abs inside the two parts below reads 120.
    const float scaled = _timeScale * time;
    const float fromForm = FromForm(scaled);
    // The absorbed and degraded parts are asked at the scaled time, which they scale again.
    const float taken =
        TotalPercentageAbsorbed(scaled, rounded) + TotalPercentageDegraded(scaled, rounded);
    return Finish(taken > fromForm ? taken : fromForm, rounded);
}

void ParacetamolSuppositoryScenario::PrecomputeParticleLifeIteration(
    int time, ParticleList& hidden, ParticleList& /*stomach*/, ParticleList& liver,
    ParticleList& circulation, ParticleList& /*kidneys*/, ParticleList& bladder,
    ParticleList& /*colon*/, ParticleList& rectumElim, ParticleList& rectumRelease, int release,
    int absorb, int degrade, int elimUrinary, int elimFecal, const InfoLog& log) const {
    // Particles in rectumRelease and in rectumElim both carry OrganType::Colon; the list, not the
    // organ, tells waiting ones from eliminated ones.
    MoveEach(release, hidden, rectumRelease, OrganType::Colon, time, log,
             "No hidden particle available");
    // Absorption draws on rectumRelease before degradation, so the circulation is served first
    // when particles run short.
    MoveEach(absorb, rectumRelease, circulation, OrganType::Circulation, time, log,
             "No rectumRelease particle available");
    // The list changes at once although the step is dated ten minutes ahead, so a particle
    // degraded here can be eliminated by the faecal move of the same call. That move adds ten
    // minutes too, which keeps its date from falling before the liver step.
    MoveEach(degrade, rectumRelease, liver, OrganType::Liver, time + 10, log,
             "Cannot find particle to degrade (rectum or liver)");
    MoveEach(elimUrinary, circulation, bladder, OrganType::Bladder, time + 10, log,
             "No circulation particle available");
    MoveEach(elimFecal, liver, rectumElim, OrganType::Colon, time + 10, log,
             "No liver particle available");
}

MorphineSuppositoryScenario::MorphineSuppositoryScenario()
    : SuppositoryScenario(DrugType::Phormine, 350.0f, 230.0f, 1.0f, 0.3f, 0.8f, 0.7f) {}

float MorphineSuppositoryScenario::TotalPercentageReleased(float time, bool rounded) const {
    if (time <= 0.0f) {
        return 0.0f;
    }
    const float fromForm = FromForm(time);
    const float taken =
        TotalPercentageAbsorbed(time, rounded) + TotalPercentageDegraded(time, rounded);
    // Absorbed and degraded together tend to more than the dose; the clamp keeps that out.
    return std::clamp(Finish(taken > fromForm ? taken : fromForm, rounded), 0.0f, 100.0f);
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
    // Each unit checks the rectum afresh. With elimFecal 3, one particle in rectumRelease and five
    // in the liver, the first unit ends in the bladder and the other two go from liver to
    // rectumElim. A unit that finds both lists empty moves nothing.
    for (int i = 0; i < elimFecal; ++i) {
        if (!rectumRelease.empty()) {
            // The particle sent on to the bladder is the oldest in the circulation.
            AddLifeStep(rectumRelease, circulation, 1, OrganType::Circulation, time);
            // The circulation cannot be empty here, since the call above has just fed it. If it
            // was empty before, the same particle takes both steps, and time + 1 keeps them in
            // order.
            AddLifeStep(circulation, bladder, 1, OrganType::Bladder, time + 1);
        } else if (!liver.empty()) {
            AddLifeStep(liver, rectumElim, 1, OrganType::Colon, time);
        }
    }
}

} // namespace Quillon::Substance
