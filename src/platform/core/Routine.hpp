#pragma once

#include "platform/core/Coroutine.hpp"

#include <memory>

// Timed routines: C++20 coroutines that the frame loop resumes after a wait.
//
//   Routine Blink(Ref<SceneObject> target) {
//       for (int i = 0; i < 3; ++i) {
//           target->SetActive(!target->ActiveSelf());
//           co_await WaitForSeconds{0.5f};
//       }
//   }
//   RoutineHandle h = StartRoutine(Blink(lamp));   // on a component
//
// - A routine's first step runs at once, inside the StartRoutine call.
// - `co_await NextFrame{}` resumes it in the next frame's routine phase; `WaitForSeconds{s}` on
//   the first frame whose scaled clock has reached the clock at the wait plus s (never the same
//   frame); `WaitForRealSeconds{s}` likewise on the real clock; `EndOfFrame{}` after drawing,
//   in this frame when awaited before that point, else in the next.
// - `co_await Other(...)` hands over to another routine: its first step runs at once, and this
//   routine resumes only when it has run to its end (immediately after, in the same phase).
//   The runner resumes the next routine of a hand-over in a loop, not by symmetric transfer:
//   that needs tail calls, which clang for wasm refuses or, with -mtail-call, miscompiles.
//   The inner routine belongs to the same owner; stopping the outer one stops it too.
// - `co_await WaitForRoutine{handle}` waits until an independently started routine has ended
//   (run to its end or been stopped).
// - A stopped routine never continues; code already running goes on until its next co_await,
//   which then never returns. Routines end with their owner's object being deactivated or
//   destroyed (see Component).
// Parameters of a routine are copied into it; do not pass references to short-lived values.
//
// g++ 12 destroys twice any lambda or braced aggregate temporary that lives inside a co_await
// expression across a suspension (`co_await Fade([this](float v) {...})`, `co_await Wait{obj}`
// with a non-trivial member). Name such values first, then await:
//   std::function<void(float)> step = [this](float v) { ... };
//   co_await Fade(step);
// Temporaries made by constructors (std::string, std::function from a named lambda) are fine.

namespace platform {

class Component;
class RoutineRunner;
class Routine;

namespace detail {
struct RoutineTask;
struct RoutinePromise;
using RoutineCoroutine = coro::coroutine_handle<RoutinePromise>;

struct RoutineFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoroutine self) noexcept;
    void await_resume() const noexcept {}
};

struct RoutinePromise {
    RoutineTask* task = nullptr;
    RoutineCoroutine parent;

    Routine get_return_object() noexcept;
    coro::suspend_always initial_suspend() const noexcept { return {}; }
    RoutineFinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    [[noreturn]] void unhandled_exception() const noexcept;
};

enum class WaitKind { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Routine };
// Records what a suspended routine waits for; a stopped routine records nothing and stays put.
void Suspend(RoutineCoroutine routine, WaitKind kind, double seconds = 0.0,
             std::weak_ptr<RoutineTask> other = {});
// Whether a routine awaiting other stays suspended: not when other has ended (it goes on at
// once), always when it has itself been stopped (it never goes on).
bool SuspendUntilEnded(RoutineCoroutine routine, std::weak_ptr<RoutineTask> other);
} // namespace detail

// A routine not yet started, or an inner routine being handed over. Move-only; owns its frame.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() noexcept = default;
    explicit Routine(detail::RoutineCoroutine handle) noexcept : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const noexcept { return static_cast<bool>(_handle); }

    // Awaiting a routine hands over to it (see above).
    bool await_ready() const noexcept;
    bool await_suspend(detail::RoutineCoroutine parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineRunner;
    detail::RoutineCoroutine _handle;
};

// Refers to a started routine without owning it.
class RoutineHandle {
public:
    RoutineHandle() noexcept = default;
    // True while the routine has neither run to its end nor been stopped.
    bool IsRunning() const noexcept;

private:
    friend class RoutineRunner;
    friend struct WaitForRoutine;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> task) noexcept
        : _task(std::move(task)) {}
    std::weak_ptr<detail::RoutineTask> _task;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine routine) const {
        detail::Suspend(routine, detail::WaitKind::NextFrame);
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine routine) const {
        detail::Suspend(routine, detail::WaitKind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

// Scaled seconds: stretched or frozen by the time scale.
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine routine) const {
        detail::Suspend(routine, detail::WaitKind::ScaledSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Real seconds, whatever the time scale.
struct WaitForRealSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine routine) const {
        detail::Suspend(routine, detail::WaitKind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Waits until another started routine has ended; continues at once if it already has.
struct WaitForRoutine {
    // A constructor, not an aggregate: see the note on g++ 12 at the top.
    explicit WaitForRoutine(RoutineHandle other) noexcept : handle(std::move(other)) {}
    RoutineHandle handle;
    // Decided in await_suspend, which knows whether the awaiting routine was stopped.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(detail::RoutineCoroutine routine) const {
        return detail::SuspendUntilEnded(routine, handle._task);
    }
    void await_resume() const noexcept {}
};

} // namespace platform
