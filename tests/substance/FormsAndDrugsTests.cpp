// The records of the forms and drugs: one per value, in the enumerations' order, their words and
// names distinct, the forms' panels each taken once with the injection before the suppository.
#include "substance/FormsAndDrugs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace {

using namespace Quillon::Substance;

// Expects single-byte letters: it changes one char at a time, so it serves for the forms' names,
// which are plain ASCII.
std::string Lower(std::string text) {
    // The cast to unsigned char matters because tolower is undefined for a negative char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Distinctness is proved by counting: a word, name, label or clip that two forms shared would
// leave its set smaller than the list of forms.
TEST(FormsAndDrugsTest, EachFormHasOneRecordOfDistinctNamesAndItsOwnPanel) {
    std::set<std::string> words, names, labels, clips;
    std::set<std::size_t> panels;
    for (const GalenicForm form : GalenicForms) {
        SCOPED_TRACE(EnumName(form));
        const FormRecord& record = Record(form);
        EXPECT_EQ(record.form, form);
        // Compares addresses, so both lookups must give the same stored record and not an equal
        // copy.
        EXPECT_EQ(FindRecord(form), &record);
        // The command line's word is the enumeration's name in small letters.
        EXPECT_EQ(record.word, Lower(EnumName(form)));
        words.insert(record.word);
        names.insert(record.name);
        labels.insert(record.label);
        clips.insert(record.clip);
        panels.insert(record.panel);
        // Checks that panel order and record undo each other: the form listed at a record's panel
        // must be that record's own form.
        EXPECT_EQ(FormsInPanelOrder()[record.panel], form);
    }
    for (const auto* set : {&words, &names, &labels, &clips}) {
        EXPECT_EQ(set->size(), GalenicForms.size());
    }
    EXPECT_EQ(panels, (std::set<std::size_t>{0, 1, 2, 3}));
    EXPECT_LT(Record(GalenicForm::Intravenous_Injection).panel,
              Record(GalenicForm::Suppository).panel);
    EXPECT_EQ(Record(GalenicForm::Gastro_Resistant_Tablet).SummaryKey(), "summary.formTabletGr");
    EXPECT_EQ(Record(GalenicForm::Suppository).HowKey(), "board.howSuppository");
    // 4 is one past the last form, where the lookup has to answer null.
    EXPECT_EQ(FindRecord(static_cast<GalenicForm>(4)), nullptr);
}

TEST(FormsAndDrugsTest, EachDrugHasOneRecordWithItsDoseStep) {
    std::set<std::string> words, names;
    for (const DrugType drug : DrugTypes) {
        const DrugRecord& record = Record(drug);
        EXPECT_EQ(record.drug, drug);
        EXPECT_EQ(FindRecord(drug), &record);
        words.insert(record.word);
        names.insert(record.name);
    }
    EXPECT_EQ(words.size(), DrugTypes.size());
    EXPECT_EQ(names.size(), DrugTypes.size());
    EXPECT_EQ(Record(DrugType::Patarémacol).doseStep, 100);
    EXPECT_EQ(Record(DrugType::Phormine).doseStep, 10);
    EXPECT_EQ(Record(DrugType::Phormine).SummaryKey(), "summary.drugPhormine");
    EXPECT_EQ(Record(DrugType::Patarémacol).InfoKey(), "board.infoPataremacol");
    // The two drugs hold the values 0 and 1, so 2 is the first without a record.
    EXPECT_EQ(FindRecord(static_cast<DrugType>(2)), nullptr);
}

} // namespace
