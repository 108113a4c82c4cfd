#include "platform/gfx/GlyphAtlas.hpp"

#include <algorithm>

namespace platform {

namespace {

constexpr int Padding = 1;

} // namespace

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, int size) : _fonts(fonts), _size(size) {}

GlyphAtlas::~GlyphAtlas() {
    if (_texture != 0) {
        glDeleteTextures(1, &_texture);
    }
}

const GlyphAtlas::Entry& GlyphAtlas::Get(FontFace face, int pixelSize, GlyphId glyph) {
    const auto key = std::make_tuple(static_cast<int>(face), pixelSize, glyph);
    if (auto found = _entries.find(key); found != _entries.end()) {
        return found->second;
    }
    const GlyphBitmap bitmap = _fonts.Rasterize(face, pixelSize, glyph);
    Entry entry;
    entry.bearingX = bitmap.bearingX;
    entry.bearingY = bitmap.bearingY;
    if (bitmap.width > 0 && bitmap.height > 0) {
        if (_penX + bitmap.width + Padding > _size) {
            _penX = Padding;
            _penY += _rowHeight + Padding;
            _rowHeight = 0;
        }
        if (_penY + bitmap.height + Padding > _size || bitmap.width + 2 * Padding > _size) {
            _overflowed = true;
            static const Entry none;
            return none;
        }
        _pending.push_back({_penX, _penY, bitmap.width, bitmap.height, bitmap.coverage});
        const float scale = 1.0f / static_cast<float>(_size);
        entry.width = bitmap.width;
        entry.height = bitmap.height;
        entry.u0 = static_cast<float>(_penX) * scale;
        entry.v0 = static_cast<float>(_penY) * scale;
        entry.u1 = static_cast<float>(_penX + bitmap.width) * scale;
        entry.v1 = static_cast<float>(_penY + bitmap.height) * scale;
        _penX += bitmap.width + Padding;
        _rowHeight = std::max(_rowHeight, bitmap.height);
    }
    return _entries.emplace(key, entry).first->second;
}

void GlyphAtlas::Clear() {
    _pending.clear();
    _blank = true;
    _entries.clear();
    _penX = Padding;
    _penY = Padding;
    _rowHeight = 0;
    _overflowed = false;
}

GLuint GlyphAtlas::Texture() {
    if (_texture == 0) {
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _blank = true;
    }
    if (!_blank && _pending.empty()) {
        return _texture;
    }
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (_blank) {
        // Zero around the glyphs: bilinear taps at their edges read the padding.
        const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(_size) *
                                              static_cast<std::size_t>(_size));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _size, _size, 0, GL_RED, GL_UNSIGNED_BYTE,
                     zeros.data());
        _blank = false;
    }
    for (const Pending& glyph : _pending) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, glyph.x, glyph.y, glyph.width, glyph.height, GL_RED,
                        GL_UNSIGNED_BYTE, glyph.coverage.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    std::vector<Pending>().swap(_pending);
    return _texture;
}

} // namespace platform
