#pragma once
// Rasterised glyphs packed in rows into one 8-bit OpenGL texture, filled as text needs them.
// The texture is the only full copy: new glyphs wait in memory only until they are sent.
#include "platform/gfx/FontLibrary.hpp"

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace platform {

class GlyphAtlas {
public:
    struct Entry {
        float u0 = 0;
        float v0 = 0;
        float u1 = 0;
        float v1 = 0;
        int width = 0;
        int height = 0;
        int bearingX = 0;
        int bearingY = 0;
    };

    // size pixels wide and at most as high; the texture starts firstHeight high and doubles as
    // the glyphs need (a screen's text takes about a hundred rows).
    explicit GlyphAtlas(FontLibrary& fonts, int size = 2048, int firstHeight = 256);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph's place; an empty entry when it has no pixels or the atlas is full.
    const Entry& Get(FontFace face, int pixelSize, GlyphId glyph);
    // Sends new glyphs to the texture; call before drawing with it.
    GLuint Texture();
    // The texture's height in pixels now (its width is the atlas's size).
    int Height() const { return _height; }
    // Whether a glyph did not fit since the last Clear.
    bool Overflowed() const { return _overflowed; }
    // Forgets every glyph (entries handed out before become invalid).
    void Clear();

private:
    struct Pending {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage;
    };

    // Doubles the height (within the size), the entries' v coordinates following.
    void Grow();

    FontLibrary& _fonts;
    int _size;
    int _height;
    int _textureHeight = 0; // the height of the texture last sent
    std::vector<Pending> _pending;
    bool _blank = true; // the texture is to be cleared before the pending glyphs go in
    std::map<std::tuple<int, int, GlyphId>, Entry> _entries;
    int _penX = 1;
    int _penY = 1;
    int _rowHeight = 0;
    bool _overflowed = false;
    GLuint _texture = 0;
};

} // namespace platform
