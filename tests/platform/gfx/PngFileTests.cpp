/*
 * Writes images to PNG and reads them back, then checks that failed writes return false with a
 * reason in the error string. The failing cases cover both the system's errors and images refused
 * for their own content.
 */
#include "platform/gfx/PngFile.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace platform {
namespace {

RgbaImage Checker(int width, int height) {
    RgbaImage image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t v = (x + y) % 2 == 0 ? 255 : 0;
            // Red holds the checker pattern, green the column and blue the row, so swapped
            // channels or axes would show up in the comparison.
            image.pixels.insert(image.pixels.end(), {v, static_cast<std::uint8_t>(x * 10),
                                                     static_cast<std::uint8_t>(y * 10), 255});
        }
    }
    return image;
}

TEST(PngFile, WhatIsWrittenReadsBackTheSame) {
    // The process id in the name keeps test runs at the same time from overwriting each other's
    // file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("pharmaco-png-" + std::to_string(::getpid()) + ".png");
    const RgbaImage image = Checker(7, 5);
    std::string error;
    ASSERT_TRUE(WritePng(file.string(), image, error)) << error;
    RgbaImage back;
    ASSERT_TRUE(ReadPng(file.string(), back, error)) << error;
    std::filesystem::remove(file);
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.pixels, image.pixels);
}

// A file that could not be written in full is a failure that says why, never a saved file.
TEST(PngFile, AWriteThatFailsSaysWhy) {
    struct Case {
        const char* path;
        RgbaImage image;
        const char* reason;
    };
    // On Linux, /dev/full opens normally and fails only when data is written, so this case needs
    // write errors to be noticed and not just a failed open. The 3x3 image claims nine pixels but
    // holds none.
    const Case cases[] = {
        {"/dev/full", Checker(64, 64), "No space left on device"},
        {"/nonexistent-directory/shot.png", Checker(2, 2), "No such file or directory"},
        {"/dev/null", RgbaImage{3, 3, {}}, "wrong pixel count (3x3)"},
        {"/dev/null", RgbaImage{}, "has no pixels"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WritePng(c.path, c.image, error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
}

} // namespace
} // namespace platform
