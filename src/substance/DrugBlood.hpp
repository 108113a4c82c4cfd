// What a drug's concentration in the blood is read against: its volume of distribution, its
// therapeutic window and its toxic threshold (values come from the content, not from here).
#pragma once

namespace Quillon::Substance {

struct DrugBlood {
    float vdLitresPerKg = 0.0f;
    float therapeuticLowMgPerL = 0.0f;
    float therapeuticHighMgPerL = 0.0f;
    float toxicMgPerL = 0.0f;
};

} // namespace Quillon::Substance
