// The drugs' blood values and the patients' weights, read from content JSON:
//
//   {"drugs": [{"drug": "Patarémacol", "vdLitresPerKg": 0.9, "therapeuticMgPerL": [3, 20],
//               "toxicMgPerL": 25, "sources": {"vd": "...", "therapeutic": "...",
//                                               "toxic": "..."}}, ...one per drug],
//    "caseWeightsKg": [80, 75, 70, 47], "freeWeightKg": 70, "weightRangeKg": [10, 120]}
//
// Each source is the one-line note of where its value comes from, for the teacher's guide. The
// build turns the file into code (cmake/BloodContent.cmake), which checks every value.
#pragma once

#include "substance/DrugBlood.hpp"
#include "substance/Types.hpp"

#include <array>
#include <string>

namespace Quillon::Substance {

struct DrugBloodSources {
    std::string vd;
    std::string therapeutic;
    std::string toxic;
};

struct BloodContent {
    // By DrugType.
    std::array<DrugBlood, 2> drugs{};
    std::array<DrugBloodSources, 2> sources{};
    // By objective index.
    std::array<float, 4> caseWeightsKg{};
    float freeWeightKg = 0.0f;
    float minWeightKg = 0.0f;
    float maxWeightKg = 0.0f;

    const DrugBlood& For(DrugType drug) const { return drugs[static_cast<std::size_t>(drug)]; }
};

// The French content built into the program.
const BloodContent& BuiltInBloodContent();

} // namespace Quillon::Substance
