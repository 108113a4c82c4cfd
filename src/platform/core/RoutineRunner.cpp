/*
 * Keeps the started routines of components and resumes each one when its wait is over. An awaiter
 * calls Suspend to write the wait into the task; a later frame or end-of-frame pass asks Due and
 * resumes the task's leaf. A task leaves in two steps: Release destroys its coroutine frames and
 * clears its owner, and Compact erases ownerless tasks once no resume is under way.
 */
#include "platform/core/RoutineRunner.hpp"

#include "platform/core/Assert.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Time.hpp"

#include <algorithm>

namespace platform {
namespace detail {

void Suspend(RoutineCoroutine routine, WaitKind kind, double seconds,
             std::weak_ptr<RoutineTask> other) {
    RoutineTask* task = routine.promise().task;
    PLATFORM_ASSERT(task != nullptr, "a routine waited without being started");
    if (task->stopped) {
        return;
    }
    task->leaf = routine;
    task->wait = kind;
    task->waitFrame = Time::FrameCount();
    switch (kind) {
    case WaitKind::ScaledSeconds:
        // For a 0.5 second wait begun at clock 10.0 this is 10.5; Due compares it with the same
        // clock.
        task->waitUntil = Time::Now() + seconds;
        break;
    case WaitKind::RealSeconds:
        task->waitUntil = Time::UnscaledNow() + seconds;
        break;
    case WaitKind::EndOfFrame:
        // In frame 7 this gives 7 while the end-of-frame pass is still ahead, else 8; Due accepts
        // that frame or a later one.
        task->waitFrame =
            task->runner->_endOfFrameAhead ? Time::FrameCount() : Time::FrameCount() + 1;
        break;
    case WaitKind::Routine:
        task->waitFor = std::move(other);
        break;
    case WaitKind::None:
    case WaitKind::NextFrame:
        break;
    }
}

bool SuspendUntilEnded(RoutineCoroutine routine, std::weak_ptr<RoutineTask> other) {
    const RoutineTask* task = routine.promise().task;
    PLATFORM_ASSERT(task != nullptr, "a routine waited without being started");
    if (task->stopped) {
        return true;
    }
    // A task that no longer exists counts as ended, so awaiting an empty handle does not block.
    const auto target = other.lock();
    if (target == nullptr || target->finished || target->stopped) {
        return false;
    }
    Suspend(routine, WaitKind::Routine, 0.0, std::move(other));
    return true;
}

} // namespace detail

RoutineRunner::~RoutineRunner() {
    for (auto& task : _tasks) {
        task->stopped = true;
        Release(*task);
    }
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) {
        return {};
    }
    auto task = std::make_shared<detail::RoutineTask>();
    task->leaf = routine._handle;
    routine._handle.promise().task = task.get();
    task->root = std::move(routine);
    task->owner = &owner;
    task->runner = this;
    ++owner._routineCount;
    // Listed before its first step runs, so that a StopAll called from within that step finds it.
    _tasks.push_back(task);
    Resume(*task);
    return RoutineHandle{task};
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    const auto task = handle._task.lock();
    if (task == nullptr || task->finished || task->stopped) {
        return;
    }
    task->stopped = true;
    // A coroutine must not be destroyed while its own code is executing; Resume releases it once
    // it has suspended.
    if (!task->running) {
        Release(*task);
    }
}

void RoutineRunner::StopAll(const Component& owner) {
    if (owner._routineCount == 0) {
        return;
    }
    // Index loop: stopping runs no routine code, but keep to one pattern for the task list.
    for (std::size_t i = 0; i < _tasks.size(); ++i) {
        detail::RoutineTask& task = *_tasks[i];
        if (task.owner == &owner && !task.finished && !task.stopped) {
            task.stopped = true;
            if (!task.running) {
                Release(task);
            }
        }
    }
}

void RoutineRunner::Resume(detail::RoutineTask& task) {
    task.wait = detail::WaitKind::None;
    task.running = true;
    ++_resuming;
    // Each pass runs one routine up to its next suspension. When A awaits B and B ends without
    // waiting, the leaf goes A, B, A within this one call. Clearing handOver before each resume
    // lets an ordinary wait end the loop.
    do {
        task.handOver = false;
        task.leaf.resume();
    } while (task.handOver && !task.stopped);
    --_resuming;
    task.running = false;
    if (task.finished || task.stopped) {
        Release(task);
    }
}

