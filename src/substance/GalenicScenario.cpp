/*
 * Turns a scenario's percentage curves into whole particles and writes each particle's route
 * through the body. The totals truncate a rounded percentage to a particle count, and the instant
 * counts are differences between two neighbouring totals. PrecomputeParticlesLife hands such
 * differences, minute by minute, to the derived scenario, which moves the particles between nine
 * working lists. The post-pass has to wait until the last minute has been played, because it looks
 * at final steps and shifts later ones.
 */
#include "substance/GalenicScenario.hpp"

#include "substance/Rounding.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace Quillon::Substance {

GalenicScenario::GalenicScenario(GalenicForm galenicForm_, DrugType drugType_,
                                 OrganType releaseOrgan_, float liberationSpeed_,
                                 float halfLifeElimination_, float halfLifeAbsorbtion_)
    : _liberationSpeed(liberationSpeed_), _halfLifeElimination(halfLifeElimination_),
      _halfLifeAbsorbtion(halfLifeAbsorbtion_), _releaseOrgan(releaseOrgan_),
      _galenicForm(galenicForm_), _drugType(drugType_) {}

// Ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
float GalenicScenario::Finish(float value, bool rounded) {
    return rounded ? RoundHalfEven(value) : value;
}

// Truncation means a particle counts only once its full 2 percent is reached: 27 gives 13.5 and so
// 13, and the fiftieth particle needs 100.
int GalenicScenario::ParticleCountOf(float percent) {
    return static_cast<int>(percent / 100.0f * static_cast<float>(ParticleCount));
}

// With 13 particles eliminated, a share of 0.8 gives 10.4 and so 10, which leaves 3 for the route
// found by subtraction.
int GalenicScenario::RoundedShareOfEliminated(int time, float share) const {
    return time < 1 ? 0
                    : RoundHalfEvenToInt(static_cast<float>(TotalParticleEliminated(time)) * share);
}

int GalenicScenario::TotalParticleReleased(int time) const {
    return time < 1 ? 0 : ParticleCountOf(TotalPercentageReleased(static_cast<float>(time), true));
}

int GalenicScenario::TotalParticleAbsorbed(int time) const {
    return time < 1 ? 0 : ParticleCountOf(TotalPercentageAbsorbed(static_cast<float>(time), true));
}

int GalenicScenario::TotalParticleDegraded(int time) const {
    return time < 1 ? 0 : ParticleCountOf(TotalPercentageDegraded(static_cast<float>(time), true));
}

int GalenicScenario::TotalParticleEliminated(int time) const {
    return time < 1 ? 0
                    : ParticleCountOf(TotalPercentageEliminated(static_cast<float>(time), true));
}

// Summed from minute 1, these differences give back the total, since the total before minute 1 is
// 0. Unlike the absorbed and degraded counts, the result is not held at 0 here;
// PrecomputeParticlesLife does that before the move.
int GalenicScenario::InstantParticleReleased(int time) const {
    return time < 1 ? 0 : TotalParticleReleased(time) - TotalParticleReleased(time - 1);
}

int GalenicScenario::InstantParticleAbsorbed(int time) const {
    return time < 1 ? 0
                    : std::max(0, TotalParticleAbsorbed(time) - TotalParticleAbsorbed(time - 1));
}

int GalenicScenario::InstantParticleDegraded(int time) const {
    return time < 1 ? 0
                    : std::max(0, TotalParticleDegraded(time) - TotalParticleDegraded(time - 1));
}

int GalenicScenario::InstantParticleEliminatedUrinary(int time) const {
    return time < 1
               ? 0
               : TotalParticleEliminatedUrinary(time) - TotalParticleEliminatedUrinary(time - 1);
}

int GalenicScenario::InstantParticleEliminatedFecal(int time) const {
    return time < 1 ? 0
                    : TotalParticleEliminatedFecal(time) - TotalParticleEliminatedFecal(time - 1);
}

// Takes from the front of one list and appends to the other, so particles leave in the order they
// arrived. The two lists must be different objects, because appending to the list being walked
// could invalidate its iterators.
void GalenicScenario::AddLifeStep(ParticleList& from, ParticleList& to, int count,
                                  OrganType toOrgan, int withTime) {
    // A negative count must stop here: converted to size_t below, it would become a huge number
    // and move the whole list.
    if (count <= 0) {
        return;
    }
    // A list shorter than the count gives up what it has; the shortfall is not carried over to a
    // later call.
    const auto moved = static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, from.size()));
    // Kept across the loop, so one late particle also delays those behind it: with minute 120 and
    // last steps at 125 and 100, both particles get 126.
    int when = withTime;
    for (auto it = from.begin(); it != from.begin() + moved; ++it) {
        Itinerary* particle = *it;
        to.push_back(particle);
        if (!particle->lifeSteps.empty()) {
            const int last = static_cast<int>(particle->lifeSteps.back().timeCode);
            if (when <= last) {
                when = last + 1;
            }
        }
        particle->lifeSteps.push_back({static_cast<float>(when), toOrgan});
    }
    from.erase(from.begin(), from.begin() + moved);
}

