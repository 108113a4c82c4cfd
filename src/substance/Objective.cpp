/*
 * Turns drug and galenic form values into display names; Objective delegates the form names to
 * GalenicFormNameFromEnum, so they are kept in one place.
 */
#include "substance/Objective.hpp"

namespace Quillon::Substance {

std::string Objective::GetDrugTypeName(DrugType drugType) {
    switch (drugType) {
    case DrugType::Patarémacol:
        return "Patarémacol";
    case DrugType::Phormine:
        return "Phormine";
    }
    // Reached when no case matches; a drug added to the enumeration yields an empty name until it
    // gets a case here.
    return {};
}

std::string Objective::GetGalenicFormName(GalenicForm galenicForm) {
    return GalenicFormNameFromEnum::GetNameFromEnum(galenicForm);
}

std::string GalenicFormNameFromEnum::GetNameFromEnum(GalenicForm form) {
    switch (form) {
    case GalenicForm::Tablet:
        return "comprimé";
    case GalenicForm::Gastro_Resistant_Tablet:
        return "gélule gastrorésistante";
    case GalenicForm::Suppository:
        return "suppositoire";
    case GalenicForm::Intravenous_Injection:
        return "injection intraveineuse";
    }
    return {};
}

} // namespace Quillon::Substance
