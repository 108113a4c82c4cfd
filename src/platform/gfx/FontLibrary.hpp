#pragma once
// The three Open Sans faces, embedded in the program: shaped by HarfBuzz (kerning, ligatures,
// the widths of Unicode spaces the font lacks), measured and rasterised by FreeType. No
// drawing context is needed, so layout works headless.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

namespace platform {

enum class FontFace { Regular = 0, Bold = 1, ExtraBold = 2 };

// A glyph of a face, as the font numbers it (0 is the face's blank box).
enum class GlyphId : std::uint32_t {};

// Vertical metrics of one face at one pixel size, in pixels (descender is negative).
struct LineMetrics {
    float ascender = 0;
    float descender = 0;
    float lineHeight = 0;
};

// Horizontal metrics and bitmap box of one glyph, in pixels; bearingY is up from the baseline.
struct GlyphMetrics {
    float advance = 0;
    int bearingX = 0;
    int bearingY = 0;
    int width = 0;
    int height = 0;
    bool present = false;
};

// One glyph of shaped text, in pixels; `cluster` is the index of the first character it stands
// for. Glyphs come in text order, a ligature standing for every character of its cluster.
struct ShapedGlyph {
    GlyphId glyph{};
    int cluster = 0;
    float advance = 0;
    // Moves the drawn glyph from the pen (y up).
    float offsetX = 0;
    float offsetY = 0;
};

// An 8-bit coverage bitmap, rows top to bottom.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int bearingX = 0;
    int bearingY = 0;
    std::vector<std::uint8_t> coverage;
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The program-wide library, loaded on first use.
    static FontLibrary& Shared();

    // Sizes are whole pixels; the layout and the glyph atlas round in the same way.
    static int PixelSize(float size);

    bool HasGlyph(FontFace face, char32_t character) const;
    GlyphId GlyphIndex(FontFace face, char32_t character) const;
    LineMetrics Line(FontFace face, int pixelSize);
    // Bitmap box and unshaped advance.
    GlyphMetrics Metrics(FontFace face, int pixelSize, GlyphId glyph);
    GlyphBitmap Rasterize(FontFace face, int pixelSize, GlyphId glyph);
    // French text in one face and size. No ligature joins character k - 1 and k for each k in
    // `keepApart` (where a style or link changes).
    std::vector<ShapedGlyph> Shape(FontFace face, int pixelSize, std::span<const char32_t> text,
                                   std::span<const int> keepApart = {});

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace platform
