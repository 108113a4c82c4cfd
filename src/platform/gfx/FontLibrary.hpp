#pragma once
// The three Open Sans faces, embedded in the program, read through FreeType. Metrics and
// rasterised coverage only: no drawing context is needed, so layout works headless.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace platform {

enum class FontFace { Regular = 0, Bold = 1, ExtraBold = 2 };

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
    LineMetrics Line(FontFace face, int pixelSize);
    GlyphMetrics Metrics(FontFace face, int pixelSize, char32_t character);
    // The pair adjustment between two characters of one face, in pixels (negative draws closer).
    float Kerning(FontFace face, int pixelSize, char32_t left, char32_t right);
    GlyphBitmap Rasterize(FontFace face, int pixelSize, char32_t character);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace platform
