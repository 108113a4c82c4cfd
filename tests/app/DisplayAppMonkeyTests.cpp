// The whole-app monkey once through the SDL and OpenGL back end, in a real window (under
// xvfb-run): SDL's own events for the pointer, fingers, wheel, letters, F11 and F12, the window
// resized by SDL, the frames as long as they really take. Set PHARMACO_MONKEY_SEED and
// PHARMACO_MONKEY_EVENTS to replay a failure.
#include "AppMonkey.hpp"
#include "AppRun.hpp"
#include "TestHome.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/gfx/SdlGlBackend.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/SdlPlatform.hpp"
#include "platform/ui/UiModule.hpp"
#include "platform/ui/UrlOpener.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

// The switch has no default, so a compiler that warns about unhandled enumerators points at a Key
// added without a code here. A value that matches no case comes out as SDLK_UNKNOWN.
SDL_Keycode KeycodeOf(Key key) {
    switch (key) {
    case Key::Return:
        return SDLK_RETURN;
    case Key::KeypadEnter:
        return SDLK_KP_ENTER;
    case Key::Tab:
        return SDLK_TAB;
    case Key::Escape:
        return SDLK_ESCAPE;
    case Key::Space:
        return SDLK_SPACE;
    case Key::Left:
        return SDLK_LEFT;
    case Key::Right:
        return SDLK_RIGHT;
    case Key::Up:
        return SDLK_UP;
    case Key::Down:
        return SDLK_DOWN;
    case Key::LeftShift:
        return SDLK_LSHIFT;
    case Key::RightShift:
        return SDLK_RSHIFT;
    case Key::PageUp:
        return SDLK_PAGEUP;
    case Key::PageDown:
        return SDLK_PAGEDOWN;
    case Key::F10:
        return SDLK_F10;
    }
    return SDLK_UNKNOWN;
}

// The monkey's events pushed into SDL's queue, which the back end polls at the next frame.
class SdlMonkeyInput final : public MonkeyInput {
public:
    SdlMonkeyInput(Engine& engine, SdlGlBackend& sdl, const LogCapture& log)
        : _engine(engine), _sdl(sdl), _log(log) {}

    Scene& GetScene() override { return _engine.GetScene(); }
    Vector2 ScreenSize() const override { return _sdl.ScreenSize(); }
    const std::vector<std::string>& Errors() const override { return _log.Errors(); }

    // The point is kept because Button is given no position: a press or release is sent where the
    // pointer last moved. The event itself carries whole pixels, the fraction cut off.
    void MovePointer(Vector2 point) override {
        _pointer = point;
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(_sdl.Window());
        event.motion.x = static_cast<int>(point.x);
        event.motion.y = static_cast<int>(point.y);
        SDL_PushEvent(&event);
    }
    // Button 0 is the left, 1 the right, and any other number the middle one.
    void Button(int button, bool down) override {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(_sdl.Window());
        event.button.button = static_cast<Uint8>(button == 0   ? SDL_BUTTON_LEFT
                                                 : button == 1 ? SDL_BUTTON_RIGHT
                                                               : SDL_BUTTON_MIDDLE);
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        // Each press is announced as a single click, however quickly it follows the one before.
        event.button.clicks = 1;
        event.button.x = static_cast<int>(_pointer.x);
        event.button.y = static_cast<int>(_pointer.y);
        SDL_PushEvent(&event);
    }
    // The type needs its namespace here because the method's own name hides it inside the class.
    void Key(platform::Key key, bool down) override { PushKey(KeycodeOf(key), down); }
    void Touch(int finger, Vector2 point, TouchPhase phase) override {
        const Vector2 screen = ScreenSize();
        SDL_Event event{};
        // Any phase other than Began and Moved lifts the finger, so a touch cannot stay down after
        // an ending of another kind.
        event.type = phase == TouchPhase::Began   ? SDL_FINGERDOWN
                     : phase == TouchPhase::Moved ? SDL_FINGERMOTION
                                                  : SDL_FINGERUP;
        event.tfinger.fingerId = finger;
        // SDL gives finger positions as shares of the window, not pixels: in a window 480 wide, x
        // = 120 is sent as 0.25.
        event.tfinger.x = point.x / screen.x;
        event.tfinger.y = point.y / screen.y;
        event.tfinger.pressure = 1;
        SDL_PushEvent(&event);
    }
    void Wheel(float steps) override {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = SDL_GetWindowID(_sdl.Window());
        // The whole steps lose their fraction, which only preciseY keeps: 0.5 is sent as y = 0 and
        // preciseY = 0.5.
        event.wheel.y = static_cast<int>(steps);
        event.wheel.preciseY = steps;
        SDL_PushEvent(&event);
    }
    // SDL's keycode for a letter key is the code of its lower-case character, so a letter such as
    // 'a' needs no table. Press and release are queued together, with no frame between them.
    void Letter(char letter) override {
        PushKey(static_cast<SDL_Keycode>(letter), true);
        PushKey(static_cast<SDL_Keycode>(letter), false);
    }
    void FunctionKey(int number) override {
        PushKey(number == 11 ? SDLK_F11 : SDLK_F12, true);
        PushKey(number == 11 ? SDLK_F11 : SDLK_F12, false);
    }
    // Software drawing of large windows would only slow the test: the headless case covers
    // the very wide and very tall screens.
    void Resize(int width, int height) override {
        // Fullscreen is left first, as the new size is meant for the ordinary window. Each side is
        // then capped on its own, so 1920x400 becomes 960x400 and the proportions may change.
        SDL_SetWindowFullscreen(_sdl.Window(), 0);
        SDL_SetWindowSize(_sdl.Window(), std::min(width, 960), std::min(height, 540));
    }
    // The length asked for is ignored, as Step is called without one and the frames run on real
    // time.
    void SetFrameSeconds(float) override {}
    void Frame() override { _engine.Step(); }

private:
    void PushKey(SDL_Keycode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = SDL_GetWindowID(_sdl.Window());
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = code;
        SDL_PushEvent(&event);
    }

