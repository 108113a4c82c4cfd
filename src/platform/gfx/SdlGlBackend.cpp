#include "platform/gfx/SdlGlBackend.hpp"

#include "platform/core/WindowMode.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/gfx/DebugOverlay.hpp"
#include "platform/gfx/GlProgram.hpp"
#include "platform/gfx/Graphics.hpp"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace platform {

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool InBrowser = true;
#else
constexpr bool InBrowser = false;
#endif

// In seconds: after a stall of 2 s the step returned is still 0.25.
constexpr float LongestFrame = 0.25f;
// Without vertical sync, or when the display does not say its rate.
constexpr double DefaultRefresh = 60.0;
// A swap that waited at least this share of a frame waits for the display itself: pacing then
// leaves it this much early, so the two never wait one frame each.
constexpr double SwapWaitShare = 0.25;
constexpr double SwapSlackSeconds = 0.002;
// In seconds, the longest an idle wait goes without pumping events.
constexpr double LongestIdleSlice = 0.25;

// A variable that is set but empty counts as unset.
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// On a desktop, the display the environment names and no other: SDL would otherwise go through
// every driver it has, some of them chattering on the way, and end on one that shows nothing.
// A driver chosen by the user (SDL_VIDEODRIVER) is left alone.
void ChooseVideoDriver(bool allowOffscreen) {
#if defined(__linux__) && !defined(__ANDROID__)
    // With either variable set no hint is given, so SDL's own choice of driver stands.
    if (Set("SDL_VIDEODRIVER") || Set("WAYLAND_DISPLAY")) {
        return;
    }
    if (Set("DISPLAY")) {
        // SDL tries the listed drivers in order, so offscreen is used when x11 cannot start.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, allowOffscreen ? "x11,offscreen" : "x11");
    } else if (allowOffscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else {
        // Thrown before SDL_Init, so there is nothing to shut down yet.
        throw std::runtime_error(
            "no display: DISPLAY is not set; set it or run under 'xvfb-run -a'");
    }
#else
    (void)allowOffscreen;
#endif
}

// Why the OpenGL cannot draw the window asked for, empty when it can. Asked of a small hidden
// window's context, before a window of that size takes its memory.
std::string WhyNoWindow(const WindowSettings& settings, Uint32 flags) {
    constexpr int Probe = 64;
    SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                         Probe, Probe, flags | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = probe != nullptr ? SDL_GL_CreateContext(probe) : nullptr;
    std::string why;
    if (context != nullptr && SDL_GL_MakeCurrent(probe, context) == 0) {
        int drawableWidth = Probe;
        int drawableHeight = Probe;
        SDL_GL_GetDrawableSize(probe, &drawableWidth, &drawableHeight);
        // A high-density screen draws more pixels than the window's size says.
        const int width = std::max(settings.width, Probe) * drawableWidth / Probe;
        const int height = std::max(settings.height, Probe) * drawableHeight / Probe;
        if (const std::string refused = GlDevice::WhyNoFrameAt(width, height); !refused.empty()) {
            why = "the window of " + refused;
        }
    }
    // A probe that could not be made says nothing: the window itself reports its own failure.
    if (context != nullptr) {
        SDL_GL_DeleteContext(context);
    }
    if (probe != nullptr) {
        SDL_DestroyWindow(probe);
    }
    return why;
}

} // namespace

SdlGlBackend::SdlGlBackend(const WindowSettings& settings) {
#ifdef __GLIBC__
    // A software renderer keeps its targets and textures in main memory. With a fixed threshold
    // every block of 128 kB or more is mapped on its own and goes back to the system when freed;
    // glibc's own threshold rises after the first such free, and the targets given back (a
    // resized window, the scattering's change of form) and the scene's building would stay in
    // the heap as holes.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The heap's top is given back only beyond a few megabytes: a frame's passing allocations
    // would otherwise grow and shrink it every frame.
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
#endif
    // A browser's WebGL 2 is OpenGL ES 3.0: a core context is never offered there.
    const bool openGlEs = settings.openGlEs || InBrowser;
    ChooseVideoDriver(settings.allowOffscreen);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("no display: SDL cannot start video (") +
                                 SDL_GetError() + "); set DISPLAY or run under 'xvfb-run -a'");
    }
    // Without a display SDL falls back on drivers that show nothing.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "dummy" && settings.allowOffscreen) {
        SDL_Quit();
        throw std::runtime_error("no OpenGL: SDL's 'dummy' video driver has none to draw with; "
                                 "use SDL_VIDEODRIVER=offscreen, set DISPLAY or run under "
                                 "'xvfb-run -a'");
    }
    if (!settings.allowOffscreen && (driver == "offscreen" || driver == "dummy")) {
        SDL_Quit();
        throw std::runtime_error("no display: SDL has only its '" + driver +
                                 "' video driver, which shows no window; set DISPLAY or run "
                                 "under 'xvfb-run -a'");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, openGlEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // No probe in a browser: it would take the page's one canvas, which the page sizes.
    if (settings.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else if (const std::string why = InBrowser ? std::string() : WhyNoWindow(settings, flags);
               !why.empty()) {
        SDL_Quit();
        throw std::runtime_error(why);
    }
    _window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(settings.width, 64), std::max(settings.height, 64), flags);
    if (_window == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot open a window: " + reason);
    }
    _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_Quit();
        throw std::runtime_error(std::string("cannot create an ") +
                                 (openGlEs ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                                 " context: " + reason);
    }
    SDL_GL_MakeCurrent(_window, _context);
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    _framePeriod = 1.0 / DefaultRefresh;
    SDL_DisplayMode mode;
    if (settings.vsync && SDL_GL_GetSwapInterval() != 0 &&
        SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(_window), 0), &mode) == 0 &&
        mode.refresh_rate > 0) {
        _framePeriod = 1.0 / mode.refresh_rate;
    }
    SetGlslEmbedded(openGlEs);
    _device = std::make_unique<GlDevice>();
    // The screen has its size before the first frame: scenes built now size targets by it.
    const Vector2 size = ScreenSize();
    Graphics::SetDevice(_device.get());
    _device->BeginFrame(static_cast<int>(size.x), static_cast<int>(size.y));

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(_window, _context);
    ImGui_ImplOpenGL3_Init(openGlEs ? "#version 300 es" : "#version 330 core");
    _imgui = true;
    _lastCounter = SDL_GetPerformanceCounter();
    WindowMode::Connect([this](bool full) { SetFullScreen(full); },
                        [this] { return FullScreen(); });
}

