/*
 * Gives textures a process-wide id and reports that id to GpuResources when the object dies or a
 * render target is released. Picture pixels live in one byte array, four bytes per pixel, row
 * after row, and colours are converted on the way in and out. Writing pixels leaves the version
 * alone, so Apply has to follow a batch of writes.
 */
#include "platform/gfx/Texture.hpp"

#include "platform/core/Mathf.hpp"
#include "platform/gfx/GpuResources.hpp"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {

std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(RoundToInt(Clamp01(value) * 255.0f));
}

} // namespace

Texture::Texture(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _id(NextTextureId()) {}

Texture::~Texture() {
    GpuResources::NotifyGone(GpuResourceKind::Texture, _id);
}

Texture2D::Texture2D(int width, int height, Color fill) : Texture(width, height) {
    _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            SetPixel(x, y, fill);
        }
    }
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    // In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    std::uint8_t* p = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

// Outside coordinates read the nearest edge pixel, whereas SetPixel ignores them.
Color Texture2D::GetPixel(int x, int y) const {
    x = Clamp(x, 0, _width - 1);
    y = Clamp(y, 0, _height - 1);
    const std::uint8_t* p = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    static const std::shared_ptr<Texture2D> white = [] {
        auto texture = std::make_shared<Texture2D>(1, 1);
        texture->name = "White";
        return texture;
    }();
    return white;
}

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : Texture(width, height), _depthBits(depthBits <= 0    ? 0
                                         : depthBits <= 16 ? 16
                                                           : 24),
      _format(format) {}

// The id survives, so the destructor reports the same id once more later.
void RenderTexture::Release() {
    ++_releaseCount;
    GpuResources::NotifyGone(GpuResourceKind::Texture, Id());
}

} // namespace platform
