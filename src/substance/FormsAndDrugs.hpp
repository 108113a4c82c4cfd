// One record per galenic form and per drug: every name the system gives it, so that a screen,
// the command-line table and the tests read one list instead of keeping their own copies.
#pragma once

#include "substance/Types.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Quillon::Substance {

struct FormRecord {
    GalenicForm form;
    // The command line's and the saved files' word: "gastro_resistant_tablet".
    const char* word;
    // The board's button and the content keys' suffix ("summary.formTabletGr",
    // "board.howTabletGr").
    const char* name;
    // The content key of the board's button label.
    const char* label;
    // The stem of the narration's clips ("form.tablet_gr", "end.phormine.tablet_gr").
    const char* clip;
    // Among the form panels of the summary and the end screen (injection before suppository).
    std::size_t panel;

    std::string SummaryKey() const { return std::string("summary.form") + name; }
    std::string HowKey() const { return std::string("board.how") + name; }
};

struct DrugRecord {
    DrugType drug;
    // The command line's word, and the stem of the drug's narration ("dose.phormine.10").
    const char* word;
    // The board's button and the content keys' suffix ("summary.drugPhormine",
    // "board.infoPhormine").
    const char* name;
    // The content key of the board's button label, also the drug's narration clip.
    const char* label;
    // Milligrams per step of the board's dose slider.
    std::int32_t doseStep;

    std::string SummaryKey() const { return std::string("summary.drug") + name; }
    std::string InfoKey() const { return std::string("board.info") + name; }
};

// In the order of GalenicForms.
inline constexpr std::array<FormRecord, 4> FormRecords{{
    {GalenicForm::Tablet, "tablet", "Tablet", "form.tablet", "tablet", 0},
    {GalenicForm::Gastro_Resistant_Tablet, "gastro_resistant_tablet", "TabletGr", "form.tabletGr",
     "tablet_gr", 1},
    {GalenicForm::Suppository, "suppository", "Suppository", "form.suppository", "suppository", 3},
    {GalenicForm::Intravenous_Injection, "intravenous_injection", "Injection", "form.injection",
     "injection", 2},
}};

// In the order of DrugTypes.
inline constexpr std::array<DrugRecord, 2> DrugRecords{{
    {DrugType::Patarémacol, "pataremacol", "Pataremacol", "drug.pataremacol", 100},
    {DrugType::Phormine, "phormine", "Phormine", "drug.phormine", 10},
}};

// The record of a form or a drug; nullptr for a value outside the enumeration.
constexpr const FormRecord* FindRecord(GalenicForm form) {
    for (const FormRecord& record : FormRecords) {
        if (record.form == form) {
            return &record;
        }
    }
    return nullptr;
}
constexpr const DrugRecord* FindRecord(DrugType drug) {
    for (const DrugRecord& record : DrugRecords) {
        if (record.drug == drug) {
            return &record;
        }
    }
    return nullptr;
}

// The records of a value of the enumeration.
constexpr const FormRecord& Record(GalenicForm form) {
    return FormRecords[static_cast<std::size_t>(form)];
}
constexpr const DrugRecord& Record(DrugType drug) {
    return DrugRecords[static_cast<std::size_t>(drug)];
}

// The forms in their panels' order.
constexpr std::array<GalenicForm, 4> FormsInPanelOrder() {
    std::array<GalenicForm, 4> forms{};
    for (const FormRecord& record : FormRecords) {
        forms[record.panel] = record.form;
    }
    return forms;
}

static_assert(FormRecords.size() == GalenicForms.size() && DrugRecords.size() == DrugTypes.size());
static_assert([] {
    for (std::size_t i = 0; i < FormRecords.size(); ++i) {
        if (FormRecords[i].form != GalenicForms[i]) {
            return false;
        }
    }
    for (std::size_t i = 0; i < DrugRecords.size(); ++i) {
        if (DrugRecords[i].drug != DrugTypes[i]) {
            return false;
        }
    }
    return true;
}());

} // namespace Quillon::Substance
