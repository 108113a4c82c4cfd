/*
 * Checks the lesson popup texts twice over: the built-in content must be complete and usable, and
 * the JSON parser must name faults while keeping what is valid. Parsing hands back one content
 * object that carries both the accepted parts and a list of error messages, so a caller has to
 * look at the errors to learn that something was left out. Sequences are looked up by drug and
 * form, and a rejected one comes back empty.
 */
#include "screens/popups/LessonPopupContent.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Quillon::Substance;

TEST(LessonPopupContent, TheBuiltInContentCoversEveryDrugAndForm) {
    const LessonPopupContent& content = FrenchLessonPopups();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(content.errors.empty()) << content.errors.front();
    for (const DrugType drug : {DrugType::Patarémacol, DrugType::Phormine}) {
        for (const GalenicForm form :
             {GalenicForm::Tablet, GalenicForm::Gastro_Resistant_Tablet, GalenicForm::Suppository,
              GalenicForm::Intravenous_Injection}) {
            const auto& sequence = content.Sequence(drug, form);
            SCOPED_TRACE(EnumName(drug) + " " + EnumName(form));
            ASSERT_FALSE(sequence.empty());
            for (std::size_t i = 0; i < sequence.size(); ++i) {
                // Ends the test here if the optional is empty, before the next line dereferences
                // it.
                ASSERT_TRUE(sequence[i].description.has_value());
                EXPECT_FALSE(sequence[i].description->empty());
                // Within the shortest run, so that every popup can appear.
                EXPECT_LT(sequence[i].timeCode, 840.0f);
                // Keeps the unsigned i - 1 from wrapping at the first popup. Equal minutes are
                // allowed, a step back is not.
                if (i > 0) {
                    EXPECT_LE(sequence[i - 1].timeCode, sequence[i].timeCode);
                }
            }
        }
        // at() throws for a drug without a warning, which fails the test. The warning must also
        // contain the drug's name as EnumName spells it.
        EXPECT_NE(content.overdoseWarnings.at(drug).find(EnumName(drug)), std::string::npos);
    }
    EXPECT_FALSE(content.freeEntryWelcome.empty());
}

