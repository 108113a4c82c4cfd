// Cost of the model as a run uses it: the precomputation of the fifty itineraries over the
// run's length, and the four curves over a whole day, minute by minute.
#include "substance/ScenarioCatalog.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Quillon::Substance;

// The argument picks a form and drug pair from ScenarioKeys; the scenario and its duration, cut to
// a whole number, are made before the timed loop.
void Precompute(benchmark::State& state) {
    const auto& [form, drug] = ScenarioKeys[static_cast<std::size_t>(state.range(0))];
    const auto scenario = MakeScenario(form, drug);
    const int duration = static_cast<int>(RunParametersFor(form, drug)->maxDuration);
    state.SetLabel(EnumName(form) + "/" + EnumName(drug));
    for (auto _ : state) {
        // Every pass times the making of new itineraries too. The vector is sized at once because
        // the list holds pointers to its elements, which a reallocation would invalidate.
        std::vector<Itinerary> particles(GalenicScenario::ParticleCount);
        ParticleList list;
        for (auto& p : particles) {
            list.push_back(&p);
        }
        benchmark::DoNotOptimize(
            scenario->PrecomputeParticlesLife(list, duration, scenario.get(), {}));
    }
}

void DayCurve(benchmark::State& state) {
    const auto& [form, drug] = ScenarioKeys[static_cast<std::size_t>(state.range(0))];
    const auto scenario = MakeScenario(form, drug);
    state.SetLabel(EnumName(form) + "/" + EnumName(drug));
    for (auto _ : state) {
        float sum = 0.0f;
        // With t from 0 to 1439, a pass makes 4 * 1440 = 5760 curve evaluations.
        for (int t = 0; t < 1440; ++t) {
            const auto ft = static_cast<float>(t);
            sum += scenario->TotalPercentageReleased(ft, true) +
                   scenario->TotalPercentageAbsorbed(ft, true) +
                   scenario->TotalPercentageDegraded(ft, true) +
                   scenario->TotalPercentageEliminated(ft, true);
        }
        benchmark::DoNotOptimize(sum);
    }
}

// DenseRange includes both ends, so there are eight cases, and ScenarioKeys must have an entry for
// each index from 0 to 7.
BENCHMARK(Precompute)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);
BENCHMARK(DayCurve)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

} // namespace
