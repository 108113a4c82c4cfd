// The window's full-screen mode as the app's controls see it. The back end that has a window
// connects its own switch and reading; without one (headless, the tests) the mode is kept here,
// so that a control behaves alike in both.
#pragma once

#include <functional>

namespace platform {

class WindowMode {
public:
    static bool FullScreen();
    static void SetFullScreen(bool full);
    static void ToggleFullScreen() { SetFullScreen(!FullScreen()); }

    // The back end's switch and reading; empty functions give the mode back to this class, not
    // full-screen.
    static void Connect(std::function<void(bool)> set, std::function<bool()> get);
};

} // namespace platform
