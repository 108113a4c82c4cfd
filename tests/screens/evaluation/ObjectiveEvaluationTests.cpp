/*
 * Pins down the verdict on a learner's choice of drug, form and dose against an objective. The
 * answer is a message, or no value when a wrong form has no message for that objective. The tables
 * vary one thing at a time: the form with the right drug and dose, then the drug, then the dose.
 * Together they show that a wrong drug outranks everything else and that the dose must match to
 * the milligram.
 */
#include "screens/evaluation/ObjectiveEvaluation.hpp"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace Quillon::Substance;
namespace M = ObjectiveMessages;

// Each objective's third argument, its index, equals its place in the array, so the tests can use
// one number for both.
const std::array<Objective, 4> Objectives{
    Objective(DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50),
    Objective(DrugType::Patarémacol, GalenicForm::Tablet, 1, 1000),
    Objective(DrugType::Phormine, GalenicForm::Gastro_Resistant_Tablet, 2, 50),
    Objective(DrugType::Patarémacol, GalenicForm::Suppository, 3, 700),
};

// The dose goes in twice, inside the choice and as the separate argument, so the two agree in the
// tests that use this helper. The choice's own index stays 0 whichever objective is judged.
std::optional<std::string_view> Judge(int objective, DrugType drug, GalenicForm form, int dose) {
    return EvaluateObjective(Objectives[objective], Objective(drug, form, 0, dose), dose);
}

TEST(ObjectiveEvaluation, EveryObjectiveAgainstEveryFormOfItsDrug) {
    using G = GalenicForm;
    // Sixteen rows, four objectives by four forms. The same wrong form can give different
    // messages: a tablet is M::Immediate for objective 0, M::Gastric for 2 and M::Vomiting for 3.
    const struct {
        int objective;
        GalenicForm form;
        std::string_view message;
    } cases[] = {
        {0, G::Tablet, M::Immediate},      {0, G::Gastro_Resistant_Tablet, M::Immediate},
        {0, G::Suppository, M::Immediate}, {0, G::Intravenous_Injection, M::Success},
        {1, G::Tablet, M::Success},        {1, G::Gastro_Resistant_Tablet, M::Faster},
        {1, G::Suppository, M::Faster},    {1, G::Intravenous_Injection, M::Skills},
        {2, G::Tablet, M::Gastric},        {2, G::Gastro_Resistant_Tablet, M::Success},
        {2, G::Suppository, M::Diarrhoea}, {2, G::Intravenous_Injection, M::Skills},
        {3, G::Tablet, M::Vomiting},       {3, G::Gastro_Resistant_Tablet, M::Vomiting},
        {3, G::Suppository, M::Success},   {3, G::Intravenous_Injection, M::Skills},
    };
    for (const auto& c : cases) {
        const Objective& o = Objectives[c.objective];
        SCOPED_TRACE(testing::Message()
                     << "objective " << c.objective << " form " << EnumName(c.form));
        EXPECT_EQ(Judge(c.objective, o.drugType, c.form, o.dosePA), c.message);
    }
}

TEST(ObjectiveEvaluation, TheWrongDrugWinsOverEveryFormAndDose) {
    for (int objective = 0; objective < 4; ++objective) {
        const DrugType other = Objectives[objective].drugType == DrugType::Phormine
                                   ? DrugType::Patarémacol
                                   : DrugType::Phormine;
        for (const GalenicForm form :
             {GalenicForm::Tablet, GalenicForm::Gastro_Resistant_Tablet, GalenicForm::Suppository,
              GalenicForm::Intravenous_Injection}) {
            // The doses lie below, at and above the target. For objective 1 they are 10, 1000 and
            // 2000, and none of them may turn M::WrongDrug into a dose message.
            for (const int dose : {10, Objectives[objective].dosePA, 2000}) {
                EXPECT_EQ(Judge(objective, other, form, dose), M::WrongDrug)
                    << objective << " " << EnumName(form) << " " << dose;
            }
        }
    }
}

TEST(ObjectiveEvaluation, TheDoseMustEqualTheObjectivesExactly) {
    // There is no tolerance: for objective 0, 49 is under, 50 succeeds and 51 is over. A dose of 0
    // is judged as an ordinary low dose.
    const struct {
        int objective;
        int dose;
        std::string_view message;
    } cases[] = {
        {0, 40, M::UnderDose}, {0, 49, M::UnderDose},  {0, 50, M::Success},
        {0, 51, M::OverDose},  {0, 60, M::OverDose},   {1, 900, M::UnderDose},
        {1, 1000, M::Success}, {1, 1100, M::OverDose}, {3, 700, M::Success},
        {3, 0, M::UnderDose},
    };
    for (const auto& c : cases) {
        const Objective& o = Objectives[c.objective];
        EXPECT_EQ(Judge(c.objective, o.drugType, o.galenicForm, c.dose), c.message)
            << c.objective << " at " << c.dose;
    }
}

TEST(ObjectiveEvaluation, TheDoseJudgedIsTheSessionsMilligramsNotTheChoicesCopy) {
    const Objective choice(DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50);
    // The choice says 50, which would succeed, but the argument says 40. The under-dose verdict
    // proves that the argument is the one compared.
    EXPECT_EQ(EvaluateObjective(Objectives[0], choice, 40), M::UnderDose);
}

TEST(ObjectiveEvaluation, AWrongFormTheCasesDoNotForeseeHasNoMessage) {
    // The untouched objective of a session that never chose one: Patarémacol tablet, index 0.
    const Objective unset;
    // Index 0 is also that of the injection objective, whose wrong forms are the two tablets and
    // the suppository. Here the injection itself is the wrong form, and index 0 has no message for
    // it.
    const Objective choice(DrugType::Patarémacol, GalenicForm::Intravenous_Injection, 0, 500);
    EXPECT_EQ(EvaluateObjective(unset, choice, 500), std::nullopt);
    // Drug and dose match, so the form is the only fault, and index 7 has no messages to choose
    // from.
    const Objective outOfRange(DrugType::Phormine, GalenicForm::Tablet, 7, 50);
    EXPECT_EQ(EvaluateObjective(outOfRange,
                                Objective(DrugType::Phormine, GalenicForm::Suppository, 0, 50), 50),
              std::nullopt);
}

} // namespace
