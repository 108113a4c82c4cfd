/*
 * Rasterises a glyph the first time it is asked for, gives it a place in rows and keeps its pixels
 * waiting until Texture() sends them. Get works in memory alone; the OpenGL calls are in Texture()
 * and the destructor, which need a current context. Waiting glyphs are placed in pixels but
 * entries hold fractions of the texture, so a growth has to rescale the entries. Get all the
 * glyphs of a draw first, then call Texture(), then draw.
 */
#include "platform/gfx/GlyphAtlas.hpp"

#include <algorithm>

namespace platform {

namespace {

constexpr int Padding = 1;

} // namespace

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, int size, int firstHeight)
    : _fonts(fonts), _size(size), _height(std::clamp(firstHeight, 1, size)) {}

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
        // With size 2048, a pen at 2030 and a glyph 20 wide, the sum 2051 is too far: the pen
        // returns to x = 1, below the row's tallest glyph.
        if (_penX + bitmap.width + Padding > _size) {
            _penX = Padding;
            _penY += _rowHeight + Padding;
            _rowHeight = 0;
        }
        while (_penY + bitmap.height + Padding > _height && _height < _size) {
            Grow();
        }
        // The empty entry is not stored, so the next Get rasterises and tries this glyph again.
        if (_penY + bitmap.height + Padding > _height || bitmap.width + 2 * Padding > _size) {
            _overflowed = true;
            static const Entry none;
            return none;
        }
        _pending.push_back({_penX, _penY, bitmap.width, bitmap.height, bitmap.coverage});
        const float across = 1.0f / static_cast<float>(_size);
        const float down = 1.0f / static_cast<float>(_height);
        entry.width = bitmap.width;
        entry.height = bitmap.height;
        entry.u0 = static_cast<float>(_penX) * across;
        entry.v0 = static_cast<float>(_penY) * down;
        entry.u1 = static_cast<float>(_penX + bitmap.width) * across;
        entry.v1 = static_cast<float>(_penY + bitmap.height) * down;
        _penX += bitmap.width + Padding;
        _rowHeight = std::max(_rowHeight, bitmap.height);
    }
    // Glyphs without pixels are stored too, with their bearings. Later insertions leave map
    // references valid, but Grow rewrites v0 and v1, so copies taken earlier go stale.
    return _entries.emplace(key, entry).first->second;
}

void GlyphAtlas::Grow() {
    const int grown = std::min(_height * 2, _size);
    // Pixel rows stay where they are while the height changes: growing from 256 to 512 moves row
    // 128 from v = 0.5 to 0.25.
    const float keep = static_cast<float>(_height) / static_cast<float>(grown);
    for (auto& [key, entry] : _entries) {
        entry.v0 *= keep;
        entry.v1 *= keep;
    }
    _height = grown;
}

void GlyphAtlas::Clear() {
    _pending.clear();
    // The old texture stays until the next Texture() call, which starts from zeros instead of
    // copying it. The grown height is kept.
    _blank = true;
    _entries.clear();
    _penX = Padding;
    _penY = Padding;
    _rowHeight = 0;
    _overflowed = false;
}

GLuint GlyphAtlas::Texture() {
    if (!_blank && _pending.empty() && _textureHeight == _height) {
        return _texture;
    }
    // Coverage rows are packed tightly: with the default alignment of 4, a glyph 5 pixels wide
    // would be read as 8 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (_blank || _textureHeight != _height) {
        // Zero around the glyphs: bilinear taps at their edges read the padding.
        const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(_size) *
                                              static_cast<std::size_t>(_height));
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _size, _height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     zeros.data());
        if (!_blank && _textureHeight > 0) {
            // The glyphs sent before move over as they are, from a framebuffer reading the old
            // texture.
            GLint read = 0;
            glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
            GLuint framebuffer = 0;
            glGenFramebuffers(1, &framebuffer);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
            glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                   _texture, 0);
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, _size,
                                std::min(_textureHeight, _height));
            glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
            glDeleteFramebuffers(1, &framebuffer);
        }
        // Deleted only after the copy has read it. The name changes here, so use the one returned
        // by each call.
        glDeleteTextures(1, &_texture);
        _texture = texture;
        _textureHeight = _height;
        _blank = false;
    }
    glBindTexture(GL_TEXTURE_2D, _texture);
    for (const Pending& glyph : _pending) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, glyph.x, glyph.y, glyph.width, glyph.height, GL_RED,
                        GL_UNSIGNED_BYTE, glyph.coverage.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Swapping frees the memory, which clear() would keep.
    std::vector<Pending>().swap(_pending);
    return _texture;
}

} // namespace platform
