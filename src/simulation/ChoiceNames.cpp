/*
 * Turns the learner's choice into readable text: each enumeration value becomes a key into the
 * texts, and the run title joins both names with the dose.
 */
#include "simulation/ChoiceNames.hpp"

using Quillon::Substance::Objective;

// A value outside the enumeration, which the model names with the empty text, has no name.
std::string DrugName(const TextTable& texts, Quillon::Substance::DrugType drug) {
    return Objective::GetDrugTypeName(drug).empty()
               ? std::string()
               : texts.Text("name." + Quillon::Substance::EnumName(drug));
}

std::string FormName(const TextTable& texts, Quillon::Substance::GalenicForm form) {
    return Objective::GetGalenicFormName(form).empty()
               ? std::string()
               : texts.Text("name." + Quillon::Substance::EnumName(form));
}

std::string RunTitle(const TextTable& texts, const Objective& choice) {
    // A drug or form outside the enumeration does not prevent a title; the empty text is passed in
    // its place.
    return texts.Format("run.title",
                        {DrugName(texts, choice.drugType), std::to_string(choice.dosePA),
                         FormName(texts, choice.galenicForm)});
}
