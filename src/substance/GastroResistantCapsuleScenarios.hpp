// The gastro-resistant form: nothing happens during the first 110 minutes, then the curves take
// the tablet's shape with time counted from minute 110.
#pragma once

#include "substance/GalenicScenario.hpp"

namespace Quillon::Substance {

// 80 % absorbed, 20 % degraded; 80 % of the eliminated particles leave in urine.
class ParacetamolGastroResistantCapsuleScenario final : public GalenicScenario {
public:
    static constexpr float s_liberationDelay = 110.0f;

    ParacetamolGastroResistantCapsuleScenario();

    float Calc_e_abs(float t) const;
    float Calc_e_elim(float t) const;

    int TotalParticleEliminatedUrinary(int time) const override;
    int TotalParticleEliminatedFecal(int time) const override;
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
};

// 30 % absorbed, 70 % degraded; 70 % of the eliminated particles leave by the faecal route.
class MorphineGastroResistantCapsuleScenario final : public GalenicScenario {
public:
    static constexpr float s_liberationDelay = 110.0f;

    MorphineGastroResistantCapsuleScenario();

    float Calc_e_abs(float t) const;
    float Calc_e_elim(float t) const;

    int TotalParticleEliminatedUrinary(int time) const override;
    int TotalParticleEliminatedFecal(int time) const override;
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
};

} // namespace Quillon::Substance
