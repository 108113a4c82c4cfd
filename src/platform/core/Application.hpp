#pragma once

namespace platform {

// Application-wide requests that the frame loop honours.
class Application {
public:
    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();

    // Asks for the next frame at once, even when nothing else moves: for what changes by
    // itself every frame without a routine (a running clock, a fade, sound being fed). Good for
    // one frame; ask again in every frame that needs a next one.
    static void RequestFrame();
    // Frame loop only: whether a frame was asked for since the last call, and forgets it.
    static bool TakeFrameRequest();
};

} // namespace platform
