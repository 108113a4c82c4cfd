#pragma once

#include "substance/Objective.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Quillon::Substance {

// A clinical case: what the learner reads of the patient, the answer that meets it, and, for
// every verdict its answer can get, the verdict's words and the "Pourquoi ?" that follows them.
struct ObjectiveCase {
    // A file-wide name, by which a case file may hide a built-in case.
    std::string id;
    std::string title;
    std::string description;
    float weightKg = 0;
    // The expected drug, form and dose; its index is the case's place in the list of cases.
    Objective answer;
    // By VerdictKey: "success", "drug", "under", "over" and the enumeration names of the three
    // forms other than the answer's.
    std::map<std::string, std::string, std::less<>> verdicts;
    std::map<std::string, std::string, std::less<>> explanations;
};

// Why the choice of drug, form and dose (milligrams) meets the objective or not: "drug" for
// another drug, whatever the form; for the right drug, the wrong form's enumeration name
// ("Tablet", ...); for both right, "under", "success" or "over", the dose having to equal the
// objective's exactly.
std::string VerdictKey(const Objective& objective, const Objective& choice, std::int32_t doseMg);

// The verdict's words for the choice under the case, or its explanation; null when the case has
// none for that key.
const std::string* VerdictText(const ObjectiveCase& objectiveCase, const Objective& choice,
                               std::int32_t doseMg);
const std::string* VerdictExplanation(const ObjectiveCase& objectiveCase, const Objective& choice,
                                      std::int32_t doseMg);

// The keys every case must have, verdicts and explanations alike: the four of the right form
// and the answer's three wrong forms.
std::vector<std::string> VerdictKeys(GalenicForm answer);

inline constexpr std::string_view SuccessKey = "success";

} // namespace Quillon::Substance
