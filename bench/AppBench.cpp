// The app's frames, read as ratios of one run's figures:
//   BM_BareWindowFrame        the floor: a bare SDL window with an OpenGL 3.3 context, cleared
//                             and swapped;
//   BM_ScreenFrame/S/on|off   one frame of each screen (entry, board, summary, the simulation
//                             in each view, end), drawn even when still, with the scattering
//                             effect in its full form, off; /reduced for the simulation: the
//                             effect's reduced form (blurs at half size), which a software
//                             renderer too slow for the full one takes;
//   BM_IdleCpu/S              the processor time of ten seconds left alone on a screen (the
//                             simulation paused), as the app runs (vertical sync, waiting);
//   BM_SimulationFrame...     the simulation at its busiest (the clock at the screen's default
//                             speed, fifty particles in each view, the four curves growing),
//                             headless and drawn with the effect on and off;
//   BM_BuildAppScene...       the start-up, the whole app scene built and its first frame run;
//   BM_ProcessStart/S         the app's own program from its start to its first frame drawn
//                             and saved (a one-frame screenshot, on screen S), and to its exit:
//                             a fresh process each time, as a learner starts it;
//   BM_Passes/...             where the frame's time goes, pass by pass (each finished before
//                             the next, so their sum exceeds the frame), for the simulation in
//                             the organic view and at its busiest, with the effect on and off:
//                             counters in milliseconds a frame.
// Windows are 1280x720. The drawn cases need a display (run under xvfb-run -a when there is
// none); vertical sync is off but for the idle cases.
#include "app/AppScene.hpp"
#include "app/run/SimulationControls.hpp"

#include "particles/Particle.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/gfx/GlDevice.hpp"
#include "platform/gfx/Graphics.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/gfx/SdlGlBackend.hpp"
#include "platform/ui/UiModule.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "rendering/CP_SSSSS_Main.hpp"
#include "simulation/SimuManager.hpp"

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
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

std::unique_ptr<platform::Engine> OpenWindow(benchmark::State& state, bool vsync = false) {
    try {
        auto engine = std::make_unique<platform::Engine>(std::make_unique<platform::SdlGlBackend>(
            platform::WindowSettings{"Pharmacocinétique", 1280, 720, vsync, false}));
        platform::UiModule::Install(*engine);
        return engine;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return nullptr;
    }
}

// The effect's form for the timed frames, fixed: a slow run must not change it half way.
void PinForm(Scene& scene, CP_SSSSS_Main::Form form) {
    if (CP_SSSSS_Main* effect = scene.FindFirst<CP_SSSSS_Main>()) {
        effect->adaptForm = false;
        effect->form = form;
    }
}

// Resident memory of the process, in megabytes.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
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

extern "C" char** environ;

// The app's program started on screen with a one-frame screenshot: milliseconds from the start
// to the line saying the frame was saved, and to the process's end, its processor time. Empty
// when it could not be run.
struct StartTimes {
    double firstFrameMs = 0;
    double exitMs = 0;
    double cpuMs = 0;
};

std::optional<StartTimes> StartProgram(const std::string& screen, std::string& error) {
    char shot[] = "/tmp/pharmaco-start-XXXXXX";
    const int file = mkstemp(shot);
    if (file < 0) {
        error = std::string("no temporary file: ") + std::strerror(errno);
        return std::nullopt;
    }
    close(file);
    std::array<int, 2> out{};
    if (pipe(out.data()) != 0) {
        error = std::string("no pipe: ") + std::strerror(errno);
        unlink(shot);
        return std::nullopt;
    }
    std::vector<std::string> args = {
        PHARMACO_PROGRAM, "--size", "1280x720", "--screen", screen,
        "--screenshot",   shot,     "--frames", "1",        "--verbose"};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, PHARMACO_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        error = std::string("cannot start ") + PHARMACO_PROGRAM + ": " + std::strerror(spawned);
        close(out[0]);
        unlink(shot);
        return std::nullopt;
    }
    const auto since = [&begin] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
            .count();
    };
    StartTimes times;
    std::string text;
    std::array<char, 4096> chunk{};
    for (ssize_t got = 0; (got = read(out[0], chunk.data(), chunk.size())) > 0;) {
        text.append(chunk.data(), static_cast<std::size_t>(got));
        if (times.firstFrameMs == 0 && text.find("Screenshot saved") != std::string::npos) {
            times.firstFrameMs = since();
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    times.exitMs = since();
    times.cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
    unlink(shot);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || times.firstFrameMs == 0) {
        error = "the app did not save its first frame: " + text;
        return std::nullopt;
    }
    return times;
}

