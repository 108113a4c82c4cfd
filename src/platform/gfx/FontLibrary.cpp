#include "platform/gfx/FontLibrary.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform::embedded {
extern const unsigned char OpenSansRegular[];
extern const std::size_t OpenSansRegularSize;
extern const unsigned char OpenSansBold[];
extern const std::size_t OpenSansBoldSize;
extern const unsigned char OpenSansExtraBold[];
extern const std::size_t OpenSansExtraBoldSize;
} // namespace platform::embedded

namespace platform {

namespace {

// Light hinting keeps horizontal positions unhinted, so layout and atlas agree.
constexpr FT_Int32 LoadFlags = FT_LOAD_TARGET_LIGHT;
constexpr int MinPixelSize = 1;
constexpr int MaxPixelSize = 512;

} // namespace

struct FontLibrary::Impl {
    FT_Library library = nullptr;
    FT_Face faces[3] = {nullptr, nullptr, nullptr};
    int currentSize[3] = {0, 0, 0};
    std::map<std::tuple<int, int, char32_t>, GlyphMetrics> metrics;

    FT_Face Face(FontFace face, int pixelSize) {
        const int index = static_cast<int>(face);
        if (currentSize[index] != pixelSize) {
            FT_Set_Pixel_Sizes(faces[index], 0, static_cast<FT_UInt>(pixelSize));
            currentSize[index] = pixelSize;
        }
        return faces[index];
    }

    FT_UInt Index(FontFace face, char32_t character) const {
        return FT_Get_Char_Index(faces[static_cast<int>(face)], character);
    }
};

FontLibrary::FontLibrary() : _impl(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&_impl->library) != 0) {
        throw std::runtime_error("FreeType could not be initialised");
    }
    const unsigned char* data[3] = {embedded::OpenSansRegular, embedded::OpenSansBold,
                                    embedded::OpenSansExtraBold};
    const std::size_t sizes[3] = {embedded::OpenSansRegularSize, embedded::OpenSansBoldSize,
                                  embedded::OpenSansExtraBoldSize};
    for (int i = 0; i < 3; ++i) {
        if (FT_New_Memory_Face(_impl->library, data[i], static_cast<FT_Long>(sizes[i]), 0,
                               &_impl->faces[i]) != 0) {
            throw std::runtime_error("Embedded font face " + std::to_string(i) +
                                     " could not be read");
        }
    }
}

FontLibrary::~FontLibrary() {
    for (FT_Face face : _impl->faces) {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
    FT_Done_FreeType(_impl->library);
}

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

int FontLibrary::PixelSize(float size) {
    if (!std::isfinite(size)) {
        return MinPixelSize;
    }
    return std::clamp(static_cast<int>(std::nearbyint(size)), MinPixelSize, MaxPixelSize);
}

bool FontLibrary::HasGlyph(FontFace face, char32_t character) const {
    return _impl->Index(face, character) != 0;
}

LineMetrics FontLibrary::Line(FontFace face, int pixelSize) {
    const FT_Size_Metrics& m = _impl->Face(face, pixelSize)->size->metrics;
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

GlyphMetrics FontLibrary::Metrics(FontFace face, int pixelSize, char32_t character) {
    const auto key = std::make_tuple(static_cast<int>(face), pixelSize, character);
    if (auto found = _impl->metrics.find(key); found != _impl->metrics.end()) {
        return found->second;
    }
    FT_Face ftFace = _impl->Face(face, pixelSize);
    const FT_UInt index = _impl->Index(face, character);
    GlyphMetrics result;
    if (FT_Load_Glyph(ftFace, index, LoadFlags) == 0) {
        const FT_GlyphSlot slot = ftFace->glyph;
        result.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
        result.bearingX = static_cast<int>(slot->metrics.horiBearingX >> 6);
        result.bearingY = static_cast<int>((slot->metrics.horiBearingY + 63) >> 6);
        result.width = static_cast<int>((slot->metrics.width + 63) >> 6);
        result.height = static_cast<int>((slot->metrics.height + 63) >> 6);
        result.present = index != 0;
    }
    _impl->metrics.emplace(key, result);
    return result;
}

float FontLibrary::Kerning(FontFace face, int pixelSize, char32_t left, char32_t right) {
    FT_Face ftFace = _impl->Face(face, pixelSize);
    if (!FT_HAS_KERNING(ftFace)) {
        return 0;
    }
    FT_Vector delta{0, 0};
    FT_Get_Kerning(ftFace, _impl->Index(face, left), _impl->Index(face, right), FT_KERNING_UNFITTED,
                   &delta);
    return static_cast<float>(delta.x) / 64.0f;
}

GlyphBitmap FontLibrary::Rasterize(FontFace face, int pixelSize, char32_t character) {
    FT_Face ftFace = _impl->Face(face, pixelSize);
    GlyphBitmap result;
    if (FT_Load_Glyph(ftFace, _impl->Index(face, character), LoadFlags | FT_LOAD_RENDER) != 0) {
        return result;
    }
    const FT_GlyphSlot slot = ftFace->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    result.width = static_cast<int>(bitmap.width);
    result.height = static_cast<int>(bitmap.rows);
    result.bearingX = slot->bitmap_left;
    result.bearingY = slot->bitmap_top;
    result.coverage.resize(static_cast<std::size_t>(result.width) *
                           static_cast<std::size_t>(result.height));
    for (int row = 0; row < result.height; ++row) {
        const unsigned char* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + result.width,
                  result.coverage.begin() + static_cast<std::ptrdiff_t>(row) * result.width);
    }
    return result;
}

} // namespace platform