TEST(LessonPopupContent, FaultsAreNamedAndTheFaultyPartsLeftOut) {
    // Messages locate a fault from the outside in, counting from zero: sequence index, drug and
    // form, then popup index. The checks after the loop pick rows 8, 9 and 12 by position, so new
    // rows belong at the end.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {"{", "Lesson popups: the text is not valid JSON"},
        {"[]", "Lesson popups: expected an object"},
        {R"({"overdoseWarnings": {"Patarémacol": "a", "Phormine": "b"}, "freeEntryWelcome": ""})",
         "Lesson popups: expected a \"sequences\" array"},
        {R"({"sequences": [{"drug": "Aspirine", "form": "Tablet", "popups": []}]})",
         "Lesson popups, sequence 0: unknown drug \"Aspirine\" or form \"Tablet\""},
        {R"({"sequences": [{"drug": "Phormine", "form": "Tablet", "popups": []}]})",
         "Lesson popups, sequence 0 (Phormine, Tablet): \"popups\" must be a non-empty array"},
        {R"({"sequences": [{"drug": "Phormine", "form": "Tablet",
             "popups": [{"timeCode": 2.5, "description": "x"}]}]})",
         "Lesson popups, sequence 0 (Phormine, Tablet), popup 0: \"timeCode\" must be a whole "
         "number of minutes >= 0, not 2.5"},
        {R"({"sequences": [{"drug": "Phormine", "form": "Tablet",
             "popups": [{"timeCode": "10", "description": "x"}]}]})",
         "Lesson popups, sequence 0 (Phormine, Tablet), popup 0: \"timeCode\" must be a number"},
        {R"({"sequences": [{"drug": "Phormine", "form": "Tablet",
             "popups": [{"timeCode": 10}]}]})",
         "Lesson popups, sequence 0 (Phormine, Tablet), popup 0: \"description\" must be a "
         "string"},
        {R"({"sequences": [{"drug": "Phormine", "form": "Tablet",
             "popups": [{"timeCode": 10, "description": "a"}, {"timeCode": 5,
             "description": "b"}]}]})",
         "Lesson popups, sequence 0 (Phormine, Tablet), popup 1: minutes must be in ascending "
         "order"},
        {R"({"sequences": [{"drug": "Phormine", "form": "Tablet",
             "popups": [{"timeCode": 1, "description": "a"}]}, {"drug": "Phormine",
             "form": "Tablet", "popups": [{"timeCode": 1, "description": "b"}]}]})",
         "Lesson popups, sequence 1 (Phormine, Tablet): a second sequence for this drug and form"},
        {R"({"sequences": [], "overdoseWarnings": {"Patarémacol": "a"}})",
         "Lesson popups: \"overdoseWarnings\" has no text for \"Phormine\""},
        {R"({"sequences": [], "freeEntryWelcome": 3})",
         "Lesson popups: \"freeEntryWelcome\" must be a string"},
        {R"({"sequences": [], "overdoseWarnings": {"Patarémacol": "a", "Phormine": 2}})",
         "Lesson popups: \"overdoseWarnings\" has no text for \"Phormine\""},
        {R"({"sequences": [], "overdoseWarnings": ["a", "b"]})",
         "Lesson popups: \"overdoseWarnings\" has no text for \"Patarémacol\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const LessonPopupContent content = ParseLessonPopups(c.json);
        // A row may break more than one rule, for example by leaving out the warnings as well, so
        // the expected message is searched for in the whole list. It has to match in full.
        EXPECT_NE(std::find(content.errors.begin(), content.errors.end(), c.error),
                  content.errors.end())
            << (content.errors.empty() ? std::string("no error") : content.errors.front());
    }
    const LessonPopupContent duplicate = ParseLessonPopups(cases[9].json);
    // The first sequence for a drug and form wins; the repeat is reported and dropped.
    ASSERT_EQ(duplicate.Sequence(DrugType::Phormine, GalenicForm::Tablet).size(), 1u);
    EXPECT_EQ(duplicate.Sequence(DrugType::Phormine, GalenicForm::Tablet)[0].description, "a");
    const LessonPopupContent unordered = ParseLessonPopups(cases[8].json);
    // One popup out of order, minute 5 after minute 10, empties the whole sequence, including the
    // valid popup before it.
    EXPECT_TRUE(unordered.Sequence(DrugType::Phormine, GalenicForm::Tablet).empty());
    const LessonPopupContent oneWarning = ParseLessonPopups(cases[12].json);
    // Warnings are judged one by one: the number given for Phormine is left out, while the text
    // for Patarémacol stays.
    EXPECT_EQ(oneWarning.overdoseWarnings.size(), 1u);
    EXPECT_EQ(oneWarning.overdoseWarnings.at(DrugType::Patarémacol), "a");
}

TEST(LessonPopupContent, AnEmptyDescriptionIsKept) {
    // An empty string is a description that is present, unlike a missing one, which is an error.
    // Minute 0 is the lowest time code allowed. The other parts are supplied so that the error
    // list can be expected to be empty.
    const LessonPopupContent content = ParseLessonPopups(
        R"({"sequences": [{"drug": "Patarémacol", "form": "Suppository",
            "popups": [{"timeCode": 0, "description": ""}]}],
            "overdoseWarnings": {"Patarémacol": "a", "Phormine": "b"}, "freeEntryWelcome": "c"})");
    EXPECT_TRUE(content.errors.empty());
    const auto& sequence = content.Sequence(DrugType::Patarémacol, GalenicForm::Suppository);
    ASSERT_EQ(sequence.size(), 1u);
    EXPECT_EQ(sequence[0].description, "");
    EXPECT_EQ(sequence[0].timeCode, 0.0f);
}

} // namespace
