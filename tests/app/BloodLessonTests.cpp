// The drugs' blood values keep to the lesson: each case's right answer reaches the therapeutic
// window without crossing the toxic line, the board's overdoses by injection cross it, and the
// weights are the cases' own.
#include "app/AppContent.hpp"
#include "pktable/DrugBloodContent.hpp"
#include "screens/entry/ObjectiveSelection.hpp"
#include "substance/BloodFigures.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace Quillon::Substance;

// The board's dose slider: 20 steps of 100 mg of Patarémacol or 10 mg of Phormine, a warning
// above 10 steps.
constexpr int LargestDoseMg[] = {2000, 200};
constexpr int FirstWarnedDoseMg[] = {1100, 110};
constexpr int UsualAdultDoseMg[] = {1000, 50};

BloodFigures Figures(GalenicForm form, DrugType drug, int doseMg, float weightKg) {
    const auto scenario = MakeScenario(form, drug);
    const int duration = static_cast<int>(RunParametersFor(form, drug)->maxDuration);
    return ReadBloodFigures(*scenario, duration, static_cast<float>(doseMg),
                            BuiltInBloodContent().For(drug), weightKg);
}

TEST(BloodLesson, EachCasesWeightIsTheOneItsDescriptionGives) {
    for (std::size_t i = 0; i < 4; ++i) {
        const float kg = BuiltInBloodContent().caseWeightsKg[i];
        const std::string named = std::to_string(static_cast<int>(kg)) + "\u00a0kg";
        EXPECT_EQ(std::nearbyint(kg), kg);
        EXPECT_NE(FrenchAppContent().cases[i].description.find(named), std::string::npos)
            << "case " << i + 1 << " does not say " << named;
    }
}

TEST(BloodLesson, EachCasesRightAnswerReachesTheWindowBelowTheToxicLine) {
    for (std::size_t i = 0; i < 4; ++i) {
        const Objective& answer = ObjectiveSelection::Objectives()[i];
        const DrugBlood& drug = BuiltInBloodContent().For(answer.drugType);
        const BloodFigures f = Figures(answer.galenicForm, answer.drugType, answer.dosePA,
                                       BuiltInBloodContent().caseWeightsKg[i]);
        EXPECT_GE(f.cmaxMgPerL, drug.therapeuticLowMgPerL) << "case " << i + 1;
        EXPECT_LE(f.cmaxMgPerL, drug.therapeuticHighMgPerL) << "case " << i + 1;
        EXPECT_GT(f.minutesInWindow, 60) << "case " << i + 1;
        EXPECT_FALSE(f.crossesToxic) << "case " << i + 1;
    }
}

TEST(BloodLesson, TheBoardsLargestDoseByInjectionCrossesTheToxicLine) {
    const auto& content = BuiltInBloodContent();
    for (const DrugType drug : {DrugType::Patarémacol, DrugType::Phormine}) {
        const auto d = static_cast<std::size_t>(drug);
        for (const float kg :
             {content.caseWeightsKg[0], content.caseWeightsKg[1], content.caseWeightsKg[2],
              content.caseWeightsKg[3], content.freeWeightKg}) {
            EXPECT_TRUE(Figures(GalenicForm::Intravenous_Injection, drug, LargestDoseMg[d], kg)
                            .crossesToxic)
                << EnumName(drug) << ' ' << kg << " kg";
        }
        // The usual adult dose stays below the line at the free access's weight.
        EXPECT_FALSE(Figures(GalenicForm::Intravenous_Injection, drug, UsualAdultDoseMg[d],
                             content.freeWeightKg)
                         .crossesToxic)
            << EnumName(drug);
    }
    // For Phormine, every warned dose by injection crosses it in an adult of 80 kg or less.
    for (const float kg : {content.caseWeightsKg[0], content.caseWeightsKg[1],
                           content.caseWeightsKg[2], content.freeWeightKg}) {
        EXPECT_TRUE(Figures(GalenicForm::Intravenous_Injection, DrugType::Phormine,
                            FirstWarnedDoseMg[1], kg)
                        .crossesToxic)
            << kg << " kg";
    }
}

// The Phormine tablet's drug never reaches the blood, whatever the dose.
TEST(BloodLesson, ThePhormineTabletStaysAtZero) {
    const BloodFigures f =
        Figures(GalenicForm::Tablet, DrugType::Phormine, LargestDoseMg[1], 47.0f);
    EXPECT_EQ(f.cmaxMgPerL, 0.0f);
    EXPECT_FALSE(f.crossesToxic);
}

} // namespace
