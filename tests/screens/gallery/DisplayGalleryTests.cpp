// Draws the gallery in a real window (an X display is needed; under the test script it is
// Xvfb with Mesa's software renderer) and checks that every control shows in the screenshot.
#include "RunProgram.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/gfx/PngFile.hpp"
#include "platform/gfx/SdlGlBackend.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/SdlPlatform.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiModule.hpp"
#include "screens/gallery/GalleryScene.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

// Size of the drawn window. The program run further down asks for the same size, so positions
// found in one picture hold in the other.
constexpr int Width = 960;
constexpr int Height = 540;

// Scene paths used as keys for the recorded rectangles. A control renamed or moved in the gallery
// must be changed here too, or it will not be found.
const char* const Controls[] = {
    "Canvas/Title",
    "Canvas/Button",
    "Canvas/DisabledButton",
    "Canvas/AnimatedButton",
    "Canvas/Forms/Toggle0",
    "Canvas/Forms/Toggle1",
    "Canvas/Forms/Toggle2",
    "Canvas/Popups",
    "Canvas/DoseSlider",
    "Canvas/DoseValue",
    "Canvas/SolidImage",
    "Canvas/PictureImage",
    "Canvas/FadedPanel",
    "Canvas/SoundButton",
    "Canvas/TextPanel/GlossaryText",
    "Canvas/TextPanel/SelectableText",
    "Canvas/TextPanel/ContactText",
    "Canvas/TextPanel/WebText",
};

class DisplayGalleryTests : public ::testing::Test {
protected:
    // The gallery is drawn once for the whole suite, and the tests then only read the picture and
    // the rectangles. Errors are kept as text, so that SetUp can report them for each test.
    static void SetUpTestSuite() {
        image = new RgbaImage;
        rects = new std::map<std::string, UiRect>;
        setupError = new std::string;
        // The process id in the name keeps test processes running at the same time from
        // overwriting each other's picture.
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() /
            ("pharmaco-gallery-" + std::to_string(::getpid()) + ".png");
        std::unique_ptr<SdlGlBackend> backend;
        try {
            backend = std::make_unique<SdlGlBackend>(
                WindowSettings{"Galerie", Width, Height, false, false});
        } catch (const std::exception& error) {
            *setupError = std::string("cannot draw: ") + error.what();
            return;
        }
        // Ownership passes to the engine two lines below, which leaves backend null. The object
        // itself does not move, so this reference stays good for as long as the engine lives.
        SdlGlBackend& sdl = *backend;
        // The request has to precede the loop, since the picture is taken while frames are being
        // drawn.
        sdl.RequestScreenshot(file.string(), 3);
        Engine engine(std::move(backend));
        UiModule::Install(engine);
        engine.GetScene().SetBuildList({BuildGalleryScene});
        engine.GetScene().LoadSceneNow(0);
        // Ten frames at most leave room for the screenshot, and a quit request ends the loop
        // early. In that case the check below tells whether the picture was written.
        for (int frame = 0; frame < 10 && !Application::QuitRequested(); ++frame) {
            engine.Step();
        }
        // The request is not tied to this engine, so one left standing could stop a later loop at
        // once.
        Application::ClearQuitRequest();
        for (const char* path : Controls) {
            // Rectangles are read after the frames have run, when the layout is in place. A
            // missing control is skipped here and is reported by the count check in
            // EveryControlShows.
            if (SceneObject* object = engine.GetScene().Find(path)) {
                (*rects)[path] = object->GetComponent<LayoutRect>()->ScreenRectangle();
            }
        }
        std::string error;
        if (!sdl.ScreenshotSucceeded()) {
            *setupError = "the screenshot was not written";
        } else if (!ReadPng(file.string(), *image, error)) {
            *setupError = "cannot read back the screenshot: " + error;
        }
        std::filesystem::remove(file);
    }
    static void TearDownTestSuite() {
        delete image;
        delete rects;
        delete setupError;
    }
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so no test reads an
        // empty image.
        ASSERT_TRUE(setupError->empty())
            << *setupError << " (these tests need a display: run them under 'xvfb-run -a')";
        ASSERT_EQ(image->width, Width);
        ASSERT_EQ(image->height, Height);
    }

    // Share of the rectangle's pixels that differ from the colour at its top-left outside.
    static float Marked(const UiRect& r) {
        // The rectangle is cut to the picture, so At is not asked for a pixel outside it. With x =
        // 900 and a width of 100, x1 becomes 960 and not 1000.
        const int x0 = std::max(0, static_cast<int>(r.x));
        const int y0 = std::max(0, static_cast<int>(r.y));
        const int x1 = std::min(Width, static_cast<int>(r.x + r.width));
        const int y1 = std::min(Height, static_cast<int>(r.y + r.height));
        // The reference colour is taken 3 pixels up and to the left of the control, and is clamped
        // to 0 at the picture's edges.
        const std::uint8_t* ground = image->At(std::max(0, x0 - 3), std::max(0, y0 - 3));
        int differing = 0;
        int total = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = image->At(x, y);
                ++total;
                // A pixel counts once, as soon as one of its three channels is more than 24 away:
                // a difference of 24 is ignored, 25 counts. The break prevents counting it again
                // for another channel.
                for (int c = 0; c < 3; ++c) {
                    if (std::abs(p[c] - ground[c]) > 24) {
                        ++differing;
                        break;
                    }
                }
            }
        }
        // A rectangle wholly outside the picture has no pixels. It yields 0, which avoids a
        // division by zero and fails the visibility check.
        return total == 0 ? 0.0f : static_cast<float>(differing) / static_cast<float>(total);
    }

    // Static because SetUpTestSuite and TearDownTestSuite run without a test object. They allocate
    // and free these, and the tests share them.
    static RgbaImage* image;
    static std::map<std::string, UiRect>* rects;
    static std::string* setupError;
};

