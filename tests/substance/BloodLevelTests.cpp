// The drug in the general circulation over the eight runs: its invariants minute by minute, and
// each form's curve against the closed form the model's formulas give, computed in double.
#include "substance/BloodLevel.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

namespace Quillon::Substance {
namespace {

constexpr auto P = DrugType::Patarémacol;
constexpr auto M = DrugType::Phormine;
constexpr auto Tab = GalenicForm::Tablet;
constexpr auto GR = GalenicForm::Gastro_Resistant_Tablet;
constexpr auto Sup = GalenicForm::Suppository;
constexpr auto IV = GalenicForm::Intravenous_Injection;

const double Ln2 = std::log(2.0);

// a x (exp(-ln2 t / elimination) - exp(-ln2 t / absorption)), in percent.
double Bateman(double share, double t, double absorption, double elimination) {
    return t <= 0.0 ? 0.0
                    : share * 100.0 *
                          (std::exp(-Ln2 * t / elimination) - std::exp(-Ln2 * t / absorption));
}

struct BloodRun {
    GalenicForm form;
    DrugType drug;
    std::function<double(double)> expected; // percent in blood at a minute
};

std::ostream& operator<<(std::ostream& os, const BloodRun& r) {
    return os << EnumName(r.form) << '/' << EnumName(r.drug);
}

int Duration(const BloodRun& r) {
    return static_cast<int>(RunParametersFor(r.form, r.drug)->maxDuration);
}

const BloodRun Runs[] = {
    {Tab, P, [](double t) { return Bateman(0.8, t, 70, 150); }},
    {Tab, M, [](double) { return 0.0; }},
    {GR, P, [](double t) { return Bateman(0.8, t - 110, 70, 180); }},
    {GR, M, [](double t) { return Bateman(0.3, t - 110, 50, 240); }},
    // The Patarémacol suppository runs its clock twice as fast.
    {Sup, P, [](double t) { return Bateman(14.0 / 15.0, 2 * t, 120, 260); }},
    // What the Phormine suppository takes up tends to 103 1/3 %, capped at the whole dose.
    {Sup, M,
     [](double t) {
         const double takenUp = 310.0 / 3.0 * (1.0 - std::exp(-Ln2 * t / 230));
         const double eliminated = 100.0 * (1.0 - std::exp(-Ln2 * t / 350));
         return 23.0 / 31.0 * std::max(0.0, std::min(takenUp, 100.0) - eliminated);
     }},
    {IV, P, [](double t) { return t <= 0 ? 0.0 : 100.0 * std::exp(-Ln2 * t / 120); }},
    {IV, M, [](double t) { return t <= 0 ? 0.0 : 100.0 * std::exp(-Ln2 * t / 240); }},
};

class BloodOverRun : public ::testing::TestWithParam<BloodRun> {};

TEST_P(BloodOverRun, FollowsTheFormsClosedFormWithinTheAbsorbedShare) {
    const BloodRun& run = GetParam();
    const auto scenario = MakeScenario(run.form, run.drug);
    for (int t = -1; t <= Duration(run); ++t) {
        const auto ft = static_cast<float>(t);
        const float blood = PercentInBlood(*scenario, ft);
        ASSERT_GE(blood, 0.0f) << "minute " << t;
        ASSERT_LE(blood, scenario->TotalPercentageAbsorbed(ft, false)) << "minute " << t;
        ASSERT_NEAR(blood, run.expected(t), 2e-3) << "minute " << t;
    }
}

// Every form rises to one peak, at minute 1 for an injection, then falls; the Phormine tablet
// never reaches the blood.
TEST_P(BloodOverRun, RisesToOnePeakThenFalls) {
    const BloodRun& run = GetParam();
    const auto scenario = MakeScenario(run.form, run.drug);
    int turns = 0;
    float previous = 0.0f;
    bool rising = true;
    float peak = 0.0f;
    for (int t = 1; t <= Duration(run); ++t) {
        const float blood = PercentInBlood(*scenario, static_cast<float>(t));
        peak = std::max(peak, blood);
        if (rising && blood < previous) {
            rising = false;
            ++turns;
        } else if (!rising && blood > previous) {
            ADD_FAILURE() << "rises again at minute " << t;
            break;
        }
        previous = blood;
    }
    if (run.form == Tab && run.drug == M) {
        EXPECT_EQ(peak, 0.0f);
        EXPECT_EQ(turns, 0);
    } else {
        EXPECT_GT(peak, 10.0f);
        EXPECT_EQ(turns, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(EightRuns, BloodOverRun, ::testing::ValuesIn(Runs));

struct Injection {
    DrugType drug;
    int halfLife;
};

class InjectionInBlood : public ::testing::TestWithParam<Injection> {};

// The whole dose is in the blood from minute 1, less what that first minute eliminated; half
// of it is left at the elimination half-life the popups give.
TEST_P(InjectionInBlood, WholeDoseAtMinuteOneAndHalfAtTheHalfLife) {
    const auto scenario = MakeScenario(IV, GetParam().drug);
    const float first = PercentInBlood(*scenario, 1.0f);
    EXPECT_EQ(first, 100.0f - scenario->TotalPercentageEliminated(1.0f, false));
    EXPECT_GT(first, 99.4f);
    for (int t = 2; t <= 1439; ++t) {
        ASSERT_LT(PercentInBlood(*scenario, static_cast<float>(t)), first) << "minute " << t;
    }
    EXPECT_NEAR(PercentInBlood(*scenario, static_cast<float>(GetParam().halfLife)), 50.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(BothDrugs, InjectionInBlood,
                         ::testing::Values(Injection{P, 120}, Injection{M, 240}));

// Where what the suppository takes up passes the dose, the blood keeps to the dose still in the
// body: the uncapped reading would keep a third more in the blood at the run's end.
TEST(PhormineSuppositoryInBlood, CapsWhatIsTakenUpAtTheDose) {
    const auto scenario = MakeScenario(Sup, M);
    const auto takenUp = [&](float t) {
        return scenario->TotalPercentageAbsorbed(t, false) +
               scenario->TotalPercentageDegraded(t, false);
    };
    EXPECT_LT(takenUp(1139.0f), 100.0f);
    EXPECT_GT(takenUp(1141.0f), 100.0f);
    const float end = 1439.0f;
    const float absorbedShare = scenario->TotalPercentageAbsorbed(end, false) / takenUp(end);
    EXPECT_NEAR(PercentInBlood(*scenario, end),
                absorbedShare * (100.0f - scenario->TotalPercentageEliminated(end, false)), 1e-4f);
}

TEST(ConcentrationMgPerL, IsTheAmountOverTheVolumeOfDistribution) {
    // 50 % of 1000 mg in 0.9 L/kg x 70 kg = 500 mg / 63 L.
    EXPECT_NEAR(ConcentrationMgPerL(50.0f, 1000.0f, 0.9f, 70.0f), 500.0f / 63.0f, 1e-5f);
    EXPECT_EQ(ConcentrationMgPerL(0.0f, 1000.0f, 0.9f, 70.0f), 0.0f);
    // Twice the weight, half the concentration.
    EXPECT_NEAR(ConcentrationMgPerL(20.0f, 50.0f, 3.5f, 40.0f),
                2.0f * ConcentrationMgPerL(20.0f, 50.0f, 3.5f, 80.0f), 1e-7f);
}

} // namespace
} // namespace Quillon::Substance
