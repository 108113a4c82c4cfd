/*
 * Compares the learner's drug, form and dose with the objective's, in that order, and lets the
 * first mismatch decide. EvaluateObjective answers with a key of the standard texts, taking the
 * one for a wrong form from WrongFormMessage. ExplanationKey makes the same comparisons but
 * answers with short keys of its own, so a change of order belongs in both.
 */
#include "screens/evaluation/ObjectiveEvaluation.hpp"

using Quillon::Substance::GalenicForm;
using Quillon::Substance::Objective;

namespace {

// The message depends on the case as well as the form: a suppository gives Immediate for index 0,
// Faster for 1 and Diarrhoea for 2.
std::optional<std::string_view> WrongFormMessage(std::int32_t objectiveIndex, GalenicForm form) {
    using namespace ObjectiveMessages;
    switch (objectiveIndex) {
    case 0:
        if (form == GalenicForm::Tablet || form == GalenicForm::Gastro_Resistant_Tablet ||
            form == GalenicForm::Suppository) {
            return Immediate;
        }
        break;
    case 1:
        if (form == GalenicForm::Intravenous_Injection) {
            return Skills;
        }
        if (form == GalenicForm::Gastro_Resistant_Tablet || form == GalenicForm::Suppository) {
            return Faster;
        }
        break;
    case 2:
        if (form == GalenicForm::Intravenous_Injection) {
            return Skills;
        }
        if (form == GalenicForm::Suppository) {
            return Diarrhoea;
        }
        if (form == GalenicForm::Tablet) {
            return Gastric;
        }
        break;
    case 3:
        if (form == GalenicForm::Tablet || form == GalenicForm::Gastro_Resistant_Tablet) {
            return Vomiting;
        }
        if (form == GalenicForm::Intravenous_Injection) {
            return Skills;
        }
        break;
    default:
        break;
    }
    // Reached for an index outside 0 to 3, such as -1, and for a form the case does not list, such
    // as its own right one.
    return std::nullopt;
}

} // namespace

std::optional<std::string_view> EvaluateObjective(const Objective& objective,
                                                  const Objective& choice, std::int32_t doseMg) {
    if (objective.drugType != choice.drugType) {
        return ObjectiveMessages::WrongDrug;
    }
    if (objective.galenicForm == choice.galenicForm) {
        // The match is exact: for an expected 1000, a dose of 999 is under, 1000 succeeds and 1001
        // is over.
        if (doseMg < objective.dosePA) {
            return ObjectiveMessages::UnderDose;
        }
        if (doseMg == objective.dosePA) {
            return ObjectiveMessages::Success;
        }
        return ObjectiveMessages::OverDose;
    }
    return WrongFormMessage(objective.index, choice.galenicForm);
}

std::optional<std::string> ExplanationKey(const Objective& objective, const Objective& choice,
                                          std::int32_t doseMg) {
    if (objective.drugType != choice.drugType) {
        return "drug";
    }
    if (objective.galenicForm != choice.galenicForm) {
        // The key names the form the learner chose, not the expected one, so each wrong form can
        // have its own explanation.
        return Quillon::Substance::EnumName(choice.galenicForm);
    }
    if (doseMg == objective.dosePA) {
        return "success";
    }
    return doseMg < objective.dosePA ? "under" : "over";
}
