// The app at its busiest: one frame of the simulation screen during a run (the clock at the
// screen's default speed, fifty particles in each view, the four curves growing), headless
// and drawn in a 1280x720 window with the scattering effect on and off; and the start-up, the
// whole app scene built and its first frame run. The drawn cases need a display (run under
// xvfb-run -a when there is none); vertical sync is off.
#include "app/AppScene.hpp"
#include "app/SimulationControls.hpp"

#include "particles/Particle.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/gfx/SdlGlBackend.hpp"
#include "platform/ui/UiModule.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "simulation/SimuManager.hpp"

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::Scene;

// The timed frames begin at this simulated minute of case 2's run (the tablet, 998 minutes): by
// then most of the fifty particles of each view are released and under way, and none has been
// eliminated yet (the first go after about seventy minutes).
constexpr float WindowStartMinute = 40.0f;
// While reaching it in a window: the clock runs this many times faster than the default speed.
constexpr float FastForward = 4.0f;

const char* const CurvePaths[] = {"Canvas/Simulation/Amounts/Graph/LiberatedCurve",
                                  "Canvas/Simulation/Amounts/Graph/AbsorbedCurve",
                                  "Canvas/Simulation/Amounts/Graph/DegradedCurve",
                                  "Canvas/Simulation/Amounts/Graph/EliminatedCurve"};

void BuildOnSimulation(Scene& scene, bool scattering) {
    BuildAppScene(scene, {.scattering = scattering, .startScreen = "simulation"});
}

std::unique_ptr<platform::Engine> OpenWindow(benchmark::State& state) {
    try {
        auto engine = std::make_unique<platform::Engine>(std::make_unique<platform::SdlGlBackend>(
            platform::WindowSettings{"Pharmacocinétique", 1280, 720, false, false}));
        platform::UiModule::Install(*engine);
        return engine;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return nullptr;
    }
}

double CountTree(const platform::Transform& transform) {
    double count = 1;
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        count += CountTree(transform.GetChild(i));
    }
    return count;
}

double ObjectCount(const Scene& scene) {
    double count = 0;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        count += CountTree(scene.GetRoot(i).GetTransform());
    }
    return count;
}

// The first app scene of the process also reads the French texts and makes what is shared
// between scenes; later builds reuse them. Registered first, so its first build is the cold one.
std::optional<double> coldBuildMs;

// Start-up headless: the whole scene built on the entry screen and its first frame run, in a
// fresh host each time.
void BM_BuildAppScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<platform::UiTestHost>();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        host->Load([](Scene& scene) { BuildAppScene(scene, {.scattering = true}); });
        host->Step();
        if (!coldBuildMs) {
            coldBuildMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                    .count();
        }
        state.PauseTiming();
        state.counters["objects"] = ObjectCount(host->GetScene());
        host.reset();
        state.ResumeTiming();
    }
    state.counters["coldMs"] = *coldBuildMs;
}
BENCHMARK(BM_BuildAppScene)->Unit(benchmark::kMillisecond);