RgbaImage* DisplayGalleryTests::image = nullptr;
std::map<std::string, UiRect>* DisplayGalleryTests::rects = nullptr;
std::string* DisplayGalleryTests::setupError = nullptr;

TEST_F(DisplayGalleryTests, EveryControlShows) {
    for (const char* path : Controls) {
        ASSERT_EQ(rects->count(path), 1u) << path;
        const UiRect& r = rects->at(path);
        EXPECT_GT(r.width, 10.0f) << path;
        // Text marks a few percent of its box, a filled control most of it.
        EXPECT_GT(Marked(r), 0.01f) << path << " shows nothing at " << r.x << ", " << r.y;
    }
}

TEST_F(DisplayGalleryTests, TheSolidImageHasItsColourAndTheFadedPanelIsBlended) {
    const UiRect solid = rects->at("Canvas/SolidImage");
    const std::uint8_t* p =
        image->At(static_cast<int>(solid.Center().x), static_cast<int>(solid.Center().y));
    EXPECT_NEAR(p[0], 255, 8);
    EXPECT_NEAR(p[1], 196, 8);
    EXPECT_NEAR(p[2], 64, 8);
    // Half of (90, 160, 220) over the background (22, 30, 46), away from its text.
    const UiRect faded = rects->at("Canvas/FadedPanel");
    // A point 3 pixels inside the corner avoids the text. The expected mix is 56, 95 and 133, each
    // within 10 to allow for rounding in the blending.
    const std::uint8_t* q = image->At(static_cast<int>(faded.x + 3), static_cast<int>(faded.y + 3));
    EXPECT_NEAR(q[0], (90 + 22) / 2, 10);
    EXPECT_NEAR(q[1], (160 + 30) / 2, 10);
    EXPECT_NEAR(q[2], (220 + 46) / 2, 10);
}

