// One frame of a populated scene, and starting and resuming many routines.
#include "platform/core/Core.hpp"
#include "platform/core/TestHost.hpp"

#include <benchmark/benchmark.h>

namespace {
using namespace platform;

// The callback only increments a counter, so the frame time is mostly the engine's own cost of
// reaching each object.
struct Ticker : Cloneable<Ticker> {
    long ticks = 0;

protected:
    void OnFrame() override { ++ticks; }
};

struct Host : Cloneable<Host> {
    long resumed = 0;

    Routine OneFrame() {
        co_await NextFrame{};
        ++resumed;
    }
};

void FrameOf2000Objects(benchmark::State& state) {
    TestHost host;
    host.Load([](Scene& scene) {
        // Forty groups of fifty objects (a root and 49 children), each with a frame callback.
        for (int root = 0; root < 40; ++root) {
            SceneObject& parent = scene.CreateObject("Group");
            parent.AddComponent<Ticker>();
            for (int child = 0; child < 49; ++child) {
                scene.CreateObject("Item", &parent.GetTransform()).AddComponent<Ticker>();
            }
        }
    });
    // One step before the loop keeps the first frame's work out of the timing.
    host.Step();
    for (auto _ : state) {
        host.Step();
    }
    // 40 * (1 + 49) = 2000 objects a frame; this factor must follow the loops above if they
    // change.
    state.SetItemsProcessed(state.iterations() * 2000);
    benchmark::DoNotOptimize(host.FindComponent<Ticker>("Group")->ticks);
}
BENCHMARK(FrameOf2000Objects);

void StartAndResume10000Routines(benchmark::State& state) {
    TestHost host;
    host.Load([](Scene& scene) { scene.CreateObject("Host").AddComponent<Host>(); });
    Host& owner = *host.FindComponent<Host>("Host");
    for (auto _ : state) {
        // Each routine suspends at NextFrame, and the single step after this loop is what resumes
        // them, so a pass times both halves.
        for (int i = 0; i < 10000; ++i) {
            owner.StartRoutine(owner.OneFrame());
        }
        host.Step();
    }
    // Must match the number of routines started in each pass, or the reported rate is wrong.
    state.SetItemsProcessed(state.iterations() * 10000);
    benchmark::DoNotOptimize(owner.resumed);
}
BENCHMARK(StartAndResume10000Routines);
} // namespace
