// Frame time of the demo scene in a 1280x720 window, with the subsurface scattering effect on
// and off. Needs a display (run under xvfb-run -a when there is none); vertical sync is off.
#include "app/demo/DemoScene.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/gfx/SdlGlBackend.hpp"

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <exception>
#include <memory>

namespace {

void DemoFrame(benchmark::State& state, bool scattering) {
    std::unique_ptr<platform::SdlGlBackend> backend;
    try {
        backend = std::make_unique<platform::SdlGlBackend>(
            platform::WindowSettings{"Pharmacocinétique", 1280, 720, false, false});
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    platform::Engine engine(std::move(backend));
    engine.GetScene().SetBuildList(
        {[scattering](platform::Scene& scene) { BuildDemoScene(scene, {scattering}); }});
    engine.GetScene().LoadSceneNow(0);
    engine.Step();
    for (auto _ : state) {
        engine.Step();
        // The frame counts once the GPU (here the software renderer) has finished it.
        glFinish();
    }
    state.SetLabel(scattering ? "scattering on" : "scattering off");
}

void BM_DemoFrameScatteringOn(benchmark::State& state) {
    DemoFrame(state, true);
}
void BM_DemoFrameScatteringOff(benchmark::State& state) {
    DemoFrame(state, false);
}

BENCHMARK(BM_DemoFrameScatteringOn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DemoFrameScatteringOff)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
