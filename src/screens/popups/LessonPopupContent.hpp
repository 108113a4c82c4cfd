// The texts of the run's popups, read from content JSON: the timed informative popups of each
// drug and form, the overdose warning of each drug, and the free-entry welcome.
//
//   {"sequences": [{"drug": "Patarémacol", "form": "Tablet",
//                   "popups": [{"timeCode": 1, "description": "..."}, ...]}, ...],
//    "overdoseWarnings": {"Patarémacol": "...", "Phormine": "..."},
//    "freeEntryWelcome": "..."}
//
// Drugs and forms are spelled as their enumerations; minutes are whole, not negative, and
// ascending within a sequence.
#pragma once

#include "screens/popups/TimedData.hpp"
#include "substance/Types.hpp"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct LessonPopupContent {
    std::map<std::pair<Quillon::Substance::DrugType, Quillon::Substance::GalenicForm>,
             std::vector<TimedData>>
        sequences;
    std::map<Quillon::Substance::DrugType, std::string> overdoseWarnings;
    std::string freeEntryWelcome;
    // One line per fault found, naming where it is; a faulty sequence or text is left out.
    std::vector<std::string> errors;

    // The sequence of a drug and form; empty when the content has none.
    const std::vector<TimedData>& Sequence(Quillon::Substance::DrugType drug,
                                           Quillon::Substance::GalenicForm form) const;
};

LessonPopupContent ParseLessonPopups(std::string_view json);
// The French popups built into the program.
const LessonPopupContent& FrenchLessonPopups();
