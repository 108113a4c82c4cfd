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

    // Says that the routines waiting for a frame in this one only look at a clock that stands
    // still (a paused run): they do not keep the loop running by themselves, and go on in the
    // next frame that input, a change on screen, a request or a timed routine brings. Good for
    // one frame, like RequestFrame.
    static void HoldFrameWaits();
    // Frame loop only: whether the frame waits were held since the last call, and forgets it.
    static bool TakeFrameWaitsHeld();
};

} // namespace platform