LifeListCounts GalenicScenario::PrecomputeParticlesLife(const ParticleList& particles, int duration,
                                                        const GalenicScenario* sessionScenario,
                                                        const InfoLog& log) const {
    // Only this copy of the list shrinks as particles are released. Its pointers lead to the
    // caller's itineraries, whose existing steps are kept and added to.
    ParticleList hidden = particles;
    ParticleList stomach, liver, circulation, kidneys, bladder, colon, rectumElim, rectumRelease;

    for (int t = 0; t < duration; ++t) {
        const int release = InstantParticleReleased(t);
        const int absorb = InstantParticleAbsorbed(t);
        const int degrade = InstantParticleDegraded(t);
        int elimUrinary = 0;
        int elimFecal = 0;
        // Minute 0 has no predecessor, and skipping it avoids asking a scenario for minute -1.
        if (t != 0) {
            elimUrinary = TotalParticleEliminatedUrinary(t) - TotalParticleEliminatedUrinary(t - 1);
            elimFecal = TotalParticleEliminatedFecal(t) - TotalParticleEliminatedFecal(t - 1);
        }
        // A count below zero has no meaning for a move; none of the scenarios produces one.
        PrecomputeParticleLifeIteration(t, hidden, stomach, liver, circulation, kidneys, bladder,
                                        colon, rectumElim, rectumRelease, std::max(0, release),
                                        absorb, degrade, std::max(0, elimUrinary),
                                        std::max(0, elimFecal), log);
    }

    // The post-pass adds and shifts steps but moves nothing between the working lists, so the
    // sizes below show where the minute loop left the particles.
    PatchParticlesLifestep(particles, sessionScenario);

    const auto size = [](const ParticleList& list) { return static_cast<int>(list.size()); };
    // Filled by position, so the order must match the fields of LifeListCounts; all are int, and a
    // swap would still compile.
    const LifeListCounts counts{size(hidden),      size(stomach),    size(liver),
                                size(circulation), size(kidneys),    size(bladder),
                                size(colon),       size(rectumElim), size(rectumRelease)};
    if (log) {
        const std::pair<const char*, int> lines[] = {
            {"Hidden count : ", counts.hidden},
            {"Stomach count : ", counts.stomach},
            {"Liver count : ", counts.liver},
            {"Colon count : ", counts.colon},
            {"Rectum elim count : ", counts.rectumElim},
            {"Rectum release count : ", counts.rectumRelease},
            {"Kidneys count : ", counts.kidneys},
            {"Bladder count : ", counts.bladder},
            {"Circulation count : ", counts.circulation},
        };
        for (const auto& [label, count] : lines) {
            log(label + std::to_string(count));
        }
    }
    return counts;
}

// The patches come before the spacing, so the steps they add are spaced as well. Without a session
// scenario only the spacing runs.
void GalenicScenario::PatchParticlesLifestep(const ParticleList& particles,
                                             const GalenicScenario* sessionScenario) {
    if (sessionScenario != nullptr) {
        const GalenicForm form = sessionScenario->galenicForm();
        const DrugType drug = sessionScenario->drugType();
        // The last particle released by the paracetamol tablet is still in the circulation at
        // the end of the run; it is sent to the bladder so that every particle has an end. A
        // run long enough to have taken it there already gave it that end: a second bladder
        // step would send it from the bladder to the bladder.
        if (form == GalenicForm::Tablet && drug == DrugType::Patarémacol &&
            particles.size() >= static_cast<std::size_t>(ParticleCount)) {
            auto& steps = particles[ParticleCount - 1]->lifeSteps;
            if (steps.empty() || steps.back().organ != OrganType::Bladder) {
                // This fixed time may lie before the previous step, which the spacing below puts
                // right: after a step at 1000 the gap is -5, so 995 moves by 25 to 1020.
                steps.push_back({995.0f, OrganType::Bladder});
            }
        }
        if (form == GalenicForm::Suppository && drug == DrugType::Phormine) {
            for (Itinerary* particle : particles) {
                auto& steps = particle->lifeSteps;
                if (!steps.empty() && steps.back().organ == OrganType::Liver) {
                    // The 10 minutes only put the colon after the liver, as the spacing widens
                    // them to 20: liver at 200 and colon at 210 become 200 and 220.
                    steps.push_back({steps.back().timeCode + 10.0f, OrganType::Colon});
                }
            }
        }
    }

    for (Itinerary* particle : particles) {
        auto& steps = particle->lifeSteps;
        // Runs front to back, so a settled gap is not changed again. The bound is written as j + 1
        // because size() - 1 would wrap round on an empty itinerary.
        for (std::size_t j = 0; j + 1 < steps.size(); ++j) {
            const float gap = steps[j + 1].timeCode - steps[j].timeCode;
            if (gap < 20.0f) {
                const float delay = 20.0f - gap;
                // All later steps shift together, which keeps the gaps between them: 10, 15, 40
                // becomes 10, 30, 55. Times can therefore pass the end of the run.
                for (std::size_t k = j + 1; k < steps.size(); ++k) {
                    steps[k].timeCode += delay;
                }
            }
        }
    }
}

} // namespace Quillon::Substance
