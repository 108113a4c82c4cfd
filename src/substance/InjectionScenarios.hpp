// The intravenous injection: the whole dose is in the circulation from the first minute and is
// eliminated with first-order kinetics, mostly in urine.
#pragma once

#include "substance/GalenicScenario.hpp"

namespace Quillon::Substance {

// The injection scenarios differ only in their elimination half-life.
class InjectionScenario : public GalenicScenario {
public:
    // Fraction (0-1) of the dose still in the body at minute t.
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

protected:
    InjectionScenario(DrugType drug, float halfLifeElimination_);

private:
    // The eliminated fraction weighs the eliminated count a second time, per route.
    int RouteCount(int time, float share) const;
};

class ParacetamolInjectionScenario final : public InjectionScenario {
public:
    ParacetamolInjectionScenario();
};

class MorphineInjectionScenario final : public InjectionScenario {
public:
    MorphineInjectionScenario();
};

} // namespace Quillon::Substance
