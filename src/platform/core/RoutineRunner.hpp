#pragma once

#include "platform/core/Backend.hpp"
#include "platform/core/Routine.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Component;

namespace detail {
// One started routine with the chain of routines it handed over to.
struct RoutineTask {
    Routine root;
    coro::coroutine_handle<> leaf; // the innermost routine, the one to resume
    // Set when the routine just resumed suspended to hand over to leaf: an inner one starting
    // or an outer one going on after its inner one ended. The runner resumes leaf at once.
    bool handOver = false;
    Component* owner = nullptr;
    RoutineRunner* runner = nullptr;
    WaitKind wait = WaitKind::None;
    std::int64_t waitFrame = 0; // frame in which the wait began (or, for EndOfFrame, is due)
    double waitUntil = 0.0;
    std::weak_ptr<RoutineTask> waitFor;
    bool running = false;
    bool finished = false;
    bool stopped = false;
};
} // namespace detail

// Starts, resumes and stops the routines of one scene's components.
class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);

    // Resumes routines waiting for a frame, for seconds or for another routine.
    void ResumeFrameWaits();
    void ResumeEndOfFrameWaits();
    std::size_t Count() const;
    // When the next routine is due, as seen at the end of a frame: now for one waiting for a
    // frame or the end of one, after the real seconds left for one waiting for seconds (scaled
    // ones never while time stands still), on an event when none waits for time. With
    // frameWaitsHeld, a wait for a frame or the end of one does not count.
    FrameWake NextWake(bool frameWaitsHeld = false) const;

    // Set by the scene's frame walk: whether an end-of-frame wait begun now is due this frame.
    void SetEndOfFrameStillAhead(bool ahead) { _endOfFrameAhead = ahead; }

private:
    friend void detail::Suspend(detail::RoutineCoroutine, detail::WaitKind, double,
                                std::weak_ptr<detail::RoutineTask>);
    void Resume(detail::RoutineTask& task);
    void Release(detail::RoutineTask& task);
    void Compact();
    bool Due(const detail::RoutineTask& task, bool endOfFrame) const;

    std::vector<std::shared_ptr<detail::RoutineTask>> _tasks;
    bool _endOfFrameAhead = false;
    int _resuming = 0;
};

} // namespace platform
