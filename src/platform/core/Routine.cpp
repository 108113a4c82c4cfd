/*
 * Passes control between nested routines by changing the shared task's leaf, never by resuming one
 * coroutine from inside another. Awaiting a routine makes the inner one the leaf, and reaching its
 * end makes the parent the leaf again; handOver tells the runner's loop to resume that leaf. The
 * Routine object owns the coroutine frame and destroys it.
 */
#include "platform/core/Routine.hpp"

#include "platform/core/Assert.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/RoutineRunner.hpp"

#include <exception>

namespace platform {
namespace detail {

Routine RoutinePromise::get_return_object() noexcept {
    return Routine{RoutineCoroutine::from_promise(*this)};
}

void RoutinePromise::unhandled_exception() const noexcept {
    Log::Error("A routine ended with an exception; the frame loop cannot recover");
    std::terminate();
}

// The coroutine stays suspended at its end, so its frame lives until the owning Routine destroys
// it. Only a routine without a parent finishes the task.
void RoutineFinalAwaiter::await_suspend(RoutineCoroutine self) noexcept {
    RoutinePromise& promise = self.promise();
    RoutineTask* task = promise.task;
    if (promise.parent) {
        if (!task->stopped) {
            task->leaf = promise.parent;
            task->handOver = true;
        }
        return;
    }
    task->finished = true;
}

} // namespace detail

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

bool Routine::await_ready() const noexcept {
    // Decided in await_suspend, which knows whether the awaiting routine was stopped.
    return false;
}

bool Routine::await_suspend(detail::RoutineCoroutine parent) noexcept {
    detail::RoutineTask* task = parent.promise().task;
    PLATFORM_ASSERT(task != nullptr, "a routine awaited another without being started");
    // Staying suspended with handOver unset ends the runner's loop, which then releases the
    // stopped task.
    if (task->stopped) {
        return true;
    }
    // An empty or already ended routine has no step to run, so the parent goes on at once.
    if (!_handle || _handle.done()) {
        return false;
    }
    detail::RoutinePromise& promise = _handle.promise();
    PLATFORM_ASSERT(promise.task == nullptr, "a routine was handed over twice");
    promise.task = task;
    promise.parent = parent;
    task->leaf = _handle;
    task->handOver = true;
    return true;
}

bool RoutineHandle::IsRunning() const noexcept {
    const auto task = _task.lock();
    return task != nullptr && !task->finished && !task->stopped;
}

} // namespace platform
