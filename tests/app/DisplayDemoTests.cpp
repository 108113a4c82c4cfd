// Draws the demo scene in a real window (an X display is needed; under the test script it is
// Xvfb with Mesa's software renderer) and checks the pixels of its screenshots.
#include "RunProgram.hpp"
#include "app/demo/DemoScene.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/gfx/DebugOverlay.hpp"
#include "platform/gfx/PngFile.hpp"
#include "platform/gfx/SdlGlBackend.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace platform;

constexpr int Width = 960;
constexpr int Height = 540;
constexpr float Scale = Height / 1080.0f;

// The process id keeps two test runs at the same time from overwriting each other's files; the
// name separates the images within one run.
std::filesystem::path TempPng(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("pharmaco-" + std::to_string(::getpid()) + "-" + name + ".png");
}

// Renders the demo for a few frames and saves the last one; empty error on success.
std::string Render(const DemoOptions& options, bool openGlEs, const std::filesystem::path& file) {
    std::unique_ptr<SdlGlBackend> backend;
    // Only the construction is guarded: a backend that throws here becomes an error text, which
    // the fixture can report in every test.
    try {
        backend = std::make_unique<SdlGlBackend>(
            WindowSettings{"Pharmacocinétique", Width, Height, false, false, openGlEs});
    } catch (const std::exception& error) {
        return std::string("cannot draw: ") + error.what();
    }
    // The reference is taken before the move, because the pointer is empty afterwards. The object
    // itself stays where it is, and the reference is good for as long as the engine lives.
    SdlGlBackend& sdl = *backend;
    sdl.RequestScreenshot(file.string(), 3);
    Engine engine(std::move(backend));
    // The options are captured by value, so the build function does not depend on the caller's
    // object.
    engine.GetScene().SetBuildList({[options](Scene& scene) { BuildDemoScene(scene, options); }});
    engine.GetScene().LoadSceneNow(0);
    // Ten frames are the upper limit; a quit request ends the loop sooner.
    for (int frame = 0; frame < 10 && !Application::QuitRequested(); ++frame) {
        engine.Step();
    }
    // The request is static state that outlives this engine. Left set, it would make the next
    // call's loop stop before its first frame.
    Application::ClearQuitRequest();
    // The result is worked out before the locals are destroyed, so the backend can still be asked
    // here.
    return sdl.ScreenshotSucceeded() ? "" : "the screenshot was not written";
}

class DisplayDemoTests : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the three renders are shared by its tests. The first error
    // ends the loop, leaves the later images empty and is kept for SetUp to report.
    static void SetUpTestSuite() {
        on = new RgbaImage;
        off = new RgbaImage;
        es = new RgbaImage;
        setupError = new std::string;
        // The bindings are copies, but the copied image pointer still leads to the fixture's own
        // image, which ReadPng fills.
        for (auto [options, openGlEs, image, name] :
             {std::tuple{DemoOptions{true}, false, on, "on"},
              std::tuple{DemoOptions{false}, false, off, "off"},
              std::tuple{DemoOptions{true}, true, es, "es"}}) {
            const std::filesystem::path file = TempPng(name);
            std::string error = Render(options, openGlEs, file);
            if (error.empty() && !ReadPng(file.string(), *image, error)) {
                error = "cannot read back the screenshot: " + error;
            }
            // Removed before the error is looked at, so a failed round leaves no file behind
            // either. A file that was never written is no error for remove.
            std::filesystem::remove(file);
            if (!error.empty()) {
                *setupError = error;
                return;
            }
        }
    }
    static void TearDownTestSuite() {
        delete on;
        delete off;
        delete es;
        delete setupError;
    }
    // A fatal failure here makes GoogleTest skip the test body, so no test reads pixels from an
    // image that was not loaded.
    void SetUp() override {
        ASSERT_TRUE(setupError->empty())
            << *setupError << " (these tests need a display: run them under 'xvfb-run -a')";
        ASSERT_EQ(on->width, Width);
        ASSERT_EQ(on->height, Height);
    }

    // Counts the pixels that differ in the rectangle from (x0, y0) up to but not including (x1,
    // y1), which must lie inside both images. Alpha is not compared.
    static int Differing(const RgbaImage& a, const RgbaImage& b, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = a.At(x, y);
                const std::uint8_t* q = b.At(x, y);
                for (int c = 0; c < 3; ++c) {
                    // A difference of 12 still passes as equal, 13 does not. The break counts a
                    // pixel once even if all three channels differ.
                    if (std::abs(p[c] - q[c]) > 12) {
                        ++count;
                        break;
                    }
                }
            }
        }
        return count;
    }

    // Static because GoogleTest builds a new fixture object for each test, while the images have
    // to last for the suite.
    static RgbaImage* on;
    static RgbaImage* off;
    // Scattering on, drawn through an OpenGL ES 3.0 context.
    static RgbaImage* es;
    static std::string* setupError;
};

