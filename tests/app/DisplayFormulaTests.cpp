// Runs the program on the formula check scene in a real window (an X display is needed; under
// the test script it is Xvfb with Mesa's software renderer): its screenshot shows the debug
// overlay's text without F12 being pressed.
#include "RunProgram.hpp"

#include "platform/gfx/PngFile.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace platform;

// Light pixels (the overlay's white ink) in a rectangle of the image.
int Bright(const RgbaImage& image, int x0, int y0, int width, int height) {
    int count = 0;
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            const std::uint8_t* p = image.At(x, y);
            count += (p[0] * 3 + p[1] * 6 + p[2]) / 10 > 170 ? 1 : 0;
        }
    }
    return count;
}

TEST(DisplayFormulaTest, EveryScenarioBlockHoldsTextFromTheFirstFrames) {
    RgbaImage shot;
    ASSERT_EQ(ShootProgram("formula",
                           {"--scene", "formula", "--frames", "10", "--size", "1920x1080"}, shot),
              "");
    ASSERT_EQ(shot.width, 1920);
    ASSERT_EQ(shot.height, 1080);
    // The overlay's scenarios, four a row, each 21 rows of 20 pixels from its origin.
    constexpr int Width = 400;
    constexpr int Height = 21 * 20;
    for (int i = 0; i < 8; ++i) {
        const int x = 100 + 400 * (i % 4);
        const int y = i < 4 ? 50 : 550;
        EXPECT_GT(Bright(shot, x, y, Width, Height), Width * Height / 100)
            << "no text for scenario " << i << " at (" << x << ", " << y << ")";
    }
    EXPECT_EQ(Bright(shot, 100, 50 + Height + 10, 4 * Width, 40), 0)
        << "between the two rows of scenarios the screen is blank";
}

TEST(FormulaProgramArgumentTest, TheFormulaSceneTakesNoAppOption) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--scene", "formula", "--screen", "board"},
          {"--scene", "formula", "--speed", "100"},
          {"--scene", "formulas"}}) {
        EXPECT_EQ(RunProgram(arguments), 2) << arguments[1] << " " << arguments.back();
    }
}

} // namespace
