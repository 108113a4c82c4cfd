// The gastro-resistant form: nothing happens during the first 110 minutes, then the curves take
// the tablet's shape with time counted from minute 110. Degraded particles go to the liver and
// leave from there by the faecal route.
#pragma once

#include "substance/GalenicScenario.hpp"

namespace Quillon::Substance {

// What the two drugs share; they differ in the absorbed and degraded shares, the floor of the
// release curve, which route gets the rounded share of the eliminated particles, and whether the
// delay's last minute already counts (a difference no percentage shows, since all are 0 up to
// minute 110).
class GastroResistantCapsuleScenario : public GalenicScenario {
public:
    static constexpr float s_liberationDelay = 110.0f;

    // The part of the absorbable dose not yet taken up, falling from 100.
    float Calc_e_abs(float t) const;
    float Calc_e_elim(float t) const;

    float TotalPercentageReleased(float time, bool rounded) const override;
    float TotalPercentageDegraded(float time, bool rounded) const override;
    float TotalPercentageAbsorbed(float time, bool rounded) const override;
    float TotalPercentageEliminated(float time, bool rounded) const override;
    void PrecomputeParticleLifeIteration(int time, ParticleList& hidden, ParticleList& stomach,
                                         ParticleList& liver, ParticleList& circulation,
                                         ParticleList& kidneys, ParticleList& bladder,
                                         ParticleList& colon, ParticleList& rectumElim,
                                         ParticleList& rectumRelease, int release, int absorb,
                                         int degrade, int elimUrinary, int elimFecal,
                                         const InfoLog& log) const override;

protected:
    GastroResistantCapsuleScenario(DrugType drug, float halfLifeElimination_,
                                   float halfLifeAbsorbtion_, float absorbedShare,
                                   float degradedShare, float releaseFloor, bool delayEndsPast);

private:
    bool PastDelay(float t) const;

    float _absorbedShare;
    float _degradedShare;
    float _releaseFloor;
    bool _delayEndsPast;
};

// 80 % absorbed, 20 % degraded; 80 % of the eliminated particles (rounded) leave in urine.
class ParacetamolGastroResistantCapsuleScenario final : public GastroResistantCapsuleScenario {
public:
    ParacetamolGastroResistantCapsuleScenario();

    int TotalParticleEliminatedUrinary(int time) const override;
    int TotalParticleEliminatedFecal(int time) const override;
};

// 30 % absorbed, 70 % degraded; 70 % of the eliminated particles (rounded) leave by the faecal
// route.
class MorphineGastroResistantCapsuleScenario final : public GastroResistantCapsuleScenario {
public:
    MorphineGastroResistantCapsuleScenario();

    int TotalParticleEliminatedUrinary(int time) const override;
    int TotalParticleEliminatedFecal(int time) const override;
};

} // namespace Quillon::Substance
