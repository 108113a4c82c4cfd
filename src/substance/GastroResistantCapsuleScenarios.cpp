/*
 * Models a form that holds everything back until minute 110 and then follows exponential curves
 * counted from that minute. Uptake is one curve, split by two fixed shares into absorbed and
 * degraded; release has its own curve, raised where needed to cover what has been taken up. The
 * base class turns these percentages into particle counts and passes them to the iteration here,
 * which moves particles from organ to organ. The concrete scenarios supply the numbers and split
 * the eliminated particles between two routes.
 */
#include "substance/GastroResistantCapsuleScenarios.hpp"

#include "substance/Exponentials.hpp"
#include "substance/ScenarioMoves.hpp"

namespace Quillon::Substance {

GastroResistantCapsuleScenario::GastroResistantCapsuleScenario(
    DrugType drug, float halfLifeElimination_, float halfLifeAbsorbtion_, float absorbedShare,
    float degradedShare, float releaseFloor, bool delayEndsPast)
    : GalenicScenario(GalenicForm::Gastro_Resistant_Tablet, drug, OrganType::Stomach, 20.0f,
                      halfLifeElimination_, halfLifeAbsorbtion_),
      _absorbedShare(absorbedShare), _degradedShare(degradedShare), _releaseFloor(releaseFloor),
      _delayEndsPast(delayEndsPast) {}

bool GastroResistantCapsuleScenario::PastDelay(float t) const {
    return _delayEndsPast ? t > s_liberationDelay : t >= s_liberationDelay && t > 0.0f;
}

// Gives 0, not 100, before the delay ends, so a caller computing 100 minus this needs its own time
// check, or the whole dose would seem taken up at minute 0.
float GastroResistantCapsuleScenario::Calc_e_abs(float t) const {
    if (!PastDelay(t)) {
        return 0.0f;
    }
    // With a half-life of 70, minute 180 is one half-life past the delay and gives 50.
    return 100.0f * Exp((t - s_liberationDelay) * (-Ln2 / halfLifeAbsorbtion()));
}

float GastroResistantCapsuleScenario::Calc_e_elim(float t) const {
    if (!PastDelay(t)) {
        return 0.0f;
    }
    // Depends on the time since the delay, not on the amount absorbed: with a half-life of 180,
    // minute 290 gives 50.
    return (1.0f - Exp((t - s_liberationDelay) * (-Ln2 / halfLifeElimination()))) * 100.0f;
}

float GastroResistantCapsuleScenario::TotalPercentageReleased(float time, bool rounded) const {
    // This also keeps the divisor below above 0.
    if (time <= s_liberationDelay) {
        return 0.0f;
    }
    const float fromForm =
        100.0f * Exp(-liberationSpeed() / (time - s_liberationDelay)) + _releaseFloor;
    // Release must not fall below what has already left the stomach. For morphine at minute 310
    // the form's curve gives about 90.5, but rounded uptake is 28 + 66, so 94 is returned.
    const float taken =
        TotalPercentageAbsorbed(time, rounded) + TotalPercentageDegraded(time, rounded);
    return Finish(taken > fromForm ? taken : fromForm, rounded);
}

float GastroResistantCapsuleScenario::TotalPercentageAbsorbed(float time, bool rounded) const {
    return time <= s_liberationDelay
               ? 0.0f
               : Finish((100.0f - Calc_e_abs(time)) * _absorbedShare, rounded);
}

float GastroResistantCapsuleScenario::TotalPercentageDegraded(float time, bool rounded) const {
    return time <= s_liberationDelay
               ? 0.0f
               : Finish((100.0f - Calc_e_abs(time)) * _degradedShare, rounded);
}

float GastroResistantCapsuleScenario::TotalPercentageEliminated(float time, bool rounded) const {
    return time <= s_liberationDelay ? 0.0f : Finish(Calc_e_elim(time), rounded);
}

void GastroResistantCapsuleScenario::PrecomputeParticleLifeIteration(
    int time, ParticleList& hidden, ParticleList& stomach, ParticleList& liver,
    ParticleList& circulation, ParticleList& /*kidneys*/, ParticleList& bladder,
    ParticleList& /*colon*/, ParticleList& rectumElim, ParticleList& /*rectumRelease*/, int release,
    int absorb, int degrade, int elimUrinary, int elimFecal, const InfoLog& /*log*/) const {
    // Release comes first so that a particle can enter the stomach and leave it within the same
    // minute. Degradation draws on the stomach before absorption does.
    MoveEach(release, hidden, stomach, OrganType::Stomach, time);
    MoveEach(degrade, stomach, liver, OrganType::Liver, time);
    MoveEach(absorb, stomach, circulation, OrganType::Circulation, time);
    MoveEach(elimUrinary, circulation, bladder, OrganType::Bladder, time);
    // The particle joins the rectumElim list although its step names the colon, so it shows up in
    // the rectumElim count while the colon count stays 0.
    MoveEach(elimFecal, liver, rectumElim, OrganType::Colon, time);
}

ParacetamolGastroResistantCapsuleScenario::ParacetamolGastroResistantCapsuleScenario()
    : GastroResistantCapsuleScenario(DrugType::Patarémacol, 180.0f, 70.0f, 0.8f, 0.2f, 2.0f, true) {
}

// One route must be computed directly, as here; if each were found by subtracting the other, the
// two methods would call each other without end.
int ParacetamolGastroResistantCapsuleScenario::TotalParticleEliminatedUrinary(int time) const {
    return RoundedShareOfEliminated(time, 0.8f);
}

int ParacetamolGastroResistantCapsuleScenario::TotalParticleEliminatedFecal(int time) const {
    return TotalParticleEliminated(time) - TotalParticleEliminatedUrinary(time);
}

MorphineGastroResistantCapsuleScenario::MorphineGastroResistantCapsuleScenario()
    : GastroResistantCapsuleScenario(DrugType::Phormine, 240.0f, 50.0f, 0.3f, 0.7f, 0.0f, false) {}

// The roles are reversed for this drug: 13 eliminated particles give 9.1 and so 9 by the faecal
// route, and the remaining 4 leave in urine.
int MorphineGastroResistantCapsuleScenario::TotalParticleEliminatedUrinary(int time) const {
    return TotalParticleEliminated(time) - TotalParticleEliminatedFecal(time);
}

int MorphineGastroResistantCapsuleScenario::TotalParticleEliminatedFecal(int time) const {
    return RoundedShareOfEliminated(time, 0.7f);
}

} // namespace Quillon::Substance
