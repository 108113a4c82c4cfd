#pragma once

#include "platform/core/Backend.hpp"
#include "platform/core/Scene.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Frame order
// -----------
// One call of Engine::Step is one frame:
//   1. Input: the back end pumps events and gives the frame's real seconds; Time opens the frame
//      (scaled seconds = real seconds x time scale, clock, frame count); the back end delivers
//      the input, then the Input stage hooks run (the UI event system dispatches events here).
//   2. First-frame callbacks: OnFirstFrame of every shown component that has not had it yet.
//   3. Frame callbacks: OnFrame of every shown component.
//   4. Routines waiting for the next frame, for seconds (scaled or real) or for another routine.
//   5. Late-frame callbacks: OnLateFrame of every shown component.
//   6. Drawing: the back end's Draw (camera hooks, command lists, the UI, the debug overlay),
//      then the Draw stage hooks.
//   7. Routines waiting for the end of the frame.
//   8. Deferred destruction (OnHide, OnDestroy, free), then a requested scene load.
//   9. The next frame's wake is decided (NextWake): at once when input came, the frame drawn
//      differs from the one before, something was made, shown, destroyed or loaded, or a
//      frame was asked for (Application::RequestFrame); otherwise when the first routine
//      waiting for seconds is due, or at the next event. Routines waiting for a frame want one
//      at once, unless the frame held their waits (Application::HoldFrameWaits: they watch a
//      clock that stands still). Run waits for it between frames.
// Within steps 2, 3 and 5 components are called in tree order: roots in order, an object before
// its children, children in order, an object's components in the order they were added. Each
// step walks the tree as it stood when the frame began; components that stop being shown are
// skipped, and what is created during the frame waits for the next. Routines of a step resume in
// the order they were started. OnFrame and OnLateFrame run only after OnFirstFrame has. Once
// destroyed (step 8 still to come), a component gets no callback and its routines stay put.

namespace platform {

enum class FrameStage { Input, Draw };

// The frame loop: a back end driving one scene.
class Engine {
public:
    explicit Engine(std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine most recently made and still alive, or nullptr.
    static Engine* Current();

    Scene& GetScene() { return _scene; }
    const Scene& GetScene() const { return _scene; }
    Backend& GetBackend() { return *_backend; }
    Vector2 ScreenSize() const { return _backend->ScreenSize(); }

    // Runs one frame (see Frame order).
    void Step();
    // Runs frames until Application::Quit is called, waiting between them for NextWake. In a
    // browser the page's animation frames run them instead, and Run never returns.
    void Run();
    // When the frame that just ran wants the next one (see Frame order, step 9).
    FrameWake NextWake() const { return _wake; }

    using HookId = std::uint64_t;
    // Adds a callback run at stage in every frame, in the order added. Added by a hook, it
    // runs from the next frame on; removed by one, it does not run again.
    HookId AddStageHook(FrameStage stage, std::function<void()> hook);
    void RemoveStageHook(HookId id);

private:
    struct Hook {
        HookId id;
        FrameStage stage;
        std::function<void()> run;
    };
    void RunHooks(FrameStage stage);
    FrameWake DecideWake();

    std::unique_ptr<Backend> _backend;
    Scene _scene;
    std::vector<Hook> _hooks;
    HookId _nextHookId = 1;
    FrameWake _wake;
};

} // namespace platform
