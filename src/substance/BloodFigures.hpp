// The figures a pharmacokinetics course reads off a concentration curve, minute by minute over a
// run: the curve is sampled at whole minutes 1 to the run's duration, as the screens draw it.
#pragma once

#include "substance/DrugBlood.hpp"
#include "substance/GalenicScenario.hpp"

namespace Quillon::Substance {

struct BloodFigures {
    float cmaxMgPerL = 0.0f;
    // First minute at the peak; 0 when the drug never reaches the blood.
    int tmaxMinute = 0;
    // Minutes whose concentration lies within the therapeutic window, bounds included.
    int minutesInWindow = 0;
    // Each minute's concentration held for that minute: the sum of the minutes' mg/L over 60.
    float aucMgHourPerL = 0.0f;
    // Minutes the falling curve takes from half its peak to a quarter of it; 0 when the run
    // does not show both.
    int halfLifeMinutes = 0;
    bool crossesToxic = false;
};

// The concentration of `doseMg` in a patient of `weightKg` at `minute`.
float ConcentrationAt(const GalenicScenario& scenario, float minute, float doseMg,
                      const DrugBlood& drug, float weightKg);

BloodFigures ReadBloodFigures(const GalenicScenario& scenario, int duration, float doseMg,
                              const DrugBlood& drug, float weightKg);

} // namespace Quillon::Substance
