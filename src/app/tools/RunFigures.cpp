/*
 * Reads a run's figures off its scenario and writes numbers and minutes into the learner's texts.
 * FiguresOf steps through the run minute by minute for the peak and the halves, then takes the
 * urinary and fecal shares from the particle totals at the end. The other functions are
 * independent helpers without state.
 */
#include "app/tools/RunFigures.hpp"

#include "pktable/PkTable.hpp"

#include <cmath>
#include <cstdio>

using Quillon::Substance::GalenicScenario;

RunFigures FiguresOf(const GalenicScenario& scenario, int duration) {
    RunFigures figures;
    for (int minute = 0; minute <= duration; ++minute) {
        // The whole percents the cursor reads on the curves, so that a figure and the cursor
        // never disagree on the minute half the dose is reached.
        const Quillon::Substance::RoundedAmounts amounts =
            Quillon::Substance::RoundedAmountsAt(scenario, minute);
        // Strictly greater, so a plateau keeps its first minute. If nothing is absorbed, both the
        // peak and its minute stay 0.
        if (amounts.absorbed > figures.peakAbsorbed) {
            figures.peakAbsorbed = amounts.absorbed;
            figures.peakAbsorbedMinute = minute;
        }
        // The empty optional marks the half as not reached yet; once set, later minutes can't move
        // it.
        if (!figures.halfReleasedMinute && amounts.released >= 50) {
            figures.halfReleasedMinute = minute;
        }
        if (!figures.halfEliminatedMinute && amounts.eliminated >= 50) {
            figures.halfEliminatedMinute = minute;
        }
    }
    // An integer division: the shares are exact only while ParticleCount divides 100.
    constexpr int percentPerParticle = 100 / GalenicScenario::ParticleCount;
    figures.urinaryPercent = scenario.TotalParticleEliminatedUrinary(duration) * percentPerParticle;
    figures.fecalPercent = scenario.TotalParticleEliminatedFecal(duration) * percentPerParticle;
    return figures;
}

float AmountPercent(const GalenicScenario& s, Quillon::Substance::ParticleState state,
                    float minute) {
    using Quillon::Substance::ParticleState;
    switch (state) {
    case ParticleState::Liberated:
        return s.TotalPercentageReleased(minute, false);
    case ParticleState::Absorbed:
        return s.TotalPercentageAbsorbed(minute, false);
    case ParticleState::Degraded:
        return s.TotalPercentageDegraded(minute, false);
    default:
        return s.TotalPercentageEliminated(minute, false);
    }
}

// 5 percent of 50 mg is 2.5 and gives 2, while 15 percent is 7.5 and gives 8. Ties go to even
// under the default rounding mode, which std::nearbyint follows.
int DoseShareMg(int percent, int doseMg) {
    // Whole numbers over 100: a half is exact in single precision, so the tie goes to even.
    return static_cast<int>(
        std::nearbyint(static_cast<float>(percent) * static_cast<float>(doseMg) / 100.0f));
}

// Minute 125 gives 2 hours and 05: the minutes are padded to two digits.
std::string ClockText(int minute) {
    char text[32];
    std::snprintf(text, sizeof text, "%d\u00a0h\u00a0%02d", minute / 60, minute % 60);
    return text;
}

std::string Fill(std::string text, std::initializer_list<std::string> values) {
    int index = 0;
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(index++) + "}";
        // The search resumes after the inserted value, so a value containing its own mark can't
        // loop forever. A mark without a value stays in the text.
        for (auto at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size())) {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}
