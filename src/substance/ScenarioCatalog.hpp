// The eight scenarios, two drugs by four forms, made fresh on demand.
#pragma once

#include "substance/GalenicScenario.hpp"

#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace Quillon::Substance {

using ScenarioKey = std::pair<GalenicForm, DrugType>;

// The keys in the order the session registers them: paracetamol tablet, injection,
// suppository, gastro-resistant, then the same four for morphine.
inline constexpr std::array<ScenarioKey, 8> ScenarioKeys{{
    {GalenicForm::Tablet, DrugType::Patarémacol},
    {GalenicForm::Intravenous_Injection, DrugType::Patarémacol},
    {GalenicForm::Suppository, DrugType::Patarémacol},
    {GalenicForm::Gastro_Resistant_Tablet, DrugType::Patarémacol},
    {GalenicForm::Tablet, DrugType::Phormine},
    {GalenicForm::Intravenous_Injection, DrugType::Phormine},
    {GalenicForm::Suppository, DrugType::Phormine},
    {GalenicForm::Gastro_Resistant_Tablet, DrugType::Phormine},
}};

// A new scenario for the pair, or null when the form or the drug is outside its enumeration.
std::unique_ptr<GalenicScenario> MakeScenario(GalenicForm form, DrugType drug);

// What the simulation screen sets up for a run of one pair (durations in simulated minutes).
struct RunParameters {
    float halfLifeAbs;
    float halfLifeEli;
    float libSpeed;
    float cInit;
    float cAbsInit;
    float maxDuration;
    float kidneyEliminationRatio;
    float hepaticEliminationRatio;
};

// The run of that pair, or none when the form or the drug is outside its enumeration.
std::optional<RunParameters> RunParametersFor(GalenicForm form, DrugType drug);

} // namespace Quillon::Substance
