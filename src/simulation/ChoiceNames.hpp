// The names the texts give the learner's choice: its drug, its form, and the run's title made of
// them, alike on every screen that shows the choice.
#pragma once

#include "substance/Objective.hpp"
#include "widgets/utils/TextTable.hpp"

#include <string>

// The drug's and the form's names as the texts give them under "name." and the enumeration's
// spelling ("name.Patarémacol", "name.Suppository"); the empty text for a value outside the
// enumeration.
std::string DrugName(const TextTable& texts, Quillon::Substance::DrugType drug);
std::string FormName(const TextTable& texts, Quillon::Substance::GalenicForm form);

// "run.title" for choice: the drug, the dose and the form; "Patarémacol 1000 mg (comprimé)".
std::string RunTitle(const TextTable& texts, const Quillon::Substance::Objective& choice);
