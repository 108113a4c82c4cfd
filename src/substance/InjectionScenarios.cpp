/*
 * Computes how an intravenous dose leaves the body and turns the resulting counts into particle
 * moves. Release and absorption jump to 100 % after minute 0, so only the elimination curve has a
 * shape. That curve feeds RouteCount, which splits it between urine and faeces, and
 * PrecomputeParticleLifeIteration carries the per-minute counts out on the shared organ lists.
 */
#include "substance/InjectionScenarios.hpp"

#include "substance/Exponentials.hpp"
#include "substance/Rounding.hpp"
#include "substance/ScenarioMoves.hpp"

namespace Quillon::Substance {

InjectionScenario::InjectionScenario(DrugType drug, float halfLifeElimination_)
    : GalenicScenario(GalenicForm::Intravenous_Injection, drug, OrganType::Circulation, 0.0f,
                      halfLifeElimination_, 0.0f) {}

ParacetamolInjectionScenario::ParacetamolInjectionScenario()
    : InjectionScenario(DrugType::Patarémacol, 120.0f) {}

MorphineInjectionScenario::MorphineInjectionScenario()
    : InjectionScenario(DrugType::Phormine, 240.0f) {}

// Returns 0, not 1, at minute 0 and before, so TotalPercentageEliminated has to test the time
// itself; otherwise minute 0 would read as 100 % eliminated.
float InjectionScenario::Calc_e_elim(float t) const {
    return t > 0.0f ? Exp((-Ln2 / halfLifeElimination()) * t) : 0.0f;
}

float InjectionScenario::TotalPercentageReleased(float time, bool) const {
    return time > 0.0f ? 100.0f : 0.0f;
}

float InjectionScenario::TotalPercentageAbsorbed(float time, bool) const {
    return time > 0.0f ? 100.0f : 0.0f;
}

float InjectionScenario::TotalPercentageDegraded(float, bool) const {
    return 0.0f;
}

float InjectionScenario::TotalPercentageEliminated(float time, bool rounded) const {
    return time <= 0.0f ? 0.0f : Finish((1.0f - Calc_e_elim(time)) * 100.0f, rounded);
}

// With paracetamol at minute 120, one half-life, eliminated is 50, so the urinary route gets the
// count for 50 % times 0.5 times 0.9. Each route is rounded on its own.
int InjectionScenario::RouteCount(int time, float share) const {
    const float eliminated = TotalPercentageEliminated(static_cast<float>(time), true);
    const float count = time > 0 ? static_cast<float>(ParticleCountOf(eliminated)) : 0.0f;
    return RoundHalfEvenToInt(count * (eliminated / 100.0f) * share);
}

int InjectionScenario::TotalParticleEliminatedUrinary(int time) const {
    return RouteCount(time, 0.9f);
}

int InjectionScenario::TotalParticleEliminatedFecal(int time) const {
    return RouteCount(time, 0.1f);
}

void InjectionScenario::PrecomputeParticleLifeIteration(
    int time, ParticleList& hidden, ParticleList& /*stomach*/, ParticleList& /*liver*/,
    ParticleList& circulation, ParticleList& /*kidneys*/, ParticleList& bladder,
    ParticleList& colon, ParticleList& /*rectumElim*/, ParticleList& /*rectumRelease*/, int release,
    int /*absorb*/, int /*degrade*/, int elimUrinary, int elimFecal, const InfoLog& /*log*/) const {
    // Release comes first so that a particle entering the circulation can leave it in the same
    // minute. Urine is served before faeces when the circulation runs short.
    MoveEach(release, hidden, circulation, OrganType::Circulation, time);
    MoveEach(elimUrinary, circulation, bladder, OrganType::Bladder, time);
    MoveEach(elimFecal, circulation, colon, OrganType::Colon, time);
}

} // namespace Quillon::Substance