    // None of these is owned: the engine, the back end and the log must outlive this object.
    Engine& _engine;
    SdlGlBackend& _sdl;
    const LogCapture& _log;
    Vector2 _pointer;
};

TEST(DisplayAppMonkey, SeededRandomInputThroughTheWindowKeepsEveryInvariant) {
    const TestHome home;
    const char* seedText = std::getenv("PHARMACO_MONKEY_SEED");
    const char* eventsText = std::getenv("PHARMACO_MONKEY_EVENTS");
    // Without the variable the seed is 11. Text with no leading digits is read as 0, which is
    // still a fixed seed.
    const auto seed =
        static_cast<std::uint32_t>(seedText ? std::strtoul(seedText, nullptr, 10) : 11);
    // Software drawing takes tens of milliseconds a frame: a few hundred frames here, the long
    // runs in the headless case.
    const long events = eventsText ? std::strtol(eventsText, nullptr, 10) : 300;
    // With an event count given, the frame limit is lifted so that it cannot cut a replay short of
    // the failing event.
    const long frames = eventsText ? std::numeric_limits<long>::max() : 300;

    // Made before the engine, so that it captures errors from the start and is still there when
    // the engine is destroyed.
    LogCapture log;
    Input::Reset();
    // Swallows the links that random clicks open, so that no browser starts during the test.
    UrlOpener::SetHandler([](const std::string&) {});
    std::unique_ptr<Engine> engine;
    // Borrowed from the unique_ptr before it is moved into the engine. The engine owns the back
    // end from then on, and this pointer is good only until engine.reset().
    SdlGlBackend* sdl = nullptr;
    try {
        WindowSettings window;
        window.width = 480;
        window.height = 270;
        window.vsync = false;
        // Throws when no window can be opened, and the catch below then skips the test instead of
        // failing it.
        auto backend = std::make_unique<SdlGlBackend>(window);
        sdl = backend.get();
        engine = std::make_unique<Engine>(std::move(backend));
    } catch (const std::exception& error) {
        GTEST_SKIP() << "no window (run under xvfb-run -a): " << error.what();
    }
    UiModule::Install(*engine);
    // Hands SDL's events on to the UI's input. The window is captured by value, so the listener
    // does not depend on the local variable sdl.
    sdl->AddEventListener([window = sdl->Window()](const SDL_Event& event) {
        SdlPlatform::FeedEvent(event, window);
    });
    // The build list has to be set before scene 0 can be loaded from it. One frame is then run so
    // that the monkey starts on a scene already under way.
    engine->GetScene().SetBuildList({AppRun::Builder(AppRun::Launched)});
    engine->GetScene().LoadSceneNow(0);
    engine->Step();
    {
        // The inner block ends the input and the monkey, which refer to the engine and its back
        // end, before the engine is reset.
        SdlMonkeyInput input(*engine, *sdl, log);
        AppMonkey monkey(seed, input, {.idleFrames = 5, .fastForwardFrames = 20});
        EXPECT_TRUE(monkey.Run(events, frames)) << monkey.Report();
        // Printed on success as well, so that the seed and the counts of any run are at hand for
        // repeating it.
        std::printf("seed %u: %ld events, %ld frames through the window\n", seed, monkey.Events(),
                    monkey.Frames());
    }
    // The engine goes while the handler that swallows links is still in place. The handler and the
    // input state are shared by the whole process, so both are then put back for the tests that
    // follow.
    engine.reset();
    UrlOpener::SetHandler({});
    Input::Reset();
}

} // namespace
