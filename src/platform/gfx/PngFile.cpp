#include "platform/gfx/PngFile.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace platform {

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error) {
    const std::size_t expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) {
        error = "image to save has no pixels or a wrong pixel count (" +
                std::to_string(image.width) + "x" + std::to_string(image.height) + ")";
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                       image.width * 4) == 0) {
        error = "cannot write PNG file '" + path + "'";
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, RgbaImage& image, std::string& error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        error = "cannot read PNG file '" + path + "': " + stbi_failure_reason();
        return false;
    }
    image.width = width;
    image.height = height;
    image.pixels.assign(data, data + static_cast<std::size_t>(width) *
                                         static_cast<std::size_t>(height) * 4);
    stbi_image_free(data);
    return true;
}

} // namespace platform