TEST_F(DisplayGalleryTests, TheProgramShowsTheGalleryOnRequest) {
    // Here the picture comes from the program itself, started with its own arguments, and not from
    // the engine set up in this test.
    RgbaImage shot;
    ASSERT_EQ(ShootProgram("gallery-run",
                           {"--scene", "gallery", "--frames", "3", "--size", "960x540"}, shot),
              "");
    ASSERT_EQ(shot.width, Width);
    // The solid image of the gallery sits where the test window drew it.
    const UiRect solid = rects->at("Canvas/SolidImage");
    const std::uint8_t* p =
        shot.At(static_cast<int>(solid.Center().x), static_cast<int>(solid.Center().y));
    EXPECT_NEAR(p[0], 255, 8);
    EXPECT_NEAR(p[1], 196, 8);
    EXPECT_NEAR(p[2], 64, 8);
    // An unknown scene name must make the run return 2.
    EXPECT_EQ(RunProgram({"--scene", "nowhere"}), 2);
}

} // namespace

namespace {

// SDL events pushed into a real window reach the controls through the SDL input path.
TEST(DisplayGalleryInput, SdlMouseAndKeyEventsDriveTheControls) {
    std::unique_ptr<SdlGlBackend> backend;
    try {
        backend =
            std::make_unique<SdlGlBackend>(WindowSettings{"Galerie", Width, Height, false, false});
    } catch (const std::exception& error) {
        FAIL() << "cannot draw: " << error.what()
               << " (this test needs a display: run it under 'xvfb-run -a')";
    }
    // As in the suite above, the reference is taken before the backend is handed to the engine.
    SdlGlBackend& sdl = *backend;
    Engine engine(std::move(backend));
    UiModule::Install(engine);
    // This listener is what links SDL events to the controls; without it the events pushed below
    // would not reach them.
    sdl.AddEventListener(
        [window = sdl.Window()](const SDL_Event& event) { SdlPlatform::FeedEvent(event, window); });
    engine.GetScene().SetBuildList({BuildGalleryScene});
    engine.GetScene().LoadSceneNow(0);
    // One frame must pass before the button's rectangle is read, so that the layout has been
    // computed.
    engine.Step();

    // Window points to drawable pixels (the same here unless the screen is high-DPI).
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(sdl.Window(), &windowWidth, &windowHeight);
    const Vector2 size = engine.ScreenSize();
    const Vector2 center = engine.GetScene()
                               .Find("Canvas/Button")
                               ->GetComponent<LayoutRect>()
                               ->ScreenRectangle()
                               .Center();
    // SDL mouse events use window points, while the rectangle is in drawable pixels. With a
    // 960-point window and 1920 pixels, a centre at 480 becomes 240.
    const int x = static_cast<int>(center.x * static_cast<float>(windowWidth) / size.x);
    const int y = static_cast<int>(center.y * static_cast<float>(windowHeight) / size.y);

    // The X server's own pointer sits somewhere in the window and sends its position when the
    // window maps, possibly between the pushed press and release; putting it on the button and
    // letting those first events pass keeps them from turning the click into a drag.
    SDL_WarpMouseInWindow(sdl.Window(), x, y);
    for (int i = 0; i < 5; ++i) {
        engine.Step();
    }

    auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    push(motion);
    // A frame runs after each event, so motion, press and release are handled one at a time and in
    // order, as with a real user.
    engine.Step();
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = x;
    press.button.y = y;
    push(press);
    engine.Step();
    // Copying the press keeps the same button and position, so the release lands on the control
    // that was pressed and counts as a click.
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    push(release);
    engine.Step();
    EXPECT_EQ(engine.GetScene().Find("Canvas/ClickCount")->GetComponent<TextLabel>()->Text(),
              "Clics : 1");

    // No pointer event goes with the key. Return must act on the button that was just clicked,
    // which raises the count from 1 to 2 and not to 3 when the key is released.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    push(key);
    engine.Step();
    key.type = SDL_KEYUP;
    push(key);
    engine.Step();
    EXPECT_EQ(engine.GetScene().Find("Canvas/ClickCount")->GetComponent<TextLabel>()->Text(),
              "Clics : 2");
    // Clears any quit request raised during this test, so that it does not reach later tests in
    // the same process.
    Application::ClearQuitRequest();
}

} // namespace
