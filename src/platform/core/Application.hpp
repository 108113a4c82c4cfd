#pragma once

namespace platform {

// Application-wide requests that the frame loop honours.
class Application {
public:
    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();
};

} // namespace platform
