#pragma once

#include "platform/core/Vector2.hpp"

#include <string_view>

namespace platform {

class Scene;

// When the frame loop needs its next frame: at once (paced to the display), after some real
// seconds unless an event comes first, or only when an event comes.
struct FrameWake {
    enum class Kind { Now, After, OnEvent };
    Kind kind = Kind::Now;
    double seconds = 0; // After: real seconds from the end of the frame

    static FrameWake Now() { return {}; }
    static FrameWake After(double seconds) { return {Kind::After, seconds}; }
    static FrameWake OnEvent() { return {Kind::OnEvent, 0}; }
    friend bool operator==(const FrameWake&, const FrameWake&) = default;
};

// What the frame loop needs from a platform: frame seconds, events, a drawing step and a screen.
// The app uses the SDL2 + OpenGL back end; tests use HeadlessBackend.
class Backend {
public:
    virtual ~Backend() = default;

    virtual std::string_view Name() const = 0;
    // Screen size in pixels (width, height).
    virtual Vector2 ScreenSize() const = 0;
    // Starts a frame: pumps window events and returns the real seconds the frame covers, not
    // counting the time the loop waited idle before it (IdleSeconds).
    virtual float BeginFrame() = 0;
    // The real seconds the loop waited, with nothing moving, before the frame begun last: the
    // clocks pass them, frame deltas do not (a fade woken by a hover starts from its start).
    virtual double IdleSeconds() const { return 0; }
    // Whether input events (pointer, keys, window) came for the frame begun last.
    virtual bool InputArrived() const { return false; }
    // Hands the frame's input to the scene, once Time has opened the frame and before the Input
    // stage hooks.
    virtual void DeliverEvents(Scene&) {}
    // Draws the scene: camera hooks, command lists at camera events, the UI, the debug overlay.
    // Runs after the late-frame callbacks and before the end-of-frame routines.
    virtual void Draw(Scene& scene) = 0;
    // Whether the last Draw showed anything the one before did not. A back end that cannot tell
    // says true, so its frames never stop.
    virtual bool FrameChanged() const { return true; }
    // Ends a frame (presents it).
    virtual void EndFrame() {}
    // Between two frames of Engine::Run: paces frames due now to the display, waits for wake's
    // time or an event otherwise.
    virtual void WaitForNextFrame(const FrameWake& wake) { (void)wake; }
};

} // namespace platform
