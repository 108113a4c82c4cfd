/*
 * Keeps the process-wide flags through which code asks the frame loop to stop or to adjust its
 * waiting. A quit request stays set until cleared, while the Take methods reset the flag they
 * read.
 */
#include "platform/core/Application.hpp"

namespace platform {
namespace {
bool quitRequested = false;
bool frameRequested = false;
bool frameWaitsHeld = false;
} // namespace

void Application::Quit() {
    quitRequested = true;
}
bool Application::QuitRequested() {
    return quitRequested;
}
// Drops pending frame requests and holds too.
void Application::ClearQuitRequest() {
    quitRequested = false;
    frameRequested = false;
    frameWaitsHeld = false;
}

void Application::RequestFrame() {
    frameRequested = true;
}
bool Application::TakeFrameRequest() {
    const bool requested = frameRequested;
    frameRequested = false;
    return requested;
}

void Application::HoldFrameWaits() {
    frameWaitsHeld = true;
}
bool Application::TakeFrameWaitsHeld() {
    const bool held = frameWaitsHeld;
    frameWaitsHeld = false;
    return held;
}

} // namespace platform