RgbaImage* DisplayDemoTests::on = nullptr;
RgbaImage* DisplayDemoTests::off = nullptr;
RgbaImage* DisplayDemoTests::es = nullptr;
std::string* DisplayDemoTests::setupError = nullptr;

TEST_F(DisplayDemoTests, TheParagraphAreaHoldsText) {
    const ScreenRect panel = DemoLayout::TextPanel;
    int bright = 0;
    int dark = 0;
    for (int y = static_cast<int>(panel.y * Scale);
         y < static_cast<int>((panel.y + panel.height) * Scale); ++y) {
        for (int x = static_cast<int>(panel.x * Scale);
             x < static_cast<int>((panel.x + panel.width) * Scale); ++x) {
            const std::uint8_t* p = on->At(x, y);
            // The weights add up to 10, so luma stays within 0 to 255: white gives 255, pure green
            // 153. Values from 40 to 170 count as neither bright nor dark.
            const int luma = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
            bright += luma > 170 ? 1 : 0;
            dark += luma < 40 ? 1 : 0;
        }
    }
    const int area = static_cast<int>(panel.width * Scale * panel.height * Scale);
    EXPECT_GT(bright, area / 50) << "light ink on the panel";
    EXPECT_GT(dark, area / 2) << "the panel behind it";
}

TEST_F(DisplayDemoTests, TheOrgansChangeWithTheScatteringEffect) {
    // The organs fill the right half; the paragraph on the left is 2D and must not change.
    const int organs = Differing(*on, *off, Width / 2, 0, Width, Height);
    // At least two percent of the right half: 480 * 540 / 50 = 5184 pixels must be exceeded.
    EXPECT_GT(organs, Width / 2 * Height / 50);
    const ScreenRect panel = DemoLayout::TextPanel;
    // The rectangle is drawn in by two pixels on each side, since the scaled edges are cut to
    // whole pixels and a border pixel may mix with what lies behind.
    EXPECT_EQ(Differing(*on, *off, static_cast<int>(panel.x * Scale) + 2,
                        static_cast<int>(panel.y * Scale) + 2,
                        static_cast<int>((panel.x + panel.width) * Scale) - 2,
                        static_cast<int>((panel.y + panel.height) * Scale) - 2),
              0);
}

TEST_F(DisplayDemoTests, OpenGlEsDrawsTheSameFrame) {
    // Every shader is written for both; only rounding may tell the two contexts apart.
    ASSERT_EQ(es->width, Width);
    // 960 * 540 / 200 = 2592, so fewer than half a percent of the pixels may differ.
    EXPECT_LT(Differing(*on, *es, 0, 0, Width, Height), Width * Height / 200);
}

