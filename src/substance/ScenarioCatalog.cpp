/*
 * Maps a form and drug pair either to a new scenario object or to the numbers for running it. Both
 * lookups switch on the form and then choose by drug, and both report an unknown pair through an
 * empty result instead of throwing. A new form or drug needs an entry in each.
 */
#include "substance/ScenarioCatalog.hpp"

#include "substance/GastroResistantCapsuleScenarios.hpp"
#include "substance/InjectionScenarios.hpp"
#include "substance/SuppositoryScenarios.hpp"
#include "substance/TabletScenarios.hpp"

namespace Quillon::Substance {

namespace {

// The template arguments are ordered paracetamol first, morphine second; swapping them compiles
// but returns the other drug's scenario.
template <class Paracetamol, class Morphine>
std::unique_ptr<GalenicScenario> ForDrug(DrugType drug) {
    switch (drug) {
    case DrugType::Patarémacol:
        return std::make_unique<Paracetamol>();
    case DrugType::Phormine:
        return std::make_unique<Morphine>();
    }
    return nullptr;
}

} // namespace

// The caller owns the result and must test it for null before use.
std::unique_ptr<GalenicScenario> MakeScenario(GalenicForm form, DrugType drug) {
    switch (form) {
    case GalenicForm::Tablet:
        return ForDrug<ParacetamolTabletScenario, MorphineTabletScenario>(drug);
    case GalenicForm::Gastro_Resistant_Tablet:
        return ForDrug<ParacetamolGastroResistantCapsuleScenario,
                       MorphineGastroResistantCapsuleScenario>(drug);
    case GalenicForm::Suppository:
        return ForDrug<ParacetamolSuppositoryScenario, MorphineSuppositoryScenario>(drug);
    case GalenicForm::Intravenous_Injection:
        return ForDrug<ParacetamolInjectionScenario, MorphineInjectionScenario>(drug);
    }
    return nullptr;
}

std::optional<RunParameters> RunParametersFor(GalenicForm form, DrugType drug) {
    const bool paracetamol = drug == DrugType::Patarémacol;
    // The conditionals below treat whatever is not paracetamol as morphine, so an unknown drug has
    // to be turned away here.
    if (!paracetamol && drug != DrugType::Phormine) {
        return std::nullopt;
    }
    switch (form) {
    case GalenicForm::Tablet:
        // Values follow the field order of RunParameters, absorption half-life first: 70 then 150.
        // The tablet scenario's constructor passes the same two the other way round, elimination
        // first.
        return paracetamol ? RunParameters{70, 150, 20, 100, 100, 998, 0.9f, 0.1f}
                           : RunParameters{50, 240, 20, 100, 100, 840, 0.9f, 0.1f};
    case GalenicForm::Gastro_Resistant_Tablet:
        return paracetamol ? RunParameters{70, 180, 20, 100, 100, 952, 0.9f, 0.1f}
                           : RunParameters{50, 240, 20, 100, 100, 950, 0.9f, 0.1f};
    case GalenicForm::Suppository:
        return paracetamol ? RunParameters{120, 260, 40, 100, 100, 995, 0.9f, 0.1f}
                           : RunParameters{230, 350, 40, 100, 100, 1439, 0.9f, 0.1f};
    case GalenicForm::Intravenous_Injection:
        return paracetamol ? RunParameters{120, 0, 0, 0, 0, 840, 0.9f, 0.1f}
                           : RunParameters{240, 0, 0, 0, 0, 1439, 0.95f, 0.05f};
    }
    return std::nullopt;
}

} // namespace Quillon::Substance
