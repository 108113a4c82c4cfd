// The soak: a million events of the whole-app monkey over the app scene, headless, checking the
// app's invariants after every frame (a broken one is printed and counted), with the resident
// memory printed every minute. The
// counters give the resident memory at the start, at half way and at the end, and its growth
// over the second half (the first half includes the warm-up: the glyph atlas, the shaders, the
// first run of each form). PHARMACO_SOAK_EVENTS sets another count, PHARMACO_MONKEY_SEED the seed.
//   build/bench/SoakBench
#include "AppMonkey.hpp"
#include "TestHome.hpp"

#include "app/AppScene.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "platform/ui/UrlOpener.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Resident memory in MB, from /proc/self/statm.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

long FromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::strtol(text, nullptr, 10) : fallback;
}

void BM_AppSoak(benchmark::State& state) {
    const long total = FromEnvironment("PHARMACO_SOAK_EVENTS", 1000000);
    const auto seed = static_cast<std::uint32_t>(FromEnvironment("PHARMACO_MONKEY_SEED", 1));
    constexpr long Chunk = 1000;
    for (auto _ : state) {
        const TestHome home;
        platform::UiTestHost host;
        platform::UrlOpener::SetHandler([](const std::string&) {});
        host.Load([](platform::Scene& scene) { BuildAppScene(scene); });
        host.Step();
        HeadlessMonkeyInput input(host);
        AppMonkey monkey(seed, input);
        const double start = ResidentMb();
        double half = 0;
        const Clock::time_point began = Clock::now();
        Clock::time_point nextReport = began;
        int broken = 0;
        while (monkey.Events() < total) {
            // A broken invariant is told (the first few in full) and the soak goes on: it
            // measures the memory, the monkey tests judge the app.
            if (!monkey.Run(std::min(Chunk, total - monkey.Events())) && ++broken <= 3) {
                std::fprintf(stderr, "%s", monkey.Report().c_str());
            }
            // The host keeps every log line; the monkey has checked them.
            host.ClearLog();
            if (half == 0 && monkey.Events() >= total / 2) {
                half = ResidentMb();
            }
            if (Clock::now() >= nextReport) {
                const auto minutes =
                    std::chrono::duration_cast<std::chrono::minutes>(Clock::now() - began).count();
                std::printf("minute %ld: %ld events, %ld frames, %d runs ended, resident %.1f MB\n",
                            static_cast<long>(minutes), monkey.Events(), monkey.Frames(),
                            monkey.RunsEnded(), ResidentMb());
                std::fflush(stdout);
                nextReport += std::chrono::minutes(1);
            }
        }
        const double end = ResidentMb();
        state.counters["invariants_broken"] = broken;
        state.counters["events"] = static_cast<double>(monkey.Events());
        state.counters["frames"] = static_cast<double>(monkey.Frames());
        state.counters["runs_ended"] = monkey.RunsEnded();
        state.counters["resident_start_MB"] = start;
        state.counters["resident_half_MB"] = half;
        state.counters["resident_end_MB"] = end;
        state.counters["second_half_growth_MB"] = end - half;
        platform::UrlOpener::SetHandler({});
    }
}

BENCHMARK(BM_AppSoak)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