TEST_F(DisplayDemoTests, BothCurvesShowTheirColourWhereTheyStart) {
    struct Probe {
        Color color;
        float x;
        float y;
    };
    for (const Probe& probe :
         {Probe{DemoLayout::CurveColor, DemoLayout::CurveX, DemoLayout::CurveY},
          Probe{DemoLayout::EchoColor, DemoLayout::CurveX,
                DemoLayout::CurveY + DemoLayout::EchoDrop}}) {
        const int cx = static_cast<int>(probe.x * Scale);
        const int cy = static_cast<int>(probe.y * Scale);
        int matching = 0;
        // Searches 13 by 13 pixels around the start point, and one match is enough. The colour's
        // channels run from 0 to 1, hence the factor 255.
        for (int y = cy - 6; y <= cy + 6; ++y) {
            for (int x = cx - 6; x <= cx + 6; ++x) {
                const std::uint8_t* p = on->At(x, y);
                const bool near = std::abs(p[0] - probe.color.r * 255) < 40 &&
                                  std::abs(p[1] - probe.color.g * 255) < 40 &&
                                  std::abs(p[2] - probe.color.b * 255) < 40;
                matching += near ? 1 : 0;
            }
        }
        EXPECT_GT(matching, 0) << "no pixel of colour " << probe.color << " near (" << cx << ", "
                               << cy << ")";
    }
}

// Only queues the event; the key takes effect when a later engine step reads SDL's queue, so every
// call needs a Step before its result is checked.
void PressKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.state = SDL_PRESSED;
    SDL_PushEvent(&event);
}

TEST(DisplayWindowTests, F12TogglesTheOverlayAndF11FullScreen) {
    std::unique_ptr<SdlGlBackend> backend;
    try {
        backend = std::make_unique<SdlGlBackend>(
            WindowSettings{"Pharmacocinétique", 640, 360, false, false});
    } catch (const std::exception& error) {
        FAIL() << error.what() << " (this test needs a display: run it under 'xvfb-run -a')";
    }
    SdlGlBackend& sdl = *backend;
    EXPECT_STREQ(SDL_GetWindowTitle(sdl.Window()), "Pharmacocinétique");
    EXPECT_NE(SDL_GetWindowFlags(sdl.Window()) & SDL_WINDOW_RESIZABLE, 0u);
    Engine engine(std::move(backend));
    engine.GetScene().SetBuildList({[](Scene& scene) { BuildDemoScene(scene); }});
    engine.GetScene().LoadSceneNow(0);
    engine.Step();
    // Taken before F12 is pressed, as the baseline for the comparison below.
    const RgbaImage without = sdl.Device().ReadFrame();
    ASSERT_FALSE(DebugOverlay::Visible()) << "off by default";
    PressKey(SDLK_F12);
    // An auto-sized ImGui panel shows from its second frame.
    engine.Step();
    engine.Step();
    EXPECT_TRUE(DebugOverlay::Visible());
    const RgbaImage with = sdl.Device().ReadFrame();
    // The overlay's panel sits in the top-left corner.
    int changed = 0;
    // Compares the red channel alone over 200 by 40 pixels; more than 50 of these 8000 must
    // change.
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) {
            changed += std::abs(with.At(x, y)[0] - without.At(x, y)[0]) > 8 ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 50);
    PressKey(SDLK_F12);
    engine.Step();
    EXPECT_FALSE(DebugOverlay::Visible());
    PressKey(SDLK_F11);
    engine.Step();
    EXPECT_NE(SDL_GetWindowFlags(sdl.Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    PressKey(SDLK_F11);
    engine.Step();
    // SDL's desktop full-screen flag includes the plain full-screen bit, so zero means that
    // neither is left.
    EXPECT_EQ(SDL_GetWindowFlags(sdl.Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

TEST_F(DisplayDemoTests, TheProgramSavesTheFrameItIsAskedFor) {
    RgbaImage image;
    ASSERT_EQ(ShootProgram("program", {"--frames", "2", "--size", "640x360"}, image), "");
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 360);
    // A file that cannot be written is a failure, said as such.
    EXPECT_EQ(RunProgram({"--screenshot", "/dev/full", "--frames", "1", "--size", "320x180"}), 1);
}

TEST(DemoProgramArgumentTests, BadArgumentsAreRefusedWithUsage) {
    // The first list names its type so that the compiler can deduce the element type for the rest.
    // No list may be empty, because the failure message reads front().
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--frames", "3"},
                                                      {"--screenshot"},
                                                      {"--screenshot", "x.png", "--frames", "zero"},
                                                      {"--size", "12"},
                                                      {"--bogus"}}) {
        EXPECT_EQ(RunProgram(arguments), 2) << arguments.front();
    }
}

} // namespace
