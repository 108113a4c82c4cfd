/*
 * Samples a scenario's blood concentration once per simulated minute and reduces the samples to a
 * peak, an area, the time in the therapeutic window and a half-life, the last from a second pass
 * over the stored curve.
 */
#include "substance/BloodFigures.hpp"

#include "substance/BloodLevel.hpp"

#include <vector>

namespace Quillon::Substance {

float ConcentrationAt(const GalenicScenario& scenario, float minute, float doseMg,
                      const DrugBlood& drug, float weightKg) {
    return ConcentrationMgPerL(PercentInBlood(scenario, minute), doseMg, drug.vdLitresPerKg,
                               weightKg);
}

BloodFigures ReadBloodFigures(const GalenicScenario& scenario, int duration, float doseMg,
                              const DrugBlood& drug, float weightKg) {
    BloodFigures figures;
    std::vector<float> curve;
    double sum = 0.0;
    for (int t = 1; t <= duration; ++t) {
        const float c = ConcentrationAt(scenario, static_cast<float>(t), doseMg, drug, weightKg);
        curve.push_back(c);
        sum += c;
        // Strict, so the first of several equal peaks gives the time.
        if (c > figures.cmaxMgPerL) {
            figures.cmaxMgPerL = c;
            figures.tmaxMinute = t;
        }
        if (c >= drug.therapeuticLowMgPerL && c <= drug.therapeuticHighMgPerL && c > 0.0f) {
            ++figures.minutesInWindow;
        }
    }
    // One-minute samples add up to mg·min/L: 2 mg/L held for 180 minutes gives 6 mg·h/L.
    figures.aucMgHourPerL = static_cast<float>(sum / 60.0);
    figures.crossesToxic = figures.cmaxMgPerL > drug.toxicMgPerL;
    if (figures.tmaxMinute == 0) {
        return figures;
    }
    int half = 0;
    for (int t = figures.tmaxMinute; t <= duration; ++t) {
        const float c = curve[static_cast<std::size_t>(t - 1)];
        if (half == 0 && c <= figures.cmaxMgPerL / 2.0f) {
            half = t;
        }
        if (half != 0 && c <= figures.cmaxMgPerL / 4.0f) {
            // Time from half to a quarter of the peak: reached at minutes 200 and 340, it is 140.
            figures.halfLifeMinutes = t - half;
            break;
        }
    }
    return figures;
}

} // namespace Quillon::Substance