void BM_ProcessStart(benchmark::State& state, const std::string& screen) {
    double firstFrame = 0;
    double exit = 0;
    double cpu = 0;
    for (auto _ : state) {
        std::string error;
        const std::optional<StartTimes> times = StartProgram(screen, error);
        if (!times) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(times->firstFrameMs / 1000.0);
        firstFrame += times->firstFrameMs;
        exit += times->exitMs;
        cpu += times->cpuMs;
    }
    const auto runs =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["firstFrameMs"] = firstFrame / runs;
    state.counters["exitMs"] = exit / runs;
    state.counters["cpuMs"] = cpu / runs;
}
BENCHMARK_CAPTURE(BM_ProcessStart, entry, std::string("entry"))
    ->Name("BM_ProcessStart/entry")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_ProcessStart, simulation, std::string("simulation"))
    ->Name("BM_ProcessStart/simulation")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The shortest of the timed frames: on a machine shared with other work, the figure least
// disturbed by it.
class FastestFrame {
public:
    void Begin() { _begin = std::chrono::steady_clock::now(); }
    void End() { _fastest = std::min(_fastest, std::chrono::steady_clock::now() - _begin); }
    double Milliseconds() const {
        return std::chrono::duration<double, std::milli>(_fastest).count();
    }

private:
    std::chrono::steady_clock::time_point _begin;
    std::chrono::steady_clock::duration _fastest = std::chrono::steady_clock::duration::max();
};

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
    state.counters["residentMB"] = ResidentMegabytes();
}

platform::GlDevice* OpenGlDevice() {
    return dynamic_cast<platform::GlDevice*>(&platform::Graphics::Device());
}

// Times the passes of the frames drawn from here on, or nothing when passes is false.
void StartPassTiming(bool passes) {
    if (platform::GlDevice* device = OpenGlDevice(); device != nullptr && passes) {
        device->TimePasses(true);
    }
}