// Start-up in a window: the scene built and its first frame drawn with the scattering effect,
// which also sends the meshes, textures and shaders to the GPU. A fresh window each time.
void BM_BuildAppSceneDrawn(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<platform::Engine> engine = OpenWindow(state);
        if (!engine) {
            return;
        }
        engine->GetScene().SetBuildList(
            {[](Scene& scene) { BuildAppScene(scene, {.scattering = true}); }});
        state.ResumeTiming();
        engine->GetScene().LoadSceneNow(0);
        engine->Step();
        glFinish();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAppSceneDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// What the timed frames carried when they began, as benchmark counters.
struct RunLoad {
    double particles3D = 0;
    double particles2D = 0;
    double shown3D = 0;
    double curvePoints = 0;
    double minute = 0;
};

using ParticleList = std::shared_ptr<std::vector<platform::Ref<Particle>>>;

double LiveParticles(const ParticleList& list) {
    double live = 0;
    if (list) {
        for (const auto& particle : *list) {
            live += particle ? 1 : 0;
        }
    }
    return live;
}

double ShownParticles(const ParticleList& list) {
    double shown = 0;
    if (list) {
        for (const auto& particle : *list) {
            shown +=
                particle && particle->GetRenderer() != nullptr && particle->GetRenderer()->Enabled()
                    ? 1
                    : 0;
        }
    }
    return shown;
}

RunLoad MeasureLoad(const Scene& scene, const SimuManager& session) {
    RunLoad load;
    load.particles3D = LiveParticles(session.ThreeDParticleList);
    load.particles2D = LiveParticles(session.TwoDParticleList);
    load.shown3D = ShownParticles(session.ThreeDParticleList);
    for (const char* path : CurvePaths) {
        if (const auto* object = scene.FindIncludingInactive(path)) {
            if (const auto* curve = object->GetComponent<platform::PolylineShape>()) {
                load.curvePoints += static_cast<double>(curve->PointCount());
            }
        }
    }
    load.minute = session.curDuration;
    return load;
}

void Report(benchmark::State& state, const RunLoad& load, int rewinds) {
    state.counters["particles3D"] = load.particles3D;
    state.counters["particles2D"] = load.particles2D;
    state.counters["shown3D"] = load.shown3D;
    state.counters["curvePoints"] = load.curvePoints;
    state.counters["minute"] = load.minute;
    state.counters["rewinds"] = rewinds;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Both views keep all their particles, so the run is at its busiest, until eliminated ones go.
bool StillBusiest() {
    const SimuManager* session = SimuManager::Instance().Get();
    const double all = Quillon::Substance::GalenicScenario::ParticleCount;
    return session != nullptr && !session->isSimuPaused && !session->SimuHasEnded() &&
           LiveParticles(session->ThreeDParticleList) == all &&
           LiveParticles(session->TwoDParticleList) == all;
}

// Plays the run loaded on the simulation screen to the busiest frames: the clock past
// WindowStartMinute with every particle still there. False, with an error on the state, when the
// run does not get there.
template <class StepFrame> bool PlayToBusiest(benchmark::State& state, StepFrame stepFrame) {
    for (int frames = 0; frames < 100000; ++frames) {
        const SimuManager* session = SimuManager::Instance().Get();
        if (session == nullptr) {
            state.SkipWithError("the app scene has no session");
            return false;
        }
        if (session->curDuration >= WindowStartMinute) {
            if (!StillBusiest()) {
                state.SkipWithError("the run lost particles, paused or ended before its busiest");
                return false;
            }
            return true;
        }
        stepFrame();
    }
    state.SkipWithError("the run's clock does not move");
    return false;
}

// Times frames while the run stays at its busiest; when a particle goes, brings a fresh run
// back there untimed. The number of such rewinds, or -1 when a fresh run failed to get there.
template <class StepFrame, class Start>
int TimeBusiestFrames(benchmark::State& state, StepFrame stepFrame, Start start) {
    int rewinds = 0;
    for (auto _ : state) {
        stepFrame();
        if (!StillBusiest()) {
            state.PauseTiming();
            if (!start()) {
                return -1;
            }
            ++rewinds;
            state.ResumeTiming();
        }
    }
    return rewinds;
}

// The session outlives scene loads with the clock where the last run left it; the app's reset
// clears it before a run is played again, and so does this.
void LoadRunAfresh(Scene& scene) {
    if (SimuManager* session = SimuManager::Instance().Get()) {
        session->ResetValues();
    }
    scene.LoadSceneNow(0);
}

// Headless, with the app's own 1/60 s frames from the start of the run: only the scene's work,
// nothing drawn.
void BM_SimulationFrameHeadless(benchmark::State& state) {
    platform::UiTestHost host;
    host.SetBuildList({[](Scene& scene) { BuildOnSimulation(scene, false); }});
    const auto start = [&] {
        LoadRunAfresh(host.GetScene());
        return PlayToBusiest(state, [&] { host.Step(); });
    };
    if (!start()) {
        return;
    }
    const RunLoad load = MeasureLoad(host.GetScene(), *SimuManager::Instance());
    const int rewinds = TimeBusiestFrames(
        state, [&] { host.Step(); }, start);
    if (rewinds < 0) {
        return;
    }
    Report(state, load, rewinds);
    if (!host.ErrorLog().empty()) {
        state.SkipWithError(host.ErrorLog().front().c_str());
    }
}
BENCHMARK(BM_SimulationFrameHeadless)->Unit(benchmark::kMicrosecond);

// Drawn for real; the run is brought to its busiest faster than the default speed, then played
// at it for a few frames before the timed ones.
void SimulationFrameDrawn(benchmark::State& state, bool scattering) {
    std::unique_ptr<platform::Engine> engine = OpenWindow(state);
    if (!engine) {
        return;
    }
    Scene& scene = engine->GetScene();
    scene.SetBuildList({[scattering](Scene& s) { BuildOnSimulation(s, scattering); }});
    const auto start = [&] {
        LoadRunAfresh(scene);
        engine->Step();
        SimulationControls* controls = scene.FindFirst<SimulationControls>();
        if (controls == nullptr) {
            state.SkipWithError("the simulation screen has no controls");
            return false;
        }
        controls->SetSpeed(controls->defaultSpeed * FastForward);
        if (!PlayToBusiest(state, [&] { engine->Step(); })) {
            return false;
        }
        controls->SetSpeed(controls->defaultSpeed);
        for (int frame = 0; frame < 10; ++frame) {
            engine->Step();
        }
        glFinish();
        return true;
    };
    if (!start()) {
        return;
    }
    const RunLoad load = MeasureLoad(scene, *SimuManager::Instance());
    const int rewinds = TimeBusiestFrames(
        state,
        [&] {
            engine->Step();
            // The frame counts once the GPU (here the software renderer) has finished it.
            glFinish();
        },
        start);
    if (rewinds < 0) {
        return;
    }
    Report(state, load, rewinds);
    state.SetLabel(scattering ? "scattering on" : "scattering off");
}

void BM_SimulationFrameScatteringOn(benchmark::State& state) {
    SimulationFrameDrawn(state, true);
}
void BM_SimulationFrameScatteringOff(benchmark::State& state) {
    SimulationFrameDrawn(state, false);
}
BENCHMARK(BM_SimulationFrameScatteringOn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SimulationFrameScatteringOff)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
