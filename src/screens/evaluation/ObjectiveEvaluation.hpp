// The judgement of the learner's administration against the clinical objective, and its fixed
// French messages. Plain functions over the model's records.
#pragma once

#include "substance/Objective.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ObjectiveMessages {
inline constexpr std::string_view WrongDrug =
    "L'objectif n'est pas atteint : le PA n'est pas celui indiqué pour cette situation.";
inline constexpr std::string_view UnderDose =
    "L'objectif n'est pas atteint : une dose de PA insuffisante est arrivée dans la circulation "
    "sanguine. Elle se trouve en dessous du seuil thérapeutique et ne permet pas d'avoir un effet "
    "pharmacologique.";
inline constexpr std::string_view Success =
    "L'objectif est atteint ! Le patient est soulagé de son mal de tête.";
inline constexpr std::string_view OverDose =
    "L'objectif n'est pas atteint : un surdosage de PA a été administré. Lorsqu'un patient prend "
    "une quantité supérieure à celle recommandée, il y a un surdosage. Cet excès de PA peut alors "
    "devenir dangereux et entraîner des effets indésirables chez le patient.";
inline constexpr std::string_view Immediate =
    "L'objectif n'est pas atteint : la dose de PA doit arriver immédiatement dans la circulation "
    "sanguine.";
inline constexpr std::string_view Faster =
    "L'objectif n'est pas atteint : la dose de PA doit arriver plus rapidement dans la "
    "circulation sanguine.";
inline constexpr std::string_view Skills =
    "L'objectif n'est pas atteint : le patient n'a pas les compétences requises pour "
    "s'administrer le PA sous cette forme galénique.";
inline constexpr std::string_view Gastric =
    "L'objectif n'est pas atteint : le PA est entièrement détruit par les sucs gastriques et "
    "n'est pas absorbé par l'organisme.";
inline constexpr std::string_view Diarrhoea =
    "L'objectif n'est pas atteint : la forme galénique choisie est contre-indiquée dans cette "
    "situation. En effet, le patient est pris de diarrhées et risque d’éliminer le PA avant "
    "qu’il arrive dans la circulation sanguine et ait un effet pharmacologique.";
inline constexpr std::string_view Vomiting =
    "L'objectif n'est pas atteint : la forme galénique choisie est contre-indiquée dans cette "
    "situation. En effet, le patient est pris de vomissements et risque d’éliminer le PA avant "
    "qu’il arrive dans la circulation sanguine et ait un effet pharmacologique.";
} // namespace ObjectiveMessages

// The message for the learner's choice and dose (milligrams) under the objective: drug first,
// then form, then the dose, which must equal the objective's exactly. A wrong form that the four
// clinical cases do not foresee (an objective index outside 0-3, or one that does not match its
// own form) has no message.
std::optional<std::string_view> EvaluateObjective(const Quillon::Substance::Objective& objective,
                                                  const Quillon::Substance::Objective& choice,
                                                  std::int32_t doseMg);

// What was wrong, as the key of the case's explanation: "drug", "under", "over", or the wrong
// form's enumeration name ("Tablet", ...); nothing for a success.
std::optional<std::string> ExplanationKey(const Quillon::Substance::Objective& objective,
                                          const Quillon::Substance::Objective& choice,
                                          std::int32_t doseMg);
