/*
 * Sends full-screen reads and writes to connected functions, or to a stored flag where one is
 * empty; each direction tests its own function, so set and get belong together.
 */
#include "platform/core/WindowMode.hpp"

#include <utility>

namespace platform {

namespace {

struct Mode {
    std::function<void(bool)> set;
    std::function<bool()> get;
    bool kept = false;
};

Mode& TheMode() {
    static Mode mode;
    return mode;
}

} // namespace

bool WindowMode::FullScreen() {
    const Mode& mode = TheMode();
    return mode.get ? mode.get() : mode.kept;
}

void WindowMode::SetFullScreen(bool full) {
    Mode& mode = TheMode();
    if (mode.set) {
        mode.set(full);
    } else {
        mode.kept = full;
    }
}

void WindowMode::Connect(std::function<void(bool)> set, std::function<bool()> get) {
    Mode& mode = TheMode();
    mode.set = std::move(set);
    mode.get = std::move(get);
    // Otherwise a mode stored before connecting would reappear after disconnecting.
    mode.kept = false;
}

} // namespace platform
