// pharmaco: opens the window on the app's screens, or prints the pharmacokinetic summary.
//   pharmaco                                    the window (F11 full screen, F12 debug overlay)
//   pharmaco --screenshot FILE.png [--frames N] renders N frames (default 5), saves the last, quits
//   pharmaco --summary                          the eight runs' summary table, no window
//   pharmaco --scene demo                       the drawing demo: organs, curves, French text
//   pharmaco --scene gallery                    the UI toolkit's gallery
//   pharmaco --scene widgets                    the gallery's page of interface widgets
//   pharmaco --scene formula                    the eight scenarios' values in the debug
//                                               overlay, at the minute of a slider (in a
//                                               1920x1080 window unless --size is given)
//   pharmaco [--scene app] [--screen S] [--speed N] the app's screens, from screen S (entry,
//                                               objective, board, summary, simulation,
//                                               evaluation, end; the screens before it passed
//                                               with case 2's answer), the run going at N
//                                               simulated seconds per second
// Window options: --size WIDTHxHEIGHT, --no-scattering, --overlay, --no-vsync, --gles (an
// OpenGL ES 3.0 context, as on phones), --pointer X,Y (the mouse pointer rests at that pixel
// from the start, for screenshots of what it shows where it rests), --click X,Y (a click there
// ten frames before the screenshot's, or after ten frames without one, for screenshots of what it
// opens).
#include "app/AppScene.hpp"
#include "app/DemoScene.hpp"
#include "app/FormulaScene.hpp"
#include "app/ScriptedClick.hpp"
#include "pktable/PkTable.hpp"
#include "screens/gallery/GalleryScene.hpp"
#include "screens/gallery/WidgetGalleryScene.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/gfx/DebugOverlay.hpp"
#include "platform/gfx/SdlGlBackend.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/SdlPlatform.hpp"
#include "platform/ui/UiModule.hpp"

#include <algorithm>
#include <charconv>
#include <exception>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr const char* Usage =
    "usage: pharmaco [--size WIDTHxHEIGHT] [--no-scattering] [--overlay] [--no-vsync] [--gles]\n"
    "                [--screenshot FILE.png [--frames N]] [--pointer X,Y] [--click X,Y]\n"
    "                [--scene demo|gallery|widgets|formula|app]\n"
    "                [--screen entry|objective|board|summary|simulation|evaluation|end] [--speed "
    "N]\n"
    "       pharmaco --summary\n";

enum class SceneChoice { Demo, Gallery, Widgets, Formula, App };

constexpr std::pair<std::string_view, SceneChoice> SceneNames[] = {
    {"demo", SceneChoice::Demo},
    {"gallery", SceneChoice::Gallery},
    {"widgets", SceneChoice::Widgets},
    {"formula", SceneChoice::Formula},
    {"app", SceneChoice::App}};

struct Options {
    bool summary = false;
    std::optional<std::string> screenshot;
    long frames = 5;
    int width = 1280;
    int height = 720;
    bool scattering = true;
    bool overlay = false;
    bool vsync = true;
    bool openGlEs = false;
    SceneChoice scene = SceneChoice::App;
    std::string screen = "entry";
    long speed = 0;
    std::optional<platform::Vector2> pointer;
    std::optional<platform::Vector2> click;
};

