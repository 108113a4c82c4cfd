// The plain tablet swallowed by mouth: release in the stomach from the first minute.
#pragma once

#include "substance/GalenicScenario.hpp"

namespace Quillon::Substance {

// 80 % of the absorbable dose absorbed, 20 % degraded by the liver; mostly urinary.
class ParacetamolTabletScenario final : public GalenicScenario {
public:
    ParacetamolTabletScenario();

    // Percentage taken up from the stomach by minute t, before it is split between absorption and
    // degradation.
    float Calc_e_abs(float t) const;
    // Runs from minute 0 with its own half-life, independently of how much has been absorbed.
    float Calc_e_elim(float t) const;

    int TotalParticleEliminatedUrinary(int time) const override;
    // The total eliminated minus the urinary count, so rounding cannot lose or add a particle
    // between the routes.
    int TotalParticleEliminatedFecal(int time) const override;
    // The larger of the form's release curve and the sum absorbed plus degraded; 0 up to minute 0.
    float TotalPercentageReleased(float time, bool rounded) const override;
    float TotalPercentageDegraded(float time, bool rounded) const override;
    float TotalPercentageAbsorbed(float time, bool rounded) const override;
    float TotalPercentageEliminated(float time, bool rounded) const override;
    // Edits hidden, stomach, liver, circulation, bladder and colon in place; the kidney and rectum
    // lists and the log stay untouched.
    void PrecomputeParticleLifeIteration(int time, ParticleList& hidden, ParticleList& stomach,
                                         ParticleList& liver, ParticleList& circulation,
                                         ParticleList& kidneys, ParticleList& bladder,
                                         ParticleList& colon, ParticleList& rectumElim,
                                         ParticleList& rectumRelease, int release, int absorb,
                                         int degrade, int elimUrinary, int elimFecal,
                                         const InfoLog& log) const override;
};

// Not absorbed at all: what is released leaves by the faecal route twenty minutes later.
class MorphineTabletScenario final : public GalenicScenario {
public:
    MorphineTabletScenario();

    int TotalParticleEliminatedUrinary(int time) const override;
    // Derived from the rounded eliminated percentage, and 0 before minute 1.
    int TotalParticleEliminatedFecal(int time) const override;
    float TotalPercentageReleased(float time, bool rounded) const override;
    float TotalPercentageDegraded(float time, bool rounded) const override;
    float TotalPercentageAbsorbed(float time, bool rounded) const override;
    // Stays 0 through minute 20, then repeats the release curve; a change to
    // TotalPercentageReleased therefore shifts elimination too.
    float TotalPercentageEliminated(float time, bool rounded) const override;
    // Uses just hidden, stomach and colon, with the release and faecal counts.
    void PrecomputeParticleLifeIteration(int time, ParticleList& hidden, ParticleList& stomach,
                                         ParticleList& liver, ParticleList& circulation,
                                         ParticleList& kidneys, ParticleList& bladder,
                                         ParticleList& colon, ParticleList& rectumElim,
                                         ParticleList& rectumRelease, int release, int absorb,
                                         int degrade, int elimUrinary, int elimFecal,
                                         const InfoLog& log) const override;
};

} // namespace Quillon::Substance
