#pragma once
// Textures the drawing back ends use: pictures held in memory and render targets. The back
// end keeps their GPU copies keyed by Id(); pictures are uploaded again when their version
// moves; both are freed (GpuResources.hpp) when the last holder lets go, render textures also
// by Release().
#include "platform/core/Color.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class FilterMode { Point, Bilinear };
// Four channels of 8-bit bytes, of 32-bit floats, or of 16-bit floats.
// Default, for temporary targets only: the format of the camera's target.
enum class RenderTextureFormat { ARGB32, ARGBFloat, ARGBHalf, Default };

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::uint64_t Id() const { return _id; }

protected:
    Texture(int width, int height);
    int _width;
    int _height;

private:
    std::uint64_t _id;
};

// An RGBA picture, 8 bits per channel, rows top to bottom.
class Texture2D final : public Texture {
public:
    // Sizes below 1 become 1.
    Texture2D(int width, int height, Color fill = Color::White());

    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // Marks the pixels changed so back ends upload them again.
    void Apply() { ++_version; }
    std::uint64_t Version() const { return _version; }

    // A shared 1x1 white picture: what an unset texture property reads.
    static const std::shared_ptr<Texture2D>& White();

private:
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _version = 1;
};

class RenderTexture final : public Texture {
public:
    // depthBits is 0, 16 or 24 (other values are raised to the next of these, or 24).
    RenderTexture(int width, int height, int depthBits,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32);

    int DepthBits() const { return _depthBits; }
    RenderTextureFormat Format() const { return _format; }
    // Frees the back end's copy; the next use creates it again.
    void Release();
    // How many times Release ran.
    int ReleaseCount() const { return _releaseCount; }

private:
    int _depthBits;
    RenderTextureFormat _format;
    int _releaseCount = 0;
};

} // namespace platform
