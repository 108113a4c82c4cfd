// The suppository: release in the rectum; two thirds of what is taken up is absorbed, the last
// third is shared between absorption and degradation by the liver, and the degraded particles
// leave by the faecal route.
#pragma once

#include "substance/GalenicScenario.hpp"

namespace Quillon::Substance {

// What the two drugs share; they differ in the shares of the last third, the urinary share of
// the eliminated particles, the clock of absorption and elimination (twice as fast for
// paracetamol), and their release curve and moves.
class SuppositoryScenario : public GalenicScenario {
public:
    // The part of the absorbable dose not yet taken up, falling from 100.
    float Calc_e_abs(float x) const;
    float Calc_e_elim(float x) const;

    int TotalParticleEliminatedUrinary(int time) const override;
    int TotalParticleEliminatedFecal(int time) const override;
    float TotalPercentageDegraded(float time, bool rounded) const override;
    float TotalPercentageAbsorbed(float time, bool rounded) const override;
    float TotalPercentageEliminated(float time, bool rounded) const override;

protected:
    SuppositoryScenario(DrugType drug, float halfLifeElimination_, float halfLifeAbsorbtion_,
                        float timeScale, float absorbedThirdShare, float degradedThirdShare,
                        float urinaryShare);

    // The release from the form, 100 exp(-liberationSpeed / x) + 2.
    float FromForm(float x) const;

    float _timeScale;

private:
    float _absorbedThirdShare;
    float _degradedThirdShare;
    float _urinaryShare;
};

// Runs its absorption and elimination clock twice as fast as the simulated clock.
class ParacetamolSuppositoryScenario final : public SuppositoryScenario {
public:
    ParacetamolSuppositoryScenario();

    float TotalPercentageReleased(float time, bool rounded) const override;
    void PrecomputeParticleLifeIteration(int time, ParticleList& hidden, ParticleList& stomach,
                                         ParticleList& liver, ParticleList& circulation,
                                         ParticleList& kidneys, ParticleList& bladder,
                                         ParticleList& colon, ParticleList& rectumElim,
                                         ParticleList& rectumRelease, int release, int absorb,
                                         int degrade, int elimUrinary, int elimFecal,
                                         const InfoLog& log) const override;
};

// While unabsorbed particles remain in the rectum, its faecal count pushes them through the
// circulation to the bladder; only then are degraded particles eliminated from the liver.
class MorphineSuppositoryScenario final : public SuppositoryScenario {
public:
    MorphineSuppositoryScenario();

    float TotalPercentageReleased(float time, bool rounded) const override;
    void PrecomputeParticleLifeIteration(int time, ParticleList& hidden, ParticleList& stomach,
                                         ParticleList& liver, ParticleList& circulation,
                                         ParticleList& kidneys, ParticleList& bladder,
                                         ParticleList& colon, ParticleList& rectumElim,
                                         ParticleList& rectumRelease, int release, int absorb,
                                         int degrade, int elimUrinary, int elimFecal,
                                         const InfoLog& log) const override;
};

} // namespace Quillon::Substance
