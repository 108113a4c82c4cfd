/*
 * Checks how a learner's choice is judged against an objective and which words of a lesson case
 * answer it. VerdictKey turns objective, choice and dose into a key, VerdictKeys lists the keys an
 * answer can lead to, and VerdictText and VerdictExplanation look the same key up in a case's two
 * maps. The two objectives below are constants shared by the tests, so a change to one moves the
 * expected keys.
 */
#include "substance/ObjectiveCase.hpp"

#include <gtest/gtest.h>

namespace Quillon::Substance {
namespace {

const Objective Injection(DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50);
// Its third argument is 1 where the choices below give 0, and their dose is still judged, so that
// value plays no part in the key.
const Objective Tablet(DrugType::Patarémacol, GalenicForm::Tablet, 1, 1000);

TEST(VerdictKey, TheDrugFirstThenTheFormThenTheExactDose) {
    const struct {
        Objective objective;
        Objective choice;
        std::int32_t doseMg;
        const char* key;
    } cases[] = {
        // Another drug, whatever its form and dose.
        {Injection, {DrugType::Patarémacol, GalenicForm::Intravenous_Injection, 0, 50}, 50, "drug"},
        {Injection, {DrugType::Patarémacol, GalenicForm::Tablet, 0, 1000}, 1000, "drug"},
        {Tablet, {DrugType::Phormine, GalenicForm::Tablet, 0, 1000}, 1000, "drug"},
        // The right drug in another form, whatever the dose.
        {Injection, {DrugType::Phormine, GalenicForm::Tablet, 0, 50}, 50, "Tablet"},
        {Injection, {DrugType::Phormine, GalenicForm::Suppository, 0, 200}, 200, "Suppository"},
        {Tablet,
         {DrugType::Patarémacol, GalenicForm::Gastro_Resistant_Tablet, 0, 1000},
         1000,
         "Gastro_Resistant_Tablet"},
        // Both right: the dose must be the objective's exactly.
        {Injection, {DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50}, 50, "success"},
        {Injection, {DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50}, 49, "under"},
        {Injection, {DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50}, 51, "over"},
        {Tablet, {DrugType::Patarémacol, GalenicForm::Tablet, 0, 1000}, 0, "under"},
        {Tablet, {DrugType::Patarémacol, GalenicForm::Tablet, 0, 1000}, 1100, "over"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.choice.drugType) + " " + EnumName(c.choice.galenicForm) + " " +
                     std::to_string(c.doseMg));
        EXPECT_EQ(VerdictKey(c.objective, c.choice, c.doseMg), c.key);
    }
}

// The session's milligrams are judged, not the copy the choice carries.
TEST(VerdictKey, TheDoseJudgedIsTheOneGiven) {
    // The choice carries the right 50 mg, so only the 40 passed beside it can lead to "under".
    const Objective choice(DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50);
    EXPECT_EQ(VerdictKey(Injection, choice, 40), "under");
}

TEST(VerdictKeys, TheFourOfTheRightFormAndTheAnswersThreeWrongForms) {
    // The order counts, as vectors are compared: the four general keys first, then the forms other
    // than the answer.
    EXPECT_EQ(VerdictKeys(GalenicForm::Suppository),
              (std::vector<std::string>{"success", "drug", "under", "over", "Tablet",
                                        "Gastro_Resistant_Tablet", "Intravenous_Injection"}));
}

TEST(VerdictText, TheCasesWordsForTheKeyOrNone) {
    ObjectiveCase lessonCase;
    lessonCase.answer = Injection;
    lessonCase.verdicts = {{"success", "Bravo"}, {"Tablet", "Trop lent"}};
    lessonCase.explanations = {{"Tablet", "Les sucs gastriques"}};
    const Objective tablet(DrugType::Phormine, GalenicForm::Tablet, 0, 50);
    // Stops the test on null, since the next line reads through the pointer.
    ASSERT_NE(VerdictText(lessonCase, tablet, 50), nullptr);
    EXPECT_EQ(*VerdictText(lessonCase, tablet, 50), "Trop lent");
    ASSERT_NE(VerdictExplanation(lessonCase, tablet, 50), nullptr);
    EXPECT_EQ(*VerdictExplanation(lessonCase, tablet, 50), "Les sucs gastriques");
    EXPECT_EQ(*VerdictText(lessonCase, Injection, 50), "Bravo");
    // Success has a verdict but no explanation in this case, so the two maps are searched apart.
    EXPECT_EQ(VerdictExplanation(lessonCase, Injection, 50), nullptr);
    // 40 against 50 mg gives "under", a key with no text here.
    EXPECT_EQ(VerdictText(lessonCase, Injection, 40), nullptr);
}

} // namespace
} // namespace Quillon::Substance
