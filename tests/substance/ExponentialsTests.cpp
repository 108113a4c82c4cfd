// The model's exponential against a reference of higher precision, at every argument the eight
// runs give it, and the unrounded curves at the minutes where a less exact one shows.
#include "substance/Exponentials.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <set>
#include <string>

namespace Quillon::Substance {
namespace {

// e^x rounded once to the nearest float from extended precision; fails the test when the
// extended result lies so close to a halfway point between two floats that its own error
// could decide the rounding.
float NearestFloatExp(float x) {
    static_assert(LDBL_MANT_DIG > DBL_MANT_DIG, "the reference needs a wider type than double");
    const long double exact = std::exp(static_cast<long double>(x));
    const float nearest = static_cast<float>(exact);
    const long double ulp = std::nextafter(nearest, INFINITY) - nearest;
    const long double fromHalfway = std::abs(std::abs(exact - nearest) - ulp / 2);
    EXPECT_GT(fromHalfway, ulp * 1e-6L) << "no safe reference at " << x;
    return nearest;
}

// Every argument the scenarios hand the exponential: a rate -ln2 / half-life times a whole
// minute, or minus the liberation speed over one. The minutes cover each run's duration four
// times over, for the suppository's scaled clock asked again at its scaled time, and the
// gastro-resistant delay taken off.
std::set<float> RunArguments() {
    std::set<float> arguments;
    for (const auto& [form, drug] : ScenarioKeys) {
        const auto scenario = MakeScenario(form, drug);
        const float last = 4.0f * RunParametersFor(form, drug)->maxDuration;
        for (const float halfLife :
             {scenario->halfLifeAbsorbtion(), scenario->halfLifeElimination()}) {
            if (halfLife > 0.0f) {
                const float rate = -GalenicScenario::Ln2 / halfLife;
                for (float minute = 0.0f; minute <= last; ++minute) {
                    arguments.insert(rate * minute);
                }
            }
        }
        for (float minute = 1.0f; minute <= last; ++minute) {
            arguments.insert(-scenario->liberationSpeed() / minute);
        }
    }
    return arguments;
}

TEST(Exponential, IsTheNearestFloatAtEveryArgumentOfTheRuns) {
    const std::set<float> arguments = RunArguments();
    ASSERT_GT(arguments.size(), 10000u);
    int misses = 0;
    for (const float x : arguments) {
        const float expected = NearestFloatExp(x);
        if (Exp(x) != expected && ++misses <= 10) {
            ADD_FAILURE() << "Exp(" << std::hexfloat << x << ") = " << Exp(x) << ", nearest "
                          << expected;
        }
    }
    EXPECT_EQ(misses, 0);
}

// The library's single-precision exp misses the nearest float by one unit at these two minutes,
// and 1 - e^x turns that into 3 to 6 units of the percentage; the values are those of
// single-precision arithmetic around the nearest-float exponential.
TEST(Exponential, UnroundedEliminationWhereALessExactExpWouldShow) {
    const struct {
        GalenicForm form;
        DrugType drug;
        float minute;
        float eliminated;
    } cases[] = {
        {GalenicForm::Gastro_Resistant_Tablet, DrugType::Patarémacol, 141, 0x1.6814c4p+3f},
        {GalenicForm::Suppository, DrugType::Phormine, 156, 0x1.a93f36p+4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.form) + " " + EnumName(c.drug));
        const auto scenario = MakeScenario(c.form, c.drug);
        const float eliminated = scenario->TotalPercentageEliminated(c.minute, false);
        EXPECT_EQ(eliminated, c.eliminated) << std::hexfloat << eliminated;
    }
}

} // namespace
} // namespace Quillon::Substance
