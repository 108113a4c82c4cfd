#include "platform/core/HeadlessBackend.hpp"

#include <utility>

namespace platform {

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
    if (_drawHook) {
        _drawHook(scene);
    }
}

} // namespace platform
