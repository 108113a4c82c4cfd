// The judgement of the learner's administration against the clinical objective, as the key of
// its message in the texts. Plain functions over the model's records.
#pragma once

#include "substance/Objective.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The verdicts' keys in the texts, whose words the content gives.
namespace ObjectiveMessages {
inline constexpr std::string_view WrongDrug = "verdict.drug";
inline constexpr std::string_view UnderDose = "verdict.under";
inline constexpr std::string_view Success = "verdict.success";
inline constexpr std::string_view OverDose = "verdict.over";
inline constexpr std::string_view Immediate = "verdict.immediate";
inline constexpr std::string_view Faster = "verdict.faster";
inline constexpr std::string_view Skills = "verdict.skills";
inline constexpr std::string_view Gastric = "verdict.gastric";
inline constexpr std::string_view Diarrhoea = "verdict.diarrhoea";
inline constexpr std::string_view Vomiting = "verdict.vomiting";
} // namespace ObjectiveMessages

// The message key for the learner's choice and dose (milligrams) under the objective: drug first,
// then form, then the dose, which must equal the objective's exactly. A wrong form that the four
// clinical cases do not foresee (an objective index outside 0-3, or one that does not match its
// own form) has no message.
std::optional<std::string_view> EvaluateObjective(const Quillon::Substance::Objective& objective,
                                                  const Quillon::Substance::Objective& choice,
                                                  std::int32_t doseMg);

// Why the verdict, as the key of the case's explanation: "success", or what was wrong: "drug",
// "under", "over", or the wrong form's enumeration name ("Tablet", ...). Always a key, so a
// success is explained as a failure is.
std::optional<std::string> ExplanationKey(const Quillon::Substance::Objective& objective,
                                          const Quillon::Substance::Objective& choice,
                                          std::int32_t doseMg);