void RoutineRunner::Release(detail::RoutineTask& task) {
    // A null owner means already released, so the owner's routine count drops only once per task.
    if (task.owner == nullptr) {
        return;
    }
    --task.owner->_routineCount;
    task.owner = nullptr;
    task.leaf = {};
    // Destroying the outermost frame destroys the inner ones it holds.
    task.root = Routine{};
}

bool RoutineRunner::Due(const detail::RoutineTask& task, bool endOfFrame) const {
    // A component being destroyed gets no more calls, its routines included.
    if (task.owner == nullptr || task.owner->IsBeingDestroyed() || task.running || task.finished ||
        task.stopped) {
        return false;
    }
    const std::int64_t frame = Time::FrameCount();
    switch (task.wait) {
    case detail::WaitKind::NextFrame:
        return !endOfFrame && frame > task.waitFrame;
    case detail::WaitKind::ScaledSeconds:
        // The frame must be strictly later, so even a wait of zero seconds begun in frame 7 is not
        // resumed before frame 8.
        return !endOfFrame && frame > task.waitFrame && Time::Now() >= task.waitUntil;
    case detail::WaitKind::RealSeconds:
        return !endOfFrame && frame > task.waitFrame && Time::UnscaledNow() >= task.waitUntil;
    case detail::WaitKind::Routine: {
        if (endOfFrame) {
            return false;
        }
        // No frame check here: a waiter listed after the routine it waits for can resume in the
        // same pass that ends it, one listed before it has to wait for the next pass.
        const auto other = task.waitFor.lock();
        return other == nullptr || other->finished || other->stopped;
    }
    case detail::WaitKind::EndOfFrame:
        return endOfFrame && frame >= task.waitFrame;
    case detail::WaitKind::None:
        return false;
    }
    return false;
}

void RoutineRunner::ResumeFrameWaits() {
    // Routines started while this runs are not looked at until the next pass.
    const std::size_t count = _tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copies the shared pointer, since the resumed code may start routines and so reallocate
        // the list.
        const auto task = _tasks[i];
        if (Due(*task, false)) {
            Resume(*task);
        }
    }
    Compact();
}

void RoutineRunner::ResumeEndOfFrameWaits() {
    const std::size_t count = _tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto task = _tasks[i];
        if (Due(*task, true)) {
            Resume(*task);
        }
    }
    Compact();
}

FrameWake RoutineRunner::NextWake(bool frameWaitsHeld) const {
    double soonest = -1;
    const auto consider = [&soonest](double seconds) {
        // A wait already past its time counts as zero, because a negative soonest means that no
        // timed wait was found.
        seconds = std::max(seconds, 0.0);
        soonest = soonest < 0 ? seconds : std::min(soonest, seconds);
    };
    for (const auto& task : _tasks) {
        if (task->owner == nullptr || task->owner->IsBeingDestroyed() || task->finished ||
            task->stopped) {
            continue;
        }
        switch (task->wait) {
        case detail::WaitKind::NextFrame:
        case detail::WaitKind::EndOfFrame:
            if (!frameWaitsHeld) {
                return FrameWake::Now();
            }
            break;
        case detail::WaitKind::None:
            return FrameWake::Now();
        case detail::WaitKind::ScaledSeconds:
            // Scaled time left is turned into real time: 1 second left at time scale 0.5 is 2 real
            // seconds. At scale zero the wait is skipped, which also avoids dividing by zero.
            if (Time::TimeScale() > 0.0f) {
                consider((task->waitUntil - Time::Now()) / Time::TimeScale());
            }
            break;
        case detail::WaitKind::RealSeconds:
            consider(task->waitUntil - Time::UnscaledNow());
            break;
        case detail::WaitKind::Routine: {
            // Due when the other ends, which its own wait covers; one already over is due now.
            const auto other = task->waitFor.lock();
            if (other == nullptr || other->finished || other->stopped) {
                return FrameWake::Now();
            }
            break;
        }
        }
    }
    if (soonest < 0) {
        return FrameWake::OnEvent();
    }
    return soonest == 0 ? FrameWake::Now() : FrameWake::After(soonest);
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(std::count_if(
        _tasks.begin(), _tasks.end(), [](const auto& task) { return task->owner != nullptr; }));
}

void RoutineRunner::Compact() {
    // The passes walk the list by index up to a count taken beforehand, so erasing during a resume
    // would shift tasks under them or leave the index past the end.
    if (_resuming > 0) {
        return;
    }
    std::erase_if(_tasks, [](const auto& task) { return task->owner == nullptr; });
}

} // namespace platform
