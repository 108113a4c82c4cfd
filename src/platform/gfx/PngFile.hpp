#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// An RGBA image, 8 bits per channel, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    const std::uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) *
                                   4;
    }
};

// The PNG file's bytes; on failure (an image with no pixels) returns false with the reason.
bool EncodePng(const RgbaImage& image, std::string& bytes, std::string& error);

// Writes a PNG; on failure returns false with the reason in error, and the system's errno value
// in errorCode when the system refused (0 otherwise).
bool WritePng(const std::string& path, const RgbaImage& image, std::string& error);
bool WritePng(const std::string& path, const RgbaImage& image, std::string& error, int& errorCode);

// Reads a PNG into RGBA; on failure returns false with the reason in error.
bool ReadPng(const std::string& path, RgbaImage& image, std::string& error);

} // namespace platform
