#include "substance/BloodLevel.hpp"

#include <algorithm>

namespace Quillon::Substance {

float PercentInBlood(const GalenicScenario& scenario, float minute) {
    const float absorbed = scenario.TotalPercentageAbsorbed(minute, false);
    const float takenUp = absorbed + scenario.TotalPercentageDegraded(minute, false);
    if (absorbed <= 0.0f || takenUp <= 0.0f) {
        return 0.0f;
    }
    const float inBody =
        std::min(takenUp, 100.0f) - scenario.TotalPercentageEliminated(minute, false);
    // Dividing before multiplying keeps the result at or below the absorbed share in floats.
    return inBody <= 0.0f ? 0.0f : absorbed * (inBody / takenUp);
}

float ConcentrationMgPerL(float percent, float doseMg, float vdLitresPerKg, float weightKg) {
    return percent / 100.0f * doseMg / (vdLitresPerKg * weightKg);
}

} // namespace Quillon::Substance
