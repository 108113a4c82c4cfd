// The suppository: release in the rectum; two thirds of what is taken up is absorbed, the last
// third is shared between absorption and degradation by the liver.
#pragma once

#include "substance/GalenicScenario.hpp"

namespace Quillon::Substance {

// Runs its absorption and elimination clock twice as fast as the simulated clock.
class ParacetamolSuppositoryScenario final : public GalenicScenario {
public:
    ParacetamolSuppositoryScenario();

    float Calc_e_abs(float x) const;
    float Calc_e_elim(float x) const;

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

private:
    float _timeScale = 2.0f;
};

// While unabsorbed particles remain in the rectum, its faecal count pushes them through the
// circulation to the bladder; only then are degraded particles eliminated from the liver.
class MorphineSuppositoryScenario final : public GalenicScenario {
public:
    MorphineSuppositoryScenario();

    float Calc_e_abs(float x) const;
    float Calc_e_elim(float x) const;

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
