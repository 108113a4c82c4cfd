// The pharmacokinetic model of one drug given in one galenic form.
//
// Sections: constants and constant properties; the seven operations each scenario defines;
// particle conversions (percentages -> particle counts); particle moves; the life
// precomputation with its post-pass.
//
// Every operation is a pure function of the simulated minute asked, in single precision, so
// one scenario object answers any minute in any order.
#pragma once

#include "substance/InfoLog.hpp"
#include "substance/LifeStep.hpp"
#include "substance/Types.hpp"

namespace Quillon::Substance {

// Sizes of the nine working lists at the end of a precomputation.
struct LifeListCounts {
    int hidden = 0;
    int stomach = 0;
    int liver = 0;
    int circulation = 0;
    int kidneys = 0;
    int bladder = 0;
    int colon = 0;
    int rectumElim = 0;
    int rectumRelease = 0;

    friend bool operator==(const LifeListCounts&, const LifeListCounts&) = default;
};

class GalenicScenario {
public:
    static constexpr float Ln2 = 0.6931472f;
    static constexpr int ParticleCount = 50;

    GalenicScenario(GalenicForm galenicForm_, DrugType drugType_, OrganType releaseOrgan_,
                    float liberationSpeed_, float halfLifeElimination_, float halfLifeAbsorbtion_);
    virtual ~GalenicScenario() = default;

    int particleCount() const { return ParticleCount; }
    float liberationSpeed() const { return _liberationSpeed; }
    float halfLifeElimination() const { return _halfLifeElimination; }
    float halfLifeAbsorbtion() const { return _halfLifeAbsorbtion; }
    OrganType releaseOrgan() const { return _releaseOrgan; }
    GalenicForm galenicForm() const { return _galenicForm; }
    DrugType drugType() const { return _drugType; }

    // Particles eliminated by each route from the start up to `time`.
    virtual int TotalParticleEliminatedUrinary(int time) const = 0;
    virtual int TotalParticleEliminatedFecal(int time) const = 0;

    // Percent of the dose up to `time`; `rounded` rounds the result halves-to-even.
    virtual float TotalPercentageReleased(float time, bool rounded) const = 0;
    virtual float TotalPercentageDegraded(float time, bool rounded) const = 0;
    virtual float TotalPercentageAbsorbed(float time, bool rounded) const = 0;
    virtual float TotalPercentageEliminated(float time, bool rounded) const = 0;

    // Moves particles between the nine working lists for one simulated minute.
    virtual void PrecomputeParticleLifeIteration(
        int time, ParticleList& hidden, ParticleList& stomach, ParticleList& liver,
        ParticleList& circulation, ParticleList& kidneys, ParticleList& bladder,
        ParticleList& colon, ParticleList& rectumElim, ParticleList& rectumRelease, int release,
        int absorb, int degrade, int elimUrinary, int elimFecal, const InfoLog& log) const = 0;

    // Particle count of a whole percentage: (P / 100) x 50 truncated toward zero.
    static int ParticleCountOf(float percent);

    int TotalParticleReleased(int time) const;
    int TotalParticleAbsorbed(int time) const;
    int TotalParticleDegraded(int time) const;
    int TotalParticleEliminated(int time) const;

    // Per-minute differences of the totals; absorbed and degraded never go below 0.
    int InstantParticleReleased(int time) const;
    int InstantParticleAbsorbed(int time) const;
    int InstantParticleDegraded(int time) const;
    int InstantParticleEliminatedUrinary(int time) const;
    int InstantParticleEliminatedFecal(int time) const;

    // Moves the first `count` particles of `from` to the end of `to`, each getting the step
    // (`withTime`, `toOrgan`), or one minute after its last step when that is not earlier.
    static void AddLifeStep(ParticleList& from, ParticleList& to, int count, OrganType toOrgan,
                            int withTime);

    // Fills the itineraries of `particles` over minutes 0 to duration - 1, then patches and
    // spaces them. `sessionScenario` is the session's current scenario, which decides the
    // two form-specific patches (it may differ from this one outside a run, or be absent).
    // Writes the nine list sizes to `log` and returns them.
    LifeListCounts PrecomputeParticlesLife(const ParticleList& particles, int duration,
                                           const GalenicScenario* sessionScenario,
                                           const InfoLog& log) const;

    // The post-pass alone: the paracetamol tablet and morphine suppository patches, then
    // steps of every particle spread at least 20 minutes apart.
    static void PatchParticlesLifestep(const ParticleList& particles,
                                       const GalenicScenario* sessionScenario);

protected:
    // The last step of every percentage operation.
    static float Finish(float value, bool rounded);
    // The share of the eliminated particles that one route takes, rounded halves-to-even; the
    // other route takes the rest. 0 before minute 1.
    int RoundedShareOfEliminated(int time, float share) const;

private:
    float _liberationSpeed;
    float _halfLifeElimination;
    float _halfLifeAbsorbtion;
    OrganType _releaseOrgan;
    GalenicForm _galenicForm;
    DrugType _drugType;
};

} // namespace Quillon::Substance