// Each pass's milliseconds a frame, and its fastest single run, as counters; the timer off.
void ReportPasses(benchmark::State& state) {
    platform::GlDevice* device = OpenGlDevice();
    if (device == nullptr || device->PassTimes().empty()) {
        return;
    }
    const auto frames =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    for (const platform::GlDevice::PassTime& pass : device->PassTimes()) {
        state.counters[pass.name] = pass.milliseconds / frames;
        state.counters[pass.name + " (fastest)"] = pass.fastest;
    }
    device->TimePasses(false);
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
void SimulationFrameDrawn(benchmark::State& state, bool scattering, bool passes = false) {
    std::unique_ptr<platform::Engine> engine = OpenWindow(state);
    if (!engine) {
        return;
    }
    Scene& scene = engine->GetScene();
    scene.SetBuildList({[scattering](Scene& s) { BuildOnSimulation(s, scattering); }});
    const auto start = [&] {
        LoadRunAfresh(scene);
        engine->Step();
        PinForm(scene, CP_SSSSS_Main::Form::Full);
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
    StartPassTiming(passes);
    FastestFrame fastest;
    const int rewinds = TimeBusiestFrames(
        state,
        [&] {
            fastest.Begin();
            engine->Step();
            // The frame counts once the GPU (here the software renderer) has finished it.
            glFinish();
            fastest.End();
        },
        start);
    if (rewinds < 0) {
        return;
    }
    Report(state, load, rewinds);
    state.counters["fastestMs"] = fastest.Milliseconds();
    ReportPasses(state);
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

void BM_PassesSimulationBusiest(benchmark::State& state, bool scattering) {
    SimulationFrameDrawn(state, scattering, true);
}
BENCHMARK_CAPTURE(BM_PassesSimulationBusiest, on, true)
    ->Name("BM_Passes/simulationBusiest/on")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PassesSimulationBusiest, off, false)
    ->Name("BM_Passes/simulationBusiest/off")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor: what any frame in a window costs here, with nothing drawn.
void BM_BareWindowFrame(benchmark::State& state) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 720, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        state.SkipWithError(SDL_GetError());
    } else {
        SDL_GL_SetSwapInterval(0);
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        state.SetLabel(renderer != nullptr ? renderer : "?");
        for (auto _ : state) {
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
            }
            glClearColor(0.07f, 0.12f, 0.21f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            SDL_GL_SwapWindow(window);
            glFinish();
        }
        state.counters["residentMB"] = ResidentMegabytes();
        SDL_GL_DeleteContext(context);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
}
BENCHMARK(BM_BareWindowFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The screens of the learner's road, as the app opens them.
struct ScreenCase {
    const char* name;
    const char* startScreen;
    // After the start: the view shown, or nothing.
    void (SimulationControls::*view)();
};

constexpr ScreenCase Screens[] = {
    {"entry", "entry", nullptr},
    {"board", "board", nullptr},
    {"summary", "summary", nullptr},
    {"simulationOrganic", "simulation", &SimulationControls::ShowOrganicView},
    {"simulationCompartmental", "simulation", &SimulationControls::ShowCompartmentalView},
    {"end", "end", nullptr},
};

// Opens the app on the screen in engine's window, its first frames run. False, with an error
// on the state, when the screen is not reached.
bool OpenScreen(benchmark::State& state, platform::Engine& engine, const ScreenCase& screen,
                bool scattering) {
    if (SimuManager* session = SimuManager::Instance().Get()) {
        session->ResetValues();
    }
    Scene& scene = engine.GetScene();
    const std::string start = screen.startScreen;
    scene.SetBuildList({[start, scattering](Scene& s) {
        BuildAppScene(s, {.scattering = scattering, .startScreen = start});
    }});
    scene.LoadSceneNow(0);
    engine.Step();
    if (screen.view != nullptr) {
        SimulationControls* controls = scene.FindFirst<SimulationControls>();
        if (controls == nullptr) {
            state.SkipWithError("the simulation screen has no controls");
            return false;
        }
        (controls->*screen.view)();
    }
    // The end screen comes once the run, played fast, has ended.
    const platform::SceneObject* end = scene.FindIncludingInactive("Canvas/End");
    for (int frame = 0; frame < 2000 && start == "end" && !(end && end->ActiveInHierarchy());
         ++frame) {
        engine.Step();
    }
    if (start == "end" && !(end && end->ActiveInHierarchy())) {
        state.SkipWithError("the end screen did not open");
        return false;
    }
    for (int frame = 0; frame < 30; ++frame) {
        engine.Step();
    }
    glFinish();
    return true;
}

void BM_ScreenFrame(benchmark::State& state, const ScreenCase& screen, bool scattering,
                    bool passes = false, CP_SSSSS_Main::Form form = CP_SSSSS_Main::Form::Full) {
    std::unique_ptr<platform::Engine> engine = OpenWindow(state);
    if (!engine || !OpenScreen(state, *engine, screen, scattering)) {
        return;
    }
    PinForm(engine->GetScene(), form);
    StartPassTiming(passes);
    FastestFrame fastest;
    const double cpu = ProcessCpuSeconds();
    for (auto _ : state) {
        // Drawn every time, as while a hover or a popup moves: a still frame is not drawn again.
        platform::Graphics::ForgetLastFrame();
        fastest.Begin();
        engine->Step();
        glFinish();
        fastest.End();
    }
    state.counters["fastestMs"] = fastest.Milliseconds();
    state.counters["cpuMs"] =
        (ProcessCpuSeconds() - cpu) * 1000.0 /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["residentMB"] = ResidentMegabytes();
    ReportPasses(state);
}

// Ends the frame loop after some real seconds, by a routine: it wakes a waiting loop.
class QuitAfter : public platform::Cloneable<QuitAfter> {
public:
    float seconds = 10;

protected:
    void OnFirstFrame() override { StartRoutine(Wait()); }

private:
    platform::Routine Wait() {
        co_await platform::WaitForRealSeconds{seconds};
        platform::Application::Quit();
    }
};

constexpr float IdleSeconds = 10;

// The screen left alone as the app runs it (Engine::Run: vertical sync, waiting when nothing
// moves); the simulation paused. Counters: the processor's share of one core, frames a second.
void BM_IdleCpu(benchmark::State& state, const ScreenCase& screen) {
    std::unique_ptr<platform::Engine> engine = OpenWindow(state, true);
    if (!engine || !OpenScreen(state, *engine, screen, true)) {
        return;
    }
    if (screen.view != nullptr) {
        engine->GetScene().FindFirst<SimulationControls>()->Pause();
        // The ten seconds begin once the pause is on screen.
        for (int frame = 0; frame < 30; ++frame) {
            engine->Step();
        }
    }
    for (auto _ : state) {
        engine->GetScene().CreateObject("QuitAfter").AddComponent<QuitAfter>().seconds =
            IdleSeconds;
        const std::int64_t frames = platform::Time::FrameCount();
        const double cpu = ProcessCpuSeconds();
        const auto begin = std::chrono::steady_clock::now();
        engine->Run();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        platform::Application::ClearQuitRequest();
        state.SetIterationTime(wall);
        state.counters["cpuPercent"] = (ProcessCpuSeconds() - cpu) / wall * 100.0;
        state.counters["fps"] = static_cast<double>(platform::Time::FrameCount() - frames) / wall;
    }
}

const bool screensRegistered = [] {
    for (const ScreenCase& screen : Screens) {
        for (const bool scattering : {true, false}) {
            benchmark::RegisterBenchmark(
                (std::string("BM_ScreenFrame/") + screen.name + (scattering ? "/on" : "/off"))
                    .c_str(),
                [&screen, scattering](benchmark::State& state) {
                    BM_ScreenFrame(state, screen, scattering);
                })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    const ScreenCase& organic =
        *std::find_if(std::begin(Screens), std::end(Screens), [](const ScreenCase& screen) {
            return std::string(screen.name) == "simulationOrganic";
        });
    for (const bool passes : {false, true}) {
        benchmark::RegisterBenchmark(
            (std::string(passes ? "BM_Passes/" : "BM_ScreenFrame/") + organic.name + "/reduced")
                .c_str(),
            [&organic, passes](benchmark::State& state) {
                BM_ScreenFrame(state, organic, true, passes, CP_SSSSS_Main::Form::Reduced);
            })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (const bool scattering : {true, false}) {
        benchmark::RegisterBenchmark(
            (std::string("BM_Passes/") + organic.name + (scattering ? "/on" : "/off")).c_str(),
            [&organic, scattering](benchmark::State& state) {
                BM_ScreenFrame(state, organic, scattering, true);
            })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (const ScreenCase& screen : Screens) {
        if (std::string(screen.name) == "simulationCompartmental") {
            continue;
        }
        benchmark::RegisterBenchmark(
            (std::string("BM_IdleCpu/") + screen.name + (screen.view != nullptr ? "Paused" : ""))
                .c_str(),
            [&screen](benchmark::State& state) { BM_IdleCpu(state, screen); })
            ->Unit(benchmark::kSecond)
            ->UseManualTime()
            ->Iterations(1);
    }
    return true;
}();

} // namespace