std::optional<long> ParseCount(std::string_view text, long min, long max) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// Returns the options, or an error message.
std::optional<Options> Parse(int argc, char** argv, std::string& error) {
    Options options;
    bool framesGiven = false;
    bool sizeGiven = false;
    bool screenGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](const char* name) -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        auto wholeNumber = [&](const char* name, long min, long max) -> std::optional<long> {
            auto text = value(name);
            if (!text) {
                return std::nullopt;
            }
            auto count = ParseCount(*text, min, max);
            if (!count) {
                error = std::string(name) + " wants a whole number from " + std::to_string(min) +
                        " to " + std::to_string(max) + ", not '" + std::string(*text) + "'";
            }
            return count;
        };
        if (arg == "--summary") {
            options.summary = true;
        } else if (arg == "--screenshot") {
            auto file = value("--screenshot");
            if (!file) {
                return std::nullopt;
            }
            options.screenshot = std::string(*file);
        } else if (arg == "--frames") {
            auto count = wholeNumber("--frames", 1, 100000);
            if (!count) {
                return std::nullopt;
            }
            options.frames = *count;
            framesGiven = true;
        } else if (arg == "--size") {
            auto text = value("--size");
            if (!text) {
                return std::nullopt;
            }
            const std::size_t x = text->find('x');
            auto w = x == std::string_view::npos ? std::nullopt
                                                 : ParseCount(text->substr(0, x), 64, 16384);
            auto h = x == std::string_view::npos ? std::nullopt
                                                 : ParseCount(text->substr(x + 1), 64, 16384);
            if (!w || !h) {
                error = "--size wants WIDTHxHEIGHT in pixels (64 to 16384), not '" +
                        std::string(*text) + "'";
                return std::nullopt;
            }
            options.width = static_cast<int>(*w);
            options.height = static_cast<int>(*h);
            sizeGiven = true;
        } else if (arg == "--no-scattering") {
            options.scattering = false;
        } else if (arg == "--overlay") {
            options.overlay = true;
        } else if (arg == "--no-vsync") {
            options.vsync = false;
        } else if (arg == "--gles") {
            options.openGlEs = true;
        } else if (arg == "--scene") {
            auto name = value("--scene");
            if (!name) {
                return std::nullopt;
            }
            const auto named =
                std::find_if(std::begin(SceneNames), std::end(SceneNames),
                             [&](const auto& entry) { return entry.first == *name; });
            if (named == std::end(SceneNames)) {
                error = "--scene wants demo, gallery, widgets, formula or app, not '" +
                        std::string(*name) + "'";
                return std::nullopt;
            }
            options.scene = named->second;
        } else if (arg == "--screen") {
            auto name = value("--screen");
            if (!name) {
                return std::nullopt;
            }
            const auto& screens = AppStartScreens();
            if (std::find(screens.begin(), screens.end(), *name) == screens.end()) {
                error = "--screen wants entry, objective, board, summary, simulation, "
                        "evaluation or end, not '" +
                        std::string(*name) + "'";
                return std::nullopt;
            }
            options.screen = std::string(*name);
            screenGiven = true;
        } else if (arg == "--speed") {
            auto speed = wholeNumber("--speed", 1, 1000000);
            if (!speed) {
                return std::nullopt;
            }
            options.speed = *speed;
        } else if (arg == "--pointer" || arg == "--click") {
            const std::string name(arg);
            auto text = value(name.c_str());
            if (!text) {
                return std::nullopt;
            }
            const auto comma = text->find(',');
            const auto x = ParseCount(text->substr(0, comma), 0, 16384);
            const auto y = comma == std::string_view::npos
                               ? std::nullopt
                               : ParseCount(text->substr(comma + 1), 0, 16384);
            if (!x || !y) {
                error =
                    name + " wants X,Y in pixels (0 to 16384), not '" + std::string(*text) + "'";
                return std::nullopt;
            }
            (arg == "--click" ? options.click : options.pointer) =
                platform::Vector2{static_cast<float>(*x), static_cast<float>(*y)};
        } else {
            error = "unknown argument '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    if (options.click && options.scene != SceneChoice::App) {
        error = "--click goes with the app scene";
        return std::nullopt;
    }
    if ((screenGiven || options.speed > 0) && options.scene != SceneChoice::App) {
        error = "--screen and --speed go with the app scene";
        return std::nullopt;
    }
    // The overlay's eight blocks are laid out in pixels for a full-HD screen.
    if (options.scene == SceneChoice::Formula && !sizeGiven) {
        options.width = 1920;
        options.height = 1080;
    }
    if (framesGiven && !options.screenshot) {
        error = "--frames goes with --screenshot";
        return std::nullopt;
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> options = Parse(argc, argv, error);
    if (!options) {
        std::cerr << "pharmaco: " << error << "\n" << Usage;
        return 2;
    }
    if (options->summary) {
        Quillon::Substance::WriteSummary(std::cout);
        return 0;
    }
    try {
        platform::WindowSettings window;
        window.width = options->width;
        window.height = options->height;
        window.vsync = options->vsync && !options->screenshot;
        window.openGlEs = options->openGlEs;
        auto backend = std::make_unique<platform::SdlGlBackend>(window);
        platform::SdlGlBackend& sdl = *backend;
        platform::Log::Info("OpenGL ", sdl.GlDescription());
        if (options->screenshot) {
            sdl.RequestScreenshot(*options->screenshot, options->frames);
        }
        platform::DebugOverlay::SetVisible(options->overlay);
        platform::Engine engine(std::move(backend));
        platform::UiModule::Install(engine);
        sdl.AddEventListener([window = sdl.Window()](const SDL_Event& event) {
            platform::SdlPlatform::FeedEvent(event, window);
        });
        if (!options->screenshot) {
            platform::SdlPlatform::OpenAudio();
        }
        const DemoOptions demo{options->scattering};
        switch (options->scene) {
        case SceneChoice::Demo:
            engine.GetScene().SetBuildList(
                {[demo](platform::Scene& scene) { BuildDemoScene(scene, demo); }});
            break;
        case SceneChoice::Gallery:
            engine.GetScene().SetBuildList({BuildGalleryScene});
            break;
        case SceneChoice::Widgets:
            engine.GetScene().SetBuildList({BuildWidgetGalleryScene});
            break;
        case SceneChoice::Formula:
            engine.GetScene().SetBuildList({BuildFormulaScene});
            break;
        case SceneChoice::App: {
            AppOptions app;
            app.scattering = options->scattering;
            app.startScreen = options->screen;
            app.previewSpeed = static_cast<float>(options->speed);
            engine.GetScene().SetBuildList(
                {[app, click = options->click,
                  clickFrame =
                      static_cast<int>(options->screenshot ? std::max(1L, options->frames - 10)
                                                           : 10)](platform::Scene& scene) {
                    BuildAppScene(scene, app);
                    if (click) {
                        AddScriptedClick(scene, *click, clickFrame);
                    }
                }});
            break;
        }
        }
        engine.GetScene().LoadSceneNow(0);
        if (options->pointer) {
            // The window system's own pointer, wherever it is, does not move it.
            platform::Input::FeedMouseMove(*options->pointer);
            sdl.AddEventListener([pointer = *options->pointer](const SDL_Event& event) {
                if (event.type == SDL_MOUSEMOTION) {
                    platform::Input::FeedMouseMove(pointer);
                }
            });
        }
        engine.Run();
        if (!sdl.ScreenshotSucceeded()) {
            std::cerr << "pharmaco: no screenshot was saved\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << "pharmaco: " << failure.what() << "\n";
        return 1;
    }
}