SdlGlBackend::~SdlGlBackend() {
    WindowMode::Connect({}, {});
    if (_imgui) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    Graphics::SetDevice(nullptr);
    _device.reset();
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_Quit();
}

std::string SdlGlBackend::GlDescription() const {
    // glGetString returns null when it fails, for instance without a current context; a "?" then
    // takes its place.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

// At least 1 by 1, so callers can size targets and divide by the result even when the drawable
// reports zero.
Vector2 SdlGlBackend::ScreenSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

// Listeners are called in the order they were added and cannot be removed, so whatever they
// capture must stay valid as long as BeginFrame is called.
void SdlGlBackend::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    _listeners.push_back(std::move(listener));
}

// A later request replaces a pending one. Numbers below 1 become 1, the value _frame has during
// the first frame. EndFrame compares for equality, so the number must not lie behind the current
// frame.
void SdlGlBackend::RequestScreenshot(std::string path, std::int64_t frame) {
    _screenshotPath = std::move(path);
    _screenshotFrame = std::max<std::int64_t>(frame, 1);
}

bool SdlGlBackend::FullScreen() const {
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlGlBackend::SetFullScreen(bool full) {
    if (full != FullScreen()) {
        SDL_SetWindowFullscreen(_window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

void SdlGlBackend::ToggleFullScreen() {
    SetFullScreen(!FullScreen());
}

bool SdlGlBackend::SetIcon(const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        Log::Error("the window icon has no pixels (", image.width, "x", image.height, ")");
        return false;
    }
    // SDL copies the pixels: the surface only lends them for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error("the window icon cannot be made: ", SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(_window, surface);
    SDL_FreeSurface(surface);
    return true;
}

double SdlGlBackend::SecondsSince(std::uint64_t counter) const {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

float SdlGlBackend::BeginFrame() {
    _inputArrived = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        _inputArrived = true;
        ImGui_ImplSDL2_ProcessEvent(&event);
        if (event.type == SDL_QUIT) {
            Application::Quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            // Shown again, moved, resized: the window may need its image anew.
            _exposed = true;
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            if (event.key.keysym.sym == SDLK_F11) {
                ToggleFullScreen();
            } else if (event.key.keysym.sym == SDLK_F12) {
                DebugOverlay::Toggle();
            }
        }
        for (const auto& listener : _listeners) {
            listener(event);
        }
    }
    const double elapsed = SecondsSince(_lastCounter);
    _lastCounter = SDL_GetPerformanceCounter();
    _idleSeconds = std::min(_waitedIdle, elapsed);
    _waitedIdle = 0;
    ++_frame;
    // A screenshot's frames have a fixed length: the same command shows the same moment of the
    // run, the same step of every animation, however fast the machine draws.
    if (_screenshotPath) {
        _idleSeconds = 0;
        return FixedFrameSeconds;
    }
    const auto seconds = static_cast<float>(elapsed - _idleSeconds);
    // A stall (window dragged, debugger) must not become one giant simulation step.
    return std::clamp(seconds, 0.0f, LongestFrame);
}

void SdlGlBackend::Draw(Scene& scene) {
    // Resize stands first in the condition below because it has to run every frame; behind a true
    // operand the short circuit would skip it.
    const Vector2 size = ScreenSize();
    // A frame like the last one is not drawn again, unless its image is gone or the overlay
    // (which shows the frame time) or a screenshot wants this one.
    if (_device->Resize(static_cast<int>(size.x), static_cast<int>(size.y)) || _exposed ||
        DebugOverlay::Visible() || _screenshotPath) {
        Graphics::ForgetLastFrame();
    }
    // Cleared once it has been used. It starts out true, so the first frame is drawn in full.
    _exposed = false;
    _frameChanged = Graphics::RenderFrame(scene, true);
    DebugOverlay::Collect(scene);
    if (DebugOverlay::Visible()) {
        DrawOverlay();
    }
}

void SdlGlBackend::DrawOverlay() {
    // ImGui needs both back ends' new-frame calls before its own, as they supply the display size
    // and input it starts from.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    // ImGui works in window points; labels are in drawable pixels.
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    // At a scale of 2 a label at pixel 200 is drawn at point 100. A zero scale is treated as 1 to
    // avoid dividing by it.
    const float sx = scale.x > 0 ? 1.0f / scale.x : 1.0f;
    const float sy = scale.y > 0 ? 1.0f / scale.y : 1.0f;
    for (const DebugLabel& label : DebugOverlay::Labels()) {
        const ImVec2 min(label.rect.x * sx, label.rect.y * sy);
        const ImVec2 max((label.rect.x + label.rect.width) * sx,
                         (label.rect.y + label.rect.height) * sy);
        draw->AddRectFilled(min, max, IM_COL32(0, 0, 0, 160));
        // Text longer than its label is cut off at the label's edge.
        draw->PushClipRect(min, max, true);
        draw->AddText(ImVec2(min.x + 4, min.y + 2),
                      ImGui::ColorConvertFloat4ToU32(
                          ImVec4(label.color.r, label.color.g, label.color.b, label.color.a)),
                      label.text.c_str());
        draw->PopClipRect();
    }
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin("Overlay", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    ImGui::Text("%.1f ms/frame (F12 hides)", 1000.0 / std::max(ImGui::GetIO().Framerate, 1.0f));
    ImGui::End();
    ImGui::Render();
    // The overlay goes into the device's frame target before EndFrame reads or presents the frame.
    _device->BindFrameTarget();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void SdlGlBackend::EndFrame() {
    if (_screenshotPath && _frame == _screenshotFrame) {
        std::string error;
        if (WritePng(*_screenshotPath, _device->ReadFrame(), error)) {
            Log::Info("Screenshot saved to ", *_screenshotPath);
        } else {
            Log::Error("Screenshot failed: ", error);
            _screenshotOk = false;
        }
        // Reset after success and failure alike, so ScreenshotSucceeded then depends on
        // _screenshotOk alone.
        _screenshotPath.reset();
        Application::Quit();
    }
    if (!_frameChanged) {
        // The window still shows this very frame.
        _swapWaited = false;
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    _device->Present(width, height);
    const std::uint64_t beforeSwap = SDL_GetPerformanceCounter();
    SDL_GL_SwapWindow(_window);
    // At 60 Hz the threshold is about 4.2 ms: a swap that blocked for 10 ms sets the flag, one
    // that returned after 1 ms clears it.
    _swapWaited = SecondsSince(beforeSwap) >= SwapWaitShare * _framePeriod;
}

// A wake of kind Now sleeps out the rest of the frame's slot and ignores events. Kind After ends
// at its time or at the first event, and the remaining kind waits for an event without a deadline.
void SdlGlBackend::WaitForNextFrame(const FrameWake& wake) {
    // A screenshot's frames run back to back.
    if (_screenshotPath) {
        return;
    }
    const double slot = _framePeriod - (_swapWaited ? SwapSlackSeconds : 0.0);
    // Counted from BeginFrame, so the frame's own work uses up the slot: at 60 Hz after a waiting
    // swap the slot is 14.7 ms, and 5 ms of work leaves 9.7 ms to sleep.
    const double paced = slot - SecondsSince(_lastCounter);
    if (wake.kind == FrameWake::Kind::Now) {
        if (paced > 0) {
            // This sleep is not added to _waitedIdle: it belongs to the running frame and stays in
            // the next step.
            std::this_thread::sleep_for(std::chrono::duration<double>(paced));
        }
        return;
    }
    const std::uint64_t begin = SDL_GetPerformanceCounter();
    // Never shorter than the pacing, so a wake due in 1 ms with 10 ms of the slot left waits 10
    // ms. The -1 marks a wait without a deadline.
    const double until = wake.kind == FrameWake::Kind::After ? std::max(wake.seconds, paced) : -1;
    // In slices: a quit signal becomes an event only when events are pumped.
    for (;;) {
        // With 0.6 s left the waits are 250, 250 and 100 ms. Rounding up to whole milliseconds
        // keeps a rest of 0.4 ms from becoming a zero timeout and a busy loop. The null event
        // pointer leaves the event in the queue for BeginFrame.
        const double left = until < 0 ? LongestIdleSlice : until - SecondsSince(begin);
        if (left <= 0 ||
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(
                                              std::min(left, LongestIdleSlice) * 1000.0))) != 0) {
            break;
        }
    }
    _waitedIdle += SecondsSince(begin);
}

} // namespace platform
