#pragma once

#include "platform/core/Backend.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// No window: a 1920x1080 screen unless the caller resizes it, frame seconds chosen by the
// caller, and queued events delivered at the start of the next frame. Drawing is counted, not
// done; a frame counts as changed only when the draw hook says so. Waits between frames are not
// slept: one for some seconds passes them on the next frame's clocks, as idle time.
class HeadlessBackend final : public Backend {
public:
    std::string_view Name() const override { return "headless"; }
    Vector2 ScreenSize() const override { return _screenSize; }
    // The screen as a window resized to size (pixels, at least 1x1) would have it.
    void SetScreenSize(Vector2 size) {
        _screenSize = {size.x < 1.0f ? 1.0f : size.x, size.y < 1.0f ? 1.0f : size.y};
    }
    float BeginFrame() override;
    double IdleSeconds() const override { return _idleSeconds; }
    bool InputArrived() const override { return _inputArrived; }
    void DeliverEvents(Scene& scene) override;
    void Draw(Scene& scene) override;
    bool FrameChanged() const override { return _frameChanged; }
    void WaitForNextFrame(const FrameWake& wake) override;

    // The real seconds every following frame covers (1/60 at first).
    void SetFrameSeconds(float seconds) { _frameSeconds = seconds; }
    float FrameSeconds() const { return _frameSeconds; }
    // Runs event in the next frame's input step, before any callback (input injection).
    void QueueEvent(std::function<void()> event) { _events.push_back(std::move(event)); }
    // Runs during every draw step, after the draw counter moves (headless drawing tests).
    void SetDrawHook(std::function<void(Scene&)> hook) { _drawHook = std::move(hook); }
    // Called by a draw hook: this frame's drawing differs from the last one.
    void MarkFrameChanged() { _frameChanged = true; }
    std::int64_t DrawCount() const { return _drawCount; }
    // The waits asked for between frames, in order.
    const std::vector<FrameWake>& Waits() const { return _waits; }

private:
    float _frameSeconds = 1.0f / 60.0f;
    Vector2 _screenSize{1920.0f, 1080.0f};
    std::vector<std::function<void()>> _events;
    std::function<void(Scene&)> _drawHook;
    std::int64_t _drawCount = 0;
    double _pendingIdle = 0;
    double _idleSeconds = 0;
    bool _inputArrived = false;
    bool _frameChanged = false;
    std::vector<FrameWake> _waits;
};

} // namespace platform
