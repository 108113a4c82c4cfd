/*
 * Plays the part of a window between frames: waits become idle seconds, queued events become
 * input, and both take effect when the next frame begins.
 */
#include "platform/core/HeadlessBackend.hpp"

#include <utility>

namespace platform {

float HeadlessBackend::BeginFrame() {
    _idleSeconds = _pendingIdle;
    _pendingIdle = 0;
    _inputArrived = !_events.empty();
    return _frameSeconds;
}

void HeadlessBackend::WaitForNextFrame(const FrameWake& wake) {
    _waits.push_back(wake);
    if (wake.kind == FrameWake::Kind::After) {
        _pendingIdle += wake.seconds;
    }
}

void HeadlessBackend::DeliverEvents(Scene&) {
    // Events queued by these events wait for the next frame.
    std::vector<std::function<void()>> events;
    events.swap(_events);
    for (auto& event : events) {
        event();
    }
}

void HeadlessBackend::Draw(Scene& scene) {
    ++_drawCount;
    // Cleared before the hook runs, so a mark lasts for this draw alone.
    _frameChanged = false;
    if (_drawHook) {
        _drawHook(scene);
    }
}

} // namespace platform
