#pragma once

#include "substance/Types.hpp"

#include <cstdint>
#include <string>

namespace Quillon::Substance {

// A clinical objective, or the learner's own choice of drug, form and dose.
struct Objective {
    DrugType drugType = DrugType::Patarémacol;
    GalenicForm galenicForm = GalenicForm::Tablet;
    std::int32_t index = 0;  // which of the four objectives, 0-3
    std::int32_t dosePA = 0; // milligrams of active principle

    Objective() = default;
    Objective(DrugType type, GalenicForm form, std::int32_t i, std::int32_t dose)
        : drugType(type), galenicForm(form), index(i), dosePA(dose) {}

    friend bool operator==(const Objective&, const Objective&) = default;

    // "Patarémacol", "Phormine"; empty for any other value.
    static std::string GetDrugTypeName(DrugType drugType);
    // The form's French name, as GalenicFormNameFromEnum gives it.
    static std::string GetGalenicFormName(GalenicForm galenicForm);
};

// French names of the galenic forms.
class GalenicFormNameFromEnum {
public:
    // "comprimé", "gélule gastrorésistante", "suppositoire", "injection intraveineuse"; empty
    // for any other value.
    static std::string GetNameFromEnum(GalenicForm form);
};

} // namespace Quillon::Substance
