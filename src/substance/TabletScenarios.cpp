/*
 * Models the swallowed tablet for both drugs, from percentage curves to particle moves.
 * Paracetamol passes from the stomach to the liver or the circulation, then leaves by colon or
 * bladder. Morphine goes straight from stomach to colon, its elimination being its own release
 * curve shifted by twenty minutes.
 */
#include "substance/TabletScenarios.hpp"

#include "substance/Exponentials.hpp"
#include "substance/ScenarioMoves.hpp"

namespace Quillon::Substance {

// The last three arguments are liberation speed, elimination half-life and absorption half-life,
// in that order.
ParacetamolTabletScenario::ParacetamolTabletScenario()
    : GalenicScenario(GalenicForm::Tablet, DrugType::Patarémacol, OrganType::Stomach, 20.0f, 150.0f,
                      70.0f) {}

float ParacetamolTabletScenario::Calc_e_abs(float t) const {
    return RisingPercent(t, halfLifeAbsorbtion());
}

float ParacetamolTabletScenario::Calc_e_elim(float t) const {
    return RisingPercent(t, halfLifeElimination());
}

float ParacetamolTabletScenario::TotalPercentageReleased(float time, bool rounded) const {
    if (time <= 0.0f) {
        return 0.0f;
    }
    const float fromForm = 100.0f * Exp(-liberationSpeed() / time) + 2.0f;
    // Release may not lag behind what has already left the stomach, so the larger of the two
    // curves wins. At minute 20 the form curve gives 100 exp(-1) + 2 = 38.8.
    const float taken =
        TotalPercentageAbsorbed(time, rounded) + TotalPercentageDegraded(time, rounded);
    return Finish(taken > fromForm ? taken : fromForm, rounded);
}

// Shares one curve with TotalPercentageDegraded: when Calc_e_abs is 50, 40 is absorbed and 10
// degraded. The factors 0.8 and 0.2 must keep adding up to 1.
float ParacetamolTabletScenario::TotalPercentageAbsorbed(float time, bool rounded) const {
    return time <= 0.0f ? 0.0f : Finish(Calc_e_abs(time) * 0.8f, rounded);
}

float ParacetamolTabletScenario::TotalPercentageDegraded(float time, bool rounded) const {
    return time <= 0.0f ? 0.0f : Finish(Calc_e_abs(time) * 0.2f, rounded);
}

float ParacetamolTabletScenario::TotalPercentageEliminated(float time, bool rounded) const {
    return time <= 0.0f ? 0.0f : Finish(Calc_e_elim(time), rounded);
}

int ParacetamolTabletScenario::TotalParticleEliminatedUrinary(int time) const {
    return RoundedShareOfEliminated(time, 0.8f);
}

int ParacetamolTabletScenario::TotalParticleEliminatedFecal(int time) const {
    return TotalParticleEliminated(time) - TotalParticleEliminatedUrinary(time);
}

void ParacetamolTabletScenario::PrecomputeParticleLifeIteration(
    int time, ParticleList& hidden, ParticleList& stomach, ParticleList& liver,
    ParticleList& circulation, ParticleList& /*kidneys*/, ParticleList& bladder,
    ParticleList& colon, ParticleList& /*rectumElim*/, ParticleList& /*rectumRelease*/, int release,
    int absorb, int degrade, int elimUrinary, int elimFecal, const InfoLog& /*log*/) const {
    // Filling the stomach first lets this minute's particles be degraded or absorbed at once.
    MoveEach(release, hidden, stomach, OrganType::Stomach, time);
    // The liver is served before the circulation when the stomach runs short.
    MoveEach(degrade, stomach, liver, OrganType::Liver, time);
    MoveEach(absorb, stomach, circulation, OrganType::Circulation, time);
    // Both eliminations come after the moves that feed their lists: urine draws on the
    // circulation, faeces on the liver. A unit that finds its list empty is dropped, not carried
    // over to the next minute.
    MoveEach(elimUrinary, circulation, bladder, OrganType::Bladder, time);
    MoveEach(elimFecal, liver, colon, OrganType::Colon, time);
}

MorphineTabletScenario::MorphineTabletScenario()
    : GalenicScenario(GalenicForm::Tablet, DrugType::Phormine, OrganType::Stomach, 20.0f, 240.0f,
                      50.0f) {}

float MorphineTabletScenario::TotalPercentageReleased(float time, bool rounded) const {
    if (time <= 0.0f) {
        return 0.0f;
    }
    // No comparison with absorbed and degraded parts is needed, as both are 0 for this drug.
    return Finish(100.0f * Exp(-liberationSpeed() / time) + 2.0f, rounded);
}

float MorphineTabletScenario::TotalPercentageAbsorbed(float, bool) const {
    return 0.0f;
}

float MorphineTabletScenario::TotalPercentageDegraded(float, bool) const {
    return 0.0f;
}

float MorphineTabletScenario::TotalPercentageEliminated(float time, bool rounded) const {
    if (time <= 20.0f) {
        return 0.0f;
    }
    // Asks for the unrounded release so that rounding happens once, in Finish. Minute 40 reads the
    // release of minute 20, 38.8 before rounding.
    return Finish(TotalPercentageReleased(time - 20.0f, false), rounded);
}

int MorphineTabletScenario::TotalParticleEliminatedUrinary(int) const {
    return 0;
}

// Carries the whole eliminated count, as the urinary route is fixed at 0.
int MorphineTabletScenario::TotalParticleEliminatedFecal(int time) const {
    return time < 1 ? 0
                    : ParticleCountOf(TotalPercentageEliminated(static_cast<float>(time), true));
}

void MorphineTabletScenario::PrecomputeParticleLifeIteration(
    int time, ParticleList& hidden, ParticleList& stomach, ParticleList& /*liver*/,
    ParticleList& /*circulation*/, ParticleList& /*kidneys*/, ParticleList& /*bladder*/,
    ParticleList& colon, ParticleList& /*rectumElim*/, ParticleList& /*rectumRelease*/, int release,
    int /*absorb*/, int /*degrade*/, int /*elimUrinary*/, int elimFecal,
    const InfoLog& /*log*/) const {
    // Release precedes elimination because the colon is fed directly from the stomach; the absorb,
    // degrade and urinary counts are ignored.
    MoveEach(release, hidden, stomach, OrganType::Stomach, time);
    MoveEach(elimFecal, stomach, colon, OrganType::Colon, time);
}

} // namespace Quillon::Substance
