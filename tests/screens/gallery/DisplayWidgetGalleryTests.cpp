// Runs the program on the widget gallery in a real window (an X display is needed; under the
// test script it is Xvfb with Mesa's software renderer) and checks the widgets' resting looks
// on the screenshot.
#include "RunProgram.hpp"
#include "platform/gfx/PngFile.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/gallery/WidgetGalleryScene.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace platform;

TEST(DisplayWidgetGalleryTest, TheProgramDrawsTheWidgetsAtRest) {
    // Where the headless host, on a screen of the same size, lays the widgets out.
    UiTestHost host;
    host.Load(BuildWidgetGalleryScene);
    host.Step(0.5f, 3);
    auto rectOf = [&host](const char* path) {
        return host.Find(path)->GetComponent<LayoutRect>()->ScreenRectangle();
    };
    const UiRect slider = rectOf("Canvas/Radio/Slider");
    const UiRect secondStep = rectOf("Canvas/Radio/Step1");
    const UiRect knob = rectOf("Canvas/Checkbox/Knob");
    const UiRect dots = rectOf("Canvas/PagePanel/Dots");

    RgbaImage shot;
    ASSERT_EQ(ShootProgram("widgets",
                           {"--scene", "widgets", "--frames", "30", "--size", "1920x1080"}, shot),
              "");
    ASSERT_EQ(shot.width, 1920);
    ASSERT_EQ(shot.height, 1080);

    auto expectColour = [&shot](Vector2 at, int r, int g, int b, const char* what) {
        const std::uint8_t* p = shot.At(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_NEAR(p[0], r, 10) << what;
        EXPECT_NEAR(p[1], g, 10) << what;
        EXPECT_NEAR(p[2], b, 10) << what;
    };
    // The highlight rests on the first step, one step wide; the second step shows the track.
    EXPECT_NEAR(slider.width, secondStep.width, 1.0f);
    expectColour({slider.x + 4, slider.y + 4}, 255, 196, 64, "radio highlight");
    expectColour({secondStep.x + 4, secondStep.y + 4}, 60, 78, 110, "radio track");
    // The knob on the left end of its track.
    expectColour({knob.x + 4, knob.y + 4}, 255, 196, 64, "checkbox knob");
    // Three page dots side by side, the first one filled.
    expectColour(dots.Min() + Vector2{10, 10}, 255, 255, 255, "first page dot");
    expectColour(dots.Min() + Vector2{40, 10}, 38, 52, 78, "hollow second dot's centre");
}

} // namespace
