#include "platform/core/Engine.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/Assert.hpp"
#include "platform/core/LiveInstances.hpp"
#include "platform/core/Time.hpp"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace platform {

Engine::Engine(std::unique_ptr<Backend> backend) : _backend(std::move(backend)) {
    PLATFORM_ASSERT(_backend != nullptr, "the engine needs a back end");
    LiveInstances<Engine>::Add(*this);
}

Engine::~Engine() {
    LiveInstances<Engine>::Remove(*this);
}

Engine* Engine::Current() {
    return LiveInstances<Engine>::Latest();
}

void Engine::Step() {
    const float seconds = _backend->BeginFrame();
    Time::BeginFrame(seconds, _backend->IdleSeconds());
    _scene.BeginFrame();
    _backend->DeliverEvents(_scene);
    RunHooks(FrameStage::Input);
    _scene.RunFirstFrame();
    _scene.RunFrame();
    _scene.RunFrameRoutines();
    _scene.RunLateFrame();
    _scene.BeginDraw();
    _backend->Draw(_scene);
    RunHooks(FrameStage::Draw);
    _scene.RunEndOfFrameRoutines();
    _scene.EndFrame();
    _backend->EndFrame();
    _wake = DecideWake();
}

FrameWake Engine::DecideWake() {
    // Taken first: a request made in this frame must not outlive it.
    const bool requested = Application::TakeFrameRequest();
    const bool frameWaitsHeld = Application::TakeFrameWaitsHeld();
    if (requested || Application::QuitRequested() || _backend->InputArrived() ||
        _backend->FrameChanged() || _scene.HasPendingWork()) {
        return FrameWake::Now();
    }
    return _scene.Routines().NextWake(frameWaitsHeld);
}

void Engine::Run() {
#ifdef __EMSCRIPTEN__
    // A browser tab must get back control between frames: it calls Step on each animation
    // frame. Run does not return; this frame stays on the stack for the page's life.
    emscripten_set_main_loop_arg(
        [](void* engine) {
            static_cast<Engine*>(engine)->Step();
            if (Application::QuitRequested()) {
                emscripten_cancel_main_loop();
            }
        },
        this, 0, true);
#endif
    while (!Application::QuitRequested()) {
        Step();
        if (!Application::QuitRequested()) {
            _backend->WaitForNextFrame(_wake);
        }
    }
}

Engine::HookId Engine::AddStageHook(FrameStage stage, std::function<void()> hook) {
    const HookId id = _nextHookId++;
    _hooks.push_back(Hook{id, stage, std::move(hook)});
    return id;
}

void Engine::RemoveStageHook(HookId id) {
    std::erase_if(_hooks, [id](const Hook& hook) { return hook.id == id; });
}

void Engine::RunHooks(FrameStage stage) {
    // By id, not by index: a hook may add hooks (they run from the next frame) or remove some
    // (those not yet run are skipped), and the others must neither shift nor be skipped. Ids
    // rise along the list, so the next one due is the first of its stage past the last run.
    const HookId addedFromHere = _nextHookId;
    HookId next = 0;
    for (;;) {
        const auto from = std::partition_point(_hooks.begin(), _hooks.end(),
                                               [next](const Hook& hook) { return hook.id < next; });
        const auto due = std::find_if(from, _hooks.end(),
                                      [stage](const Hook& hook) { return hook.stage == stage; });
        if (due == _hooks.end() || due->id >= addedFromHere) {
            return;
        }
        next = due->id + 1;
        const auto run = due->run;
        run();
    }
}

} // namespace platform
