/*
 * Saves and loads 8-bit RGBA images through the stb libraries, reporting failure as false plus a
 * message. WritePng opens the file itself and receives the encoded bytes in a callback, so that a
 * failed write can be carried back to the caller. ReadPng lets stb open the file and fills the
 * image only after decoding succeeds, so a failed read leaves it unchanged.
 */
#include "platform/gfx/PngFile.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error) {
    // A 2 x 3 image needs 24 bytes. Negative sizes wrap here, but the sign checks come first in
    // the condition below.
    const std::size_t expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) {
        error = "image to save has no pixels or a wrong pixel count (" +
                std::to_string(image.width) + "x" + std::to_string(image.height) + ")";
        return false;
    }
    // stbi_write_png does not check its writes: a full disk would pass for a saved file.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write PNG file '" + path + "': " + std::strerror(errno);
        return false;
    }
    struct Sink {
        std::FILE* file;
        bool ok = true;
        int error = 0;
    } sink{file};
    const auto write = [](void* context, void* data, int size) {
        auto& out = *static_cast<Sink*>(context);
        // After the first failure later chunks are dropped, so the error kept is the first one.
        if (out.ok && std::fwrite(data, 1, static_cast<std::size_t>(size), out.file) !=
                          static_cast<std::size_t>(size)) {
            out.ok = false;
            out.error = errno;
        }
    };
    const bool encoded = stbi_write_png_to_func(write, &sink, image.width, image.height, 4,
                                                image.pixels.data(), image.width * 4) != 0;
    // fwrite may only have filled a buffer, so a full disk can first show up here or in fclose.
    if (sink.ok && std::fflush(file) != 0) {
        sink.ok = false;
        sink.error = errno;
    }
    // Closes the file even after a failure, but keeps an earlier error over its own.
    if (std::fclose(file) != 0 && sink.ok) {
        sink.ok = false;
        sink.error = errno;
    }
    if (!encoded || !sink.ok) {
        error = "cannot write PNG file '" + path + "'" +
                (sink.error != 0 ? std::string(": ") + std::strerror(sink.error) : "");
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, RgbaImage& image, std::string& error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb deliver four channels whatever the file holds, which the size computed
    // below depends on.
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
