#include "substance/GastroResistantCapsuleScenarios.hpp"

#include "substance/Rounding.hpp"
#include "substance/ScenarioMoves.hpp"

#include <cmath>

namespace Quillon::Substance {

namespace {

// One minute of moves, the same for both drugs: degraded particles go to the liver and leave
// from there by the faecal route, into the rectum.
void MoveGastroResistant(int time, ParticleList& hidden, ParticleList& stomach, ParticleList& liver,
                         ParticleList& circulation, ParticleList& bladder, ParticleList& rectumElim,
                         int release, int absorb, int degrade, int elimUrinary, int elimFecal) {
    MoveEach(release, hidden, stomach, OrganType::Stomach, time);
    MoveEach(degrade, stomach, liver, OrganType::Liver, time);
    MoveEach(absorb, stomach, circulation, OrganType::Circulation, time);
    MoveEach(elimUrinary, circulation, bladder, OrganType::Bladder, time);
    MoveEach(elimFecal, liver, rectumElim, OrganType::Colon, time);
}

} // namespace

ParacetamolGastroResistantCapsuleScenario::ParacetamolGastroResistantCapsuleScenario()
    : GalenicScenario(GalenicForm::Gastro_Resistant_Tablet, DrugType::Patarémacol,
                      OrganType::Stomach, 20.0f, 180.0f, 70.0f) {}

float ParacetamolGastroResistantCapsuleScenario::Calc_e_abs(float t) const {
    if (t <= s_liberationDelay) {
        return 0.0f;
    }
    return 100.0f * std::exp((t - s_liberationDelay) * (-Ln2 / halfLifeAbsorbtion()));
}

float ParacetamolGastroResistantCapsuleScenario::Calc_e_elim(float t) const {
    if (t <= s_liberationDelay) {
        return 0.0f;
    }
    return (1.0f - std::exp((t - s_liberationDelay) * (-Ln2 / halfLifeElimination()))) * 100.0f;
}

float ParacetamolGastroResistantCapsuleScenario::TotalPercentageReleased(float time,
                                                                         bool rounded) const {
    if (time <= s_liberationDelay) {
        return 0.0f;
    }
    const float fromForm =
        100.0f * std::exp(-liberationSpeed() / (time - s_liberationDelay)) + 2.0f;
    const float taken =
        TotalPercentageAbsorbed(time, rounded) + TotalPercentageDegraded(time, rounded);
    return Finish(taken > fromForm ? taken : fromForm, rounded);
}

float ParacetamolGastroResistantCapsuleScenario::TotalPercentageAbsorbed(float time,
                                                                         bool rounded) const {
    return time <= s_liberationDelay ? 0.0f : Finish((100.0f - Calc_e_abs(time)) * 0.8f, rounded);
}

float ParacetamolGastroResistantCapsuleScenario::TotalPercentageDegraded(float time,
                                                                         bool rounded) const {
    return time <= s_liberationDelay ? 0.0f : Finish((100.0f - Calc_e_abs(time)) * 0.2f, rounded);
}

float ParacetamolGastroResistantCapsuleScenario::TotalPercentageEliminated(float time,
                                                                           bool rounded) const {
    return time <= s_liberationDelay ? 0.0f : Finish(Calc_e_elim(time), rounded);
}

int ParacetamolGastroResistantCapsuleScenario::TotalParticleEliminatedUrinary(int time) const {
    return time < 1 ? 0
                    : RoundHalfEvenToInt(static_cast<float>(TotalParticleEliminated(time)) * 0.8f);
}

int ParacetamolGastroResistantCapsuleScenario::TotalParticleEliminatedFecal(int time) const {
    return TotalParticleEliminated(time) - TotalParticleEliminatedUrinary(time);
}

void ParacetamolGastroResistantCapsuleScenario::PrecomputeParticleLifeIteration(
    int time, ParticleList& hidden, ParticleList& stomach, ParticleList& liver,
    ParticleList& circulation, ParticleList& /*kidneys*/, ParticleList& bladder,
    ParticleList& /*colon*/, ParticleList& rectumElim, ParticleList& /*rectumRelease*/, int release,
    int absorb, int degrade, int elimUrinary, int elimFecal, const InfoLog& /*log*/) const {
    MoveGastroResistant(time, hidden, stomach, liver, circulation, bladder, rectumElim, release,
                        absorb, degrade, elimUrinary, elimFecal);
}

MorphineGastroResistantCapsuleScenario::MorphineGastroResistantCapsuleScenario()
    : GalenicScenario(GalenicForm::Gastro_Resistant_Tablet, DrugType::Phormine, OrganType::Stomach,
                      20.0f, 240.0f, 50.0f) {}

float MorphineGastroResistantCapsuleScenario::Calc_e_abs(float t) const {
    if (t < s_liberationDelay || t <= 0.0f) {
        return 0.0f;
    }
    return 100.0f * std::exp((t - s_liberationDelay) * (-Ln2 / halfLifeAbsorbtion()));
}

float MorphineGastroResistantCapsuleScenario::Calc_e_elim(float t) const {
    if (t < s_liberationDelay || t <= 0.0f) {
        return 0.0f;
    }
    return (1.0f - std::exp((t - s_liberationDelay) * (-Ln2 / halfLifeElimination()))) * 100.0f;
}

float MorphineGastroResistantCapsuleScenario::TotalPercentageReleased(float time,
                                                                      bool rounded) const {
    if (time <= s_liberationDelay) {
        return 0.0f;
    }
    const float fromForm = 100.0f * std::exp(-liberationSpeed() / (time - s_liberationDelay));
    const float taken =
        TotalPercentageAbsorbed(time, rounded) + TotalPercentageDegraded(time, rounded);
    return Finish(taken > fromForm ? taken : fromForm, rounded);
}

float MorphineGastroResistantCapsuleScenario::TotalPercentageAbsorbed(float time,
                                                                      bool rounded) const {
    return time <= s_liberationDelay ? 0.0f : Finish((100.0f - Calc_e_abs(time)) * 0.3f, rounded);
}

float MorphineGastroResistantCapsuleScenario::TotalPercentageDegraded(float time,
                                                                      bool rounded) const {
    return time <= s_liberationDelay ? 0.0f : Finish((100.0f - Calc_e_abs(time)) * 0.7f, rounded);
}

float MorphineGastroResistantCapsuleScenario::TotalPercentageEliminated(float time,
                                                                        bool rounded) const {
    return time <= s_liberationDelay ? 0.0f : Finish(Calc_e_elim(time), rounded);
}

int MorphineGastroResistantCapsuleScenario::TotalParticleEliminatedUrinary(int time) const {
    return TotalParticleEliminated(time) - TotalParticleEliminatedFecal(time);
}

int MorphineGastroResistantCapsuleScenario::TotalParticleEliminatedFecal(int time) const {
    return time < 1 ? 0
                    : RoundHalfEvenToInt(static_cast<float>(TotalParticleEliminated(time)) * 0.7f);
}

void MorphineGastroResistantCapsuleScenario::PrecomputeParticleLifeIteration(
    int time, ParticleList& hidden, ParticleList& stomach, ParticleList& liver,
    ParticleList& circulation, ParticleList& /*kidneys*/, ParticleList& bladder,
    ParticleList& /*colon*/, ParticleList& rectumElim, ParticleList& /*rectumRelease*/, int release,
    int absorb, int degrade, int elimUrinary, int elimFecal, const InfoLog& /*log*/) const {
    MoveGastroResistant(time, hidden, stomach, liver, circulation, bladder, rectumElim, release,
                        absorb, degrade, elimUrinary, elimFecal);
}

} // namespace Quillon::Substance
