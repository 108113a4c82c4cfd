// Golden values of the eight scenarios at chosen minutes, with rounding on, compared exactly.
#include "substance/ScenarioCatalog.hpp"

#include <gtest/gtest.h>

#include <string>

#include <ostream>

namespace Quillon::Substance {
namespace {

constexpr auto P = DrugType::Patarémacol;
constexpr auto M = DrugType::Phormine;
constexpr auto Tab = GalenicForm::Tablet;
constexpr auto GR = GalenicForm::Gastro_Resistant_Tablet;
constexpr auto Sup = GalenicForm::Suppository;
constexpr auto IV = GalenicForm::Intravenous_Injection;

// The rows below fill these fields by position, so reordering them would shift values without a
// compile error. The three particle counts are stored separately because the two routes do not add
// up to the eliminated count for the injection.
struct Golden {
    GalenicForm form;
    DrugType drug;
    int minute;
    int released, absorbed, degraded, eliminated; // percent, rounded
    int eliminatedCount, urinary, fecal;          // particles
};

// GoogleTest finds this operator through the namespace of Golden and uses it to print the
// parameter of a failing case. Without it the report would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Golden& g) {
    return os << EnumName(g.form) << '/' << EnumName(g.drug) << " minute " << g.minute;
}

// The fixture has no state of its own. Each Golden row becomes a separate test, so one wrong row
// does not hide the others.
class ScenarioGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(ScenarioGolden, RoundedPercentagesAndEliminationCounts) {
    const Golden& g = GetParam();
    const auto scenario = MakeScenario(g.form, g.drug);
    // Stops this case before the pointer is used, in case the catalogue has no scenario for the
    // pair.
    ASSERT_NE(scenario, nullptr);
    const auto t = static_cast<float>(g.minute);
    // Exact comparison of floats works here because rounded percentages are whole numbers, which a
    // float of this size holds without error.
    EXPECT_EQ(scenario->TotalPercentageReleased(t, true), static_cast<float>(g.released));
    EXPECT_EQ(scenario->TotalPercentageAbsorbed(t, true), static_cast<float>(g.absorbed));
    EXPECT_EQ(scenario->TotalPercentageDegraded(t, true), static_cast<float>(g.degraded));
    EXPECT_EQ(scenario->TotalPercentageEliminated(t, true), static_cast<float>(g.eliminated));
    EXPECT_EQ(scenario->TotalParticleEliminated(g.minute), g.eliminatedCount);
    EXPECT_EQ(scenario->TotalParticleEliminatedUrinary(g.minute), g.urinary);
    EXPECT_EQ(scenario->TotalParticleEliminatedFecal(g.minute), g.fecal);
}

// For paracetamol the routes share the eliminated particles 80 to 20: at minute 240, 67 percent
// make 33 particles, 26.4 of them urinary, which rounds to 26 and leaves 7. The morphine tablet is
// never absorbed, so all its particles leave by the faecal route. Its elimination stays at 0 up to
// minute 20 and then repeats the release curve 20 minutes late, which is why minute 21 shows the 2
// percent released at minute 1.
INSTANTIATE_TEST_SUITE_P(
    Tablet, ScenarioGolden,
    ::testing::Values(
        Golden{Tab, P, 1, 2, 1, 0, 0, 0, 0, 0}, Golden{Tab, P, 10, 16, 8, 2, 5, 2, 2, 0},
        Golden{Tab, P, 21, 41, 15, 4, 9, 4, 3, 1}, Golden{Tab, P, 60, 74, 36, 9, 24, 12, 10, 2},
        Golden{Tab, P, 240, 94, 73, 18, 67, 33, 26, 7},
        Golden{Tab, P, 480, 99, 79, 20, 89, 44, 35, 9},
        Golden{Tab, P, 840, 100, 80, 20, 98, 49, 39, 10}, Golden{Tab, M, 1, 2, 0, 0, 0, 0, 0, 0},
        Golden{Tab, M, 10, 16, 0, 0, 0, 0, 0, 0}, Golden{Tab, M, 20, 39, 0, 0, 0, 0, 0, 0},
        Golden{Tab, M, 21, 41, 0, 0, 2, 1, 0, 1}, Golden{Tab, M, 60, 74, 0, 0, 63, 31, 0, 31},
        Golden{Tab, M, 240, 94, 0, 0, 93, 46, 0, 46}, Golden{Tab, M, 480, 98, 0, 0, 98, 49, 0, 49},
        Golden{Tab, M, 840, 100, 0, 0, 100, 50, 0, 50}));

// The paracetamol rows repeat the plain tablet's released, absorbed and degraded values 110
// minutes later: minute 170 here matches minute 60 there, with 74, 36 and 9. Elimination does not
// simply shift, being 21 percent instead of 24. Minutes 110 and 111 sit on both sides of the
// start. Morphine splits 70 to 30 in favour of the faecal route: 44 particles at minute 840 give
// 30.8, so 31, and 13 remain.
INSTANTIATE_TEST_SUITE_P(GastroResistant, ScenarioGolden,
                         ::testing::Values(Golden{GR, P, 110, 0, 0, 0, 0, 0, 0, 0},
                                           Golden{GR, P, 111, 2, 1, 0, 0, 0, 0, 0},
                                           Golden{GR, P, 120, 16, 8, 2, 4, 2, 2, 0},
                                           Golden{GR, P, 170, 74, 36, 9, 21, 10, 8, 2},
                                           Golden{GR, P, 350, 94, 73, 18, 60, 30, 24, 6},
                                           Golden{GR, P, 840, 100, 80, 20, 94, 47, 38, 9},
                                           Golden{GR, M, 110, 0, 0, 0, 0, 0, 0, 0},
                                           Golden{GR, M, 111, 1, 0, 1, 0, 0, 0, 0},
                                           Golden{GR, M, 120, 14, 4, 9, 3, 1, 0, 1},
                                           Golden{GR, M, 170, 72, 17, 40, 16, 8, 2, 6},
                                           Golden{GR, M, 350, 96, 29, 67, 50, 25, 7, 18},
                                           Golden{GR, M, 840, 100, 30, 70, 88, 44, 13, 31}));

// A rounded release may pass 100: paracetamol shows 101 at minute 1439, which still makes 50
// particles. Morphine stays at 100 there, although its absorbed 76 and degraded 26 add up to 102.
// The urinary share is 0.9 for paracetamol and 0.7 for morphine, with the remainder going to the
// faecal route: 47 morphine particles give 32.9, so 33, and leave 14.
INSTANTIATE_TEST_SUITE_P(Suppository, ScenarioGolden,
                         ::testing::Values(Golden{Sup, P, 1, 2, 1, 0, 1, 0, 0, 0},
                                           Golden{Sup, P, 10, 20, 10, 1, 5, 2, 2, 0},
                                           // 5 eliminated x 0.9 = 4.5 goes to 4 urinary.
                                           Golden{Sup, P, 19, 37, 18, 1, 10, 5, 4, 1},
                                           Golden{Sup, P, 60, 75, 47, 3, 27, 13, 12, 1},
                                           Golden{Sup, P, 240, 100, 88, 6, 72, 36, 32, 4},
                                           Golden{Sup, P, 840, 100, 93, 7, 99, 49, 44, 5},
                                           Golden{Sup, P, 1439, 101, 93, 7, 100, 50, 45, 5},
                                           Golden{Sup, M, 1, 2, 0, 0, 0, 0, 0, 0},
                                           Golden{Sup, M, 10, 4, 2, 1, 2, 1, 1, 0},
                                           Golden{Sup, M, 60, 53, 13, 4, 11, 5, 4, 1},
                                           Golden{Sup, M, 240, 87, 39, 14, 38, 19, 13, 6},
                                           Golden{Sup, M, 840, 97, 71, 25, 81, 40, 28, 12},
                                           Golden{Sup, M, 1439, 100, 76, 26, 94, 47, 33, 14}));

// The whole dose is released and absorbed at minute 1 and nothing counts as degraded. The two
// routes trail the eliminated count: paracetamol has 14 particles eliminated at minute 60 but just
// 4 urinary and 0 faecal, and the totals meet later, at 44 + 5 = 49 by minute 840.
INSTANTIATE_TEST_SUITE_P(Injection, ScenarioGolden,
                         ::testing::Values(Golden{IV, P, 0, 0, 0, 0, 0, 0, 0, 0},
                                           Golden{IV, P, 1, 100, 100, 0, 1, 0, 0, 0},
                                           Golden{IV, P, 60, 100, 100, 0, 29, 14, 4, 0},
                                           Golden{IV, P, 120, 100, 100, 0, 50, 25, 11, 1},
                                           Golden{IV, P, 240, 100, 100, 0, 75, 37, 25, 3},
                                           Golden{IV, P, 840, 100, 100, 0, 99, 49, 44, 5},
                                           Golden{IV, P, 1439, 100, 100, 0, 100, 50, 45, 5},
                                           Golden{IV, M, 0, 0, 0, 0, 0, 0, 0, 0},
                                           Golden{IV, M, 1, 100, 100, 0, 0, 0, 0, 0},
                                           Golden{IV, M, 60, 100, 100, 0, 16, 8, 1, 0},
                                           Golden{IV, M, 120, 100, 100, 0, 29, 14, 4, 0},
                                           Golden{IV, M, 240, 100, 100, 0, 50, 25, 11, 1},
                                           Golden{IV, M, 840, 100, 100, 0, 91, 45, 37, 4},
                                           Golden{IV, M, 1439, 100, 100, 0, 98, 49, 43, 5}));

// Every percentage of every scenario is 0 at minute 0 and before.
TEST(ScenarioPercentages, NothingHappensAtOrBeforeMinuteZero) {
    for (const auto& [form, drug] : ScenarioKeys) {
        const auto scenario = MakeScenario(form, drug);
        for (const float t : {0.0f, -1.0f, -250.0f}) {
            // The unrounded values must be exactly 0 as well, so small remainders hidden by
            // rounding would not pass. A release term such as 100 exp(-20/t) + 2 needs this
            // cut-off: it divides by zero at minute 0 and becomes huge at minute -1, where the
            // exponent is +20.
            for (const bool rounded : {true, false}) {
                SCOPED_TRACE(EnumName(form) + "/" + EnumName(drug) + " t=" + std::to_string(t));
                EXPECT_EQ(scenario->TotalPercentageReleased(t, rounded), 0.0f);
                EXPECT_EQ(scenario->TotalPercentageAbsorbed(t, rounded), 0.0f);
                EXPECT_EQ(scenario->TotalPercentageDegraded(t, rounded), 0.0f);
                EXPECT_EQ(scenario->TotalPercentageEliminated(t, rounded), 0.0f);
            }
            EXPECT_EQ(scenario->TotalParticleEliminatedUrinary(static_cast<int>(t)), 0);
            EXPECT_EQ(scenario->TotalParticleEliminatedFecal(static_cast<int>(t)), 0);
        }
    }
}

TEST(ScenarioPercentages, ParacetamolTabletReleaseAtMinute480ComesFromTheTakenParts) {
    const auto scenario = MakeScenario(Tab, P);
    // The form's own term, 100 exp(-20/480) + 2, is only 97.9 there.
    EXPECT_EQ(scenario->TotalPercentageAbsorbed(480, true) +
                  scenario->TotalPercentageDegraded(480, true),
              99.0f);
    // The absorbed 79 and degraded 20 give 99, more than the form's own 97.9, and the larger value
    // is the one reported. Changing the absorption or degradation curve can therefore change the
    // released one as well.
    EXPECT_EQ(scenario->TotalPercentageReleased(480, true), 99.0f);
}

TEST(ScenarioPercentages, MorphineTabletEliminatesAtMinute21WhatItReleasedAtMinute1) {
    const auto scenario = MakeScenario(Tab, M);
    EXPECT_EQ(scenario->TotalPercentageEliminated(20, false), 0.0f);
    // The comparison uses unrounded values, so the elimination must be the release function itself
    // evaluated 20 minutes earlier. A similar curve that merely rounds to the same percent would
    // fail.
    EXPECT_EQ(scenario->TotalPercentageEliminated(21, false),
              scenario->TotalPercentageReleased(1, false));
}

TEST(ScenarioPercentages, ParacetamolSuppositoryRoundsItsPartsBeforeComparing) {
    const auto scenario = MakeScenario(Sup, P);
    // The raw value lies between 20.5 and 21 and would round to 21. The expected 20 is reached
    // only when the parts are rounded first and the result is built from them, so rounding the
    // final value instead would break this.
    EXPECT_EQ(scenario->TotalPercentageReleased(10, true), 20.0f);
    const float raw = scenario->TotalPercentageReleased(10, false);
    EXPECT_GT(raw, 20.5f);
    EXPECT_LT(raw, 21.0f);
}

TEST(ScenarioPercentages, MorphineSuppositoryReleaseNeverExceedsTheDose) {
    const auto scenario = MakeScenario(Sup, M);
    // Each minute is tried up to 3000, where the curves still change, and after that the steps are
    // 997 minutes long so that the far end is reached cheaply. Both modes need checking, since
    // rounding the parts separately can push their sum over 100 when the raw sum is below it.
    for (int t = 0; t <= 100000; t += (t < 3000 ? 1 : 997)) {
        ASSERT_LE(scenario->TotalPercentageReleased(static_cast<float>(t), false), 100.0f) << t;
        ASSERT_LE(scenario->TotalPercentageReleased(static_cast<float>(t), true), 100.0f) << t;
    }
}

// No particle curve falls over a day, and outside the injection the two routes share exactly
// the eliminated particles.
TEST(ScenarioPercentages, CurvesNeverFallDuringALongRun) {
    for (const auto& [form, drug] : ScenarioKeys) {
        const auto scenario = MakeScenario(form, drug);
        SCOPED_TRACE(EnumName(form) + "/" + EnumName(drug));
        // Starting from zeros is sound because the counts are 0 at minute 0. The index k stands
        // for released, absorbed, degraded and eliminated, in that order, which is how to read the
        // number in a failure message.
        int previous[4] = {0, 0, 0, 0};
        for (int t = 0; t <= 1439; ++t) {
            const int now[4] = {
                scenario->TotalParticleReleased(t), scenario->TotalParticleAbsorbed(t),
                scenario->TotalParticleDegraded(t), scenario->TotalParticleEliminated(t)};
            for (int k = 0; k < 4; ++k) {
                // A falling total would give a negative or suppressed instant count, and the
                // particles moved minute by minute would no longer match the curve.
                ASSERT_GE(now[k], previous[k]) << "curve " << k << " at minute " << t;
                previous[k] = now[k];
            }
            // The injection is left out because its routes lag behind the eliminated count, for
            // example 4 + 0 against 14 for paracetamol at minute 60.
            if (form != IV) {
                ASSERT_EQ(scenario->TotalParticleEliminatedUrinary(t) +
                              scenario->TotalParticleEliminatedFecal(t),
                          scenario->TotalParticleEliminated(t))
                    << "routes must add up to the eliminated count at minute " << t;
            }
        }
    }
}

struct Halfway {
    GalenicForm form;
    DrugType drug;
    int eliminated; // N
    int urinary;
    int fecal;
};

// Shares that land exactly halfway between two integers go to the even neighbour. The minute
// at which N takes each value is searched for, so the test does not depend on the curve.
TEST(ScenarioPercentages, HalfwayRouteSharesGoToTheEvenNeighbour) {
    // One route is rounded to even and the other takes what remains, and which route comes first
    // depends on the scenario. For the gastro-resistant morphine tablet it is the faecal one: 15 x
    // 0.7 = 10.5 goes to 10, leaving 5 urinary. For the suppositories it is the urinary one: 25 x
    // 0.9 = 22.5 goes to 22 and leaves 3, and 25 x 0.7 = 17.5 goes to 18 and leaves 7. Rounding
    // both shares separately could lose or add a particle.
    const Halfway cases[] = {
        {GR, M, 5, 1, 4},    {GR, M, 15, 5, 10},   {GR, M, 25, 7, 18},   {GR, M, 35, 11, 24},
        {GR, M, 45, 13, 32}, {Sup, P, 5, 4, 1},    {Sup, P, 15, 14, 1},  {Sup, P, 25, 22, 3},
        {Sup, P, 35, 32, 3}, {Sup, P, 45, 40, 5},  {Sup, M, 5, 4, 1},    {Sup, M, 15, 10, 5},
        {Sup, M, 25, 18, 7}, {Sup, M, 35, 24, 11}, {Sup, M, 45, 32, 13},
    };
    for (const Halfway& c : cases) {
        const auto scenario = MakeScenario(c.form, c.drug);
        SCOPED_TRACE(EnumName(c.form) + "/" + EnumName(c.drug) +
                     " N=" + std::to_string(c.eliminated));
        int minute = 1;
        // Finds the first minute at which the count equals N. If the curve jumps over N or levels
        // off below it, the search runs to its limit and the assertion below reports that, so the
        // shares are never compared at an unrelated minute.
        while (minute < 100000 && scenario->TotalParticleEliminated(minute) != c.eliminated) {
            ++minute;
        }
        ASSERT_LT(minute, 100000) << "the eliminated count never takes this value";
        EXPECT_EQ(scenario->TotalParticleEliminatedUrinary(minute), c.urinary);
        EXPECT_EQ(scenario->TotalParticleEliminatedFecal(minute), c.fecal);
    }
}

TEST(ScenarioPercentages, AnswersDoNotDependOnTheOrderOfCalls) {
    for (const auto& [form, drug] : ScenarioKeys) {
        const auto scenario = MakeScenario(form, drug);
        const auto fresh = MakeScenario(form, drug);
        for (const int t : {900, 3, 450, 3, 1439, 0, 111}) {
            const auto ft = static_cast<float>(t);
            // The raw floats are compared exactly, so two separately built scenarios must arrive
            // at the same bits and not just at close values.
            EXPECT_EQ(scenario->TotalPercentageReleased(ft, false),
                      fresh->TotalPercentageReleased(ft, false));
            EXPECT_EQ(scenario->TotalPercentageEliminated(ft, true),
                      fresh->TotalPercentageEliminated(ft, true));
            EXPECT_EQ(scenario->InstantParticleAbsorbed(t), fresh->InstantParticleAbsorbed(t));
            EXPECT_EQ(scenario->TotalParticleEliminatedFecal(t),
                      fresh->TotalParticleEliminatedFecal(t));
        }
    }
}

} // namespace
} // namespace Quillon::Substance
