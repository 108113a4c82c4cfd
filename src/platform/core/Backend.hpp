#pragma once

#include "platform/core/Vector2.hpp"

#include <string_view>

namespace platform {

class Scene;

// What the frame loop needs from a platform: frame seconds, events, a drawing step and a screen.
// The app uses the SDL2 + OpenGL back end; tests use HeadlessBackend.
class Backend {
public:
    virtual ~Backend() = default;

    virtual std::string_view Name() const = 0;
    // Screen size in pixels (width, height).
    virtual Vector2 ScreenSize() const = 0;
    // Starts a frame: pumps window events and returns the real seconds the frame covers.
    virtual float BeginFrame() = 0;
    // Hands the frame's input to the scene, once Time has opened the frame and before the Input
    // stage hooks.
    virtual void DeliverEvents(Scene&) {}
    // Draws the scene: camera hooks, command lists at camera events, the UI, the debug overlay.
    // Runs after the late-frame callbacks and before the end-of-frame routines.
    virtual void Draw(Scene& scene) = 0;
    // Ends a frame (presents it).
    virtual void EndFrame() {}
};

} // namespace platform
