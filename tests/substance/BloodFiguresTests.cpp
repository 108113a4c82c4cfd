// The figures read off a concentration curve: peak, time in the window, area and half-life.
#include "substance/BloodFigures.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace Quillon::Substance {
namespace {

constexpr DrugBlood Drug{0.9f, 3.0f, 20.0f, 25.0f};

TEST(BloodFigures, InjectionPeaksAtMinuteOneAndHalvesInItsHalfLife) {
    const auto scenario = MakeScenario(GalenicForm::Intravenous_Injection, DrugType::Patarémacol);
    const BloodFigures f = ReadBloodFigures(*scenario, 840, 1000.0f, Drug, 70.0f);
    EXPECT_EQ(f.tmaxMinute, 1);
    EXPECT_NEAR(f.cmaxMgPerL, 1000.0f / 63.0f * std::exp(-std::log(2.0f) / 120.0f), 1e-4f);
    EXPECT_EQ(f.halfLifeMinutes, 120);
    EXPECT_FALSE(f.crossesToxic);
    // C0 x t1/2 / ln 2 over the run, in hours, less the half minute before minute 1.
    const double c0 = 1000.0 / 63.0;
    const double k = std::log(2.0) / 120.0;
    const double area = c0 / k * (std::exp(-k * 0.5) - std::exp(-k * 840.5)) / 60.0;
    EXPECT_NEAR(f.aucMgHourPerL, area, area * 1e-3);
    // In the window from minute 1 until it falls below 3 mg/L: 15.87 x 2^(-t/120) >= 3.
    const int lastInWindow = static_cast<int>(std::floor(120.0 * std::log2(c0 / 3.0)));
    EXPECT_NEAR(f.minutesInWindow, lastInWindow, 1);
}

TEST(BloodFigures, TwiceTheDoseDoublesPeakAndAreaAndMayCrossTheToxicLine) {
    const auto scenario = MakeScenario(GalenicForm::Intravenous_Injection, DrugType::Patarémacol);
    const BloodFigures once = ReadBloodFigures(*scenario, 840, 1000.0f, Drug, 70.0f);
    const BloodFigures twice = ReadBloodFigures(*scenario, 840, 2000.0f, Drug, 70.0f);
    EXPECT_NEAR(twice.cmaxMgPerL, 2.0f * once.cmaxMgPerL, 1e-4f);
    EXPECT_NEAR(twice.aucMgHourPerL, 2.0f * once.aucMgHourPerL, 1e-3f);
    EXPECT_EQ(twice.tmaxMinute, once.tmaxMinute);
    EXPECT_TRUE(twice.crossesToxic);
}

TEST(BloodFigures, NothingInTheBloodGivesNoFigures) {
    const auto scenario = MakeScenario(GalenicForm::Tablet, DrugType::Phormine);
    const BloodFigures f =
        ReadBloodFigures(*scenario, 840, 50.0f, {3.5f, 0.0f, 0.25f, 0.3f}, 70.0f);
    EXPECT_EQ(f.cmaxMgPerL, 0.0f);
    EXPECT_EQ(f.tmaxMinute, 0);
    EXPECT_EQ(f.minutesInWindow, 0);
    EXPECT_EQ(f.aucMgHourPerL, 0.0f);
    EXPECT_EQ(f.halfLifeMinutes, 0);
}

// The tablet's falling curve is led by its elimination half-life (150 minutes), slowed by what
// is still being absorbed; a run too short to fall to a quarter reads no half-life.
TEST(BloodFigures, OralHalfLifeIsReadOnTheFallingCurve) {
    const auto scenario = MakeScenario(GalenicForm::Tablet, DrugType::Patarémacol);
    const BloodFigures f = ReadBloodFigures(*scenario, 998, 1000.0f, Drug, 75.0f);
    EXPECT_GT(f.tmaxMinute, 100);
    EXPECT_LT(f.tmaxMinute, 200);
    EXPECT_GE(f.halfLifeMinutes, 150);
    EXPECT_LT(f.halfLifeMinutes, 200);
    EXPECT_EQ(ReadBloodFigures(*scenario, 300, 1000.0f, Drug, 75.0f).halfLifeMinutes, 0);
}

} // namespace
} // namespace Quillon::Substance
