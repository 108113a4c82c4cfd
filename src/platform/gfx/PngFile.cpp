/*
 * Turns RGBA pixels into PNG bytes or a file, and a file back into pixels, through the stb
 * libraries. Saving runs in one direction: the pixel count is checked, the whole PNG is built in
 * memory, and only then is the file opened and written. Failures come back as false with a reason
 * in error.
 */
#include "platform/gfx/PngFile.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

bool CheckPixels(const RgbaImage& image, std::string& error) {
    // A negative size wraps to a huge number here, but the sign tests below reject it first. A 2x3
    // image needs 24 bytes.
    const std::size_t expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) {
        error = "image to save has no pixels or a wrong pixel count (" +
                std::to_string(image.width) + "x" + std::to_string(image.height) + ")";
        return false;
    }
    return true;
}

} // namespace

bool EncodePng(const RgbaImage& image, std::string& bytes, std::string& error) {
    bytes.clear();
    if (!CheckPixels(image, error)) {
        return false;
    }
    // The encoder hands over its output through this callback, and context is the caller's string.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.pixels.data(),
                               image.width * 4) == 0) {
        error = "the PNG encoder failed";
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error) {
    int ignored = 0;
    return WritePng(path, image, error, ignored);
}

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error, int& errorCode) {
    errorCode = 0;
    std::string bytes;
    // Encoded before the file is opened, since "wb" empties an existing file: a rejected image
    // leaves it as it was, with errorCode 0.
    if (!EncodePng(image, bytes, error)) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        errorCode = errno;
        error = "cannot write PNG file '" + path + "': " + std::strerror(errorCode);
        return false;
    }
    // Every step checked: a full disk must not pass for a saved file.
    const auto failed = [&errorCode] { errorCode = errno != 0 ? errno : EIO; };
    // Cleared so that an older error is not reported; a failure that sets no errno becomes EIO.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        failed();
    }
    if (errorCode == 0 && std::fflush(file) != 0) {
        failed();
    }
    // Closed even after a failed write, to release the handle; the first error is the one kept.
    if (std::fclose(file) != 0 && errorCode == 0) {
        failed();
    }
    if (errorCode != 0) {
        error = "cannot write PNG file '" + path + "': " + std::strerror(errorCode);
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, RgbaImage& image, std::string& error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever channels the file has.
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
