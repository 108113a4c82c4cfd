// The standard verdicts, whose words the content gives: a case's verdicts of the right form
// default to the first four, and a case file may name any of them instead of its own words.
#pragma once

#include <string_view>

// The standard verdicts' keys in the texts.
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
