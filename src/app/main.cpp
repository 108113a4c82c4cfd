// pharmaco: opens the window on the app's screens, or prints the pharmacokinetic summary; the
// options are in CommandLine.cpp (pharmaco --help lists them).
#include "app/AppIcon.hpp"
#include "app/AppScene.hpp"
#include "app/CommandLine.hpp"
#include "app/ScriptedClick.hpp"
#include "app/demo/DemoScene.hpp"
#include "app/demo/FormulaScene.hpp"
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
#include "simulation/SimuManager.hpp"

#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // One rule for the status: 2 for words that are refused (with the usage), 1 for what the
    // system could not do with words it took.
    const std::variant<CommandLine, std::string> parsed = ParseCommandLine(args);
    if (const std::string* refused = std::get_if<std::string>(&parsed)) {
        std::cerr << "pharmaco: " << *refused << "\n" << CommandLineUsage;
        return 2;
    }
    const CommandLine* options = &std::get<CommandLine>(parsed);
    if (options->help) {
        std::cout << CommandLineUsage << '\n' << CommandLineOptions << std::flush;
        if (!std::cout) {
            std::cerr << "pharmaco: the usage could not be written\n";
            return 1;
        }
        return 0;
    }
    if (options->summary) {
        // A table lost on the way (full disk, closed pipe) must not pass for a written one.
        Quillon::Substance::WriteSummary(std::cout);
        std::cout << std::flush;
        if (!std::cout) {
            std::cerr << "pharmaco: the summary could not be written\n";
            return 1;
        }
        return 0;
    }
    if (options->screenshot) {
        if (const std::string why = WhyNoFileAt(*options->screenshot); !why.empty()) {
            std::cerr << "pharmaco: --screenshot cannot make the file '" << *options->screenshot
                      << "': " << why << "\n";
            return 1;
        }
    }
    platform::Log::ShowInfo(options->verbose);
    try {
        platform::WindowSettings window;
        window.width = options->width;
        window.height = options->height;
        window.vsync = options->vsync && !options->screenshot;
        window.openGlEs = options->openGlEs;
        // Only a screenshot may be drawn where no one sees a window.
        window.allowOffscreen = options->screenshot.has_value();
        auto backend = std::make_unique<platform::SdlGlBackend>(window);
        platform::SdlGlBackend& sdl = *backend;
        platform::Log::Info("OpenGL ", sdl.GlDescription());
        sdl.SetIcon(AppIcon::Rasterise(64));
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
            app.freeEntry = options->free;
            app.doseMg = static_cast<int>(options->doseMg);
            app.previewSpeed = static_cast<float>(options->speed);
            app.fixedFrames = options->screenshot.has_value();
            // A scripted click comes late enough for the screen it clicks on to be there.
            const int clickFrame =
                static_cast<int>(options->screenshot ? std::max(1L, options->frames - 10) : 10);
            engine.GetScene().SetBuildList(
                {[app, click = options->click, clickFrame](platform::Scene& scene) {
                    BuildAppScene(scene, app);
                    if (click) {
                        AddScriptedClick(
                            scene,
                            {static_cast<float>(click->first), static_cast<float>(click->second)},
                            clickFrame);
                    }
                }});
            break;
        }
        }
        engine.GetScene().LoadSceneNow(0);
        // The session keeps the text size from then on, as the entry screen's button would.
        if (SimuManager* session = SimuManager::Instance().Get()) {
            session->textScale = static_cast<float>(options->textSize) / 100.0f;
        }
        if (options->pointer) {
            // The window system's own pointer, wherever it is, does not move it.
            const platform::Vector2 pointer{static_cast<float>(options->pointer->first),
                                            static_cast<float>(options->pointer->second)};
            platform::Input::FeedMouseMove(pointer);
            sdl.AddEventListener([pointer](const SDL_Event& event) {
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
