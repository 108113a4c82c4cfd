#pragma once
// The app's back end: an SDL2 window with an OpenGL 3.3 core context (through libepoxy),
// resizable and high-DPI aware, full screen on F11, the debug overlay on F12, vertical sync.
// The frame's drawing goes through GlDevice; it can save the frame of a chosen number as PNG.
// Between frames (Engine::Run) frames due at once are paced to the display's refresh rate (60
// a second without vertical sync); otherwise it sleeps until an event or the wake's time.
#include "platform/core/Backend.hpp"
#include "platform/gfx/GlDevice.hpp"
#include "platform/gfx/PngFile.hpp"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct WindowSettings {
    std::string title = "Pharmacocinétique";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool fullScreen = false;
    // An OpenGL ES 3.0 context instead of OpenGL 3.3 core (what phones have).
    bool openGlEs = false;
    // Runs on SDL's offscreen or dummy video driver when there is no display (frames that are
    // only saved); otherwise having no display is a failure, not a window nobody sees.
    bool allowOffscreen = false;
};

class SdlGlBackend final : public Backend {
public:
    // Throws std::runtime_error with the reason, in one line, when no window or context can be
    // made (no display, or only an offscreen one that is not allowed; no OpenGL 3.3).
    explicit SdlGlBackend(const WindowSettings& settings = {});
    ~SdlGlBackend() override;

    std::string_view Name() const override { return "sdl2-opengl"; }
    // The drawable's size in pixels (larger than the window's on high-DPI screens).
    Vector2 ScreenSize() const override;
    float BeginFrame() override;
    double IdleSeconds() const override { return _idleSeconds; }
    bool InputArrived() const override { return _inputArrived; }
    void Draw(Scene& scene) override;
    bool FrameChanged() const override { return _frameChanged; }
    void EndFrame() override;
    void WaitForNextFrame(const FrameWake& wake) override;
    // The shortest time between two frames, in seconds.
    double FramePeriod() const { return _framePeriod; }

    // Every SDL event, after the back end's own handling (the UI toolkit's input).
    void AddEventListener(std::function<void(const SDL_Event&)> listener);
    // Saves frame number frame (1 = the first) to path as PNG, then asks the app to quit.
    void RequestScreenshot(std::string path, std::int64_t frame);
    // False when a requested screenshot was not written: it failed (the reason is logged) or
    // the app ended before its frame.
    bool ScreenshotSucceeded() const { return _screenshotOk && !_screenshotPath; }
    // The window's full-screen mode (filling the desktop), also WindowMode's while the back end
    // lives.
    bool FullScreen() const;
    void SetFullScreen(bool full);
    void ToggleFullScreen();
    // The window's icon, for the task bar and the window list; false, with the reason logged,
    // when the image is empty or the system refuses it.
    bool SetIcon(const RgbaImage& image);

    GlDevice& Device() { return *_device; }
    SDL_Window* Window() const { return _window; }
    // What OpenGL reports: version and renderer.
    std::string GlDescription() const;

private:
    void DrawOverlay();
    double SecondsSince(std::uint64_t counter) const;

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    std::unique_ptr<GlDevice> _device;
    std::vector<std::function<void(const SDL_Event&)>> _listeners;
    std::uint64_t _lastCounter = 0;
    double _framePeriod = 0;
    double _waitedIdle = 0;
    double _idleSeconds = 0;
    bool _swapWaited = false;
    bool _inputArrived = false;
    bool _frameChanged = true;
    bool _exposed = true;
    std::int64_t _frame = 0;
    std::optional<std::string> _screenshotPath;
    std::int64_t _screenshotFrame = 0;
    bool _screenshotOk = true;
    bool _imgui = false;
};

} // namespace platform
