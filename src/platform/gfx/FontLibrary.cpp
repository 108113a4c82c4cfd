/*
 * Turns characters into glyph numbers, metrics, shaped runs and coverage bitmaps, from three fonts
 * held in memory. Each font is opened twice over the same bytes, as a FreeType face for measuring
 * and rasterising and as a HarfBuzz font for shaping, both indexed by the value of FontFace. A
 * GlyphId from Shape or GlyphIndex is what Metrics and Rasterize take, and it has meaning only
 * within its own face. The active FreeType size, the glyph slot and the one HarfBuzz buffer are
 * shared and overwritten by later calls, so results are copied out and calls must not overlap
 * between threads.
 */
#include "platform/gfx/FontLibrary.hpp"

#include "platform/gfx/EmbeddedFonts.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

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
    hb_font_t* shapers[3] = {nullptr, nullptr, nullptr};
    hb_buffer_t* buffer = nullptr;
    // The size last set on each FreeType face, 0 before the first. It stays true only while sizes
    // are changed through Face().
    int currentSize[3] = {0, 0, 0};
    std::map<std::tuple<int, int, GlyphId>, GlyphMetrics> metrics;

    // A FreeType face has one active size, so it is switched here when it differs: 16, 16, 24 on
    // one face sets it twice. The returned face keeps that size only until the next call with
    // another one.
    FT_Face Face(FontFace face, int pixelSize) {
        const int index = static_cast<int>(face);
        if (currentSize[index] != pixelSize) {
            FT_Set_Pixel_Sizes(faces[index], 0, static_cast<FT_UInt>(pixelSize));
            currentSize[index] = pixelSize;
        }
        return faces[index];
    }

    // The character map does not depend on the size, so none is set. The result is 0 when the face
    // lacks the character.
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
        // FreeType reads these bytes in place, so they must outlive the face; the embedded arrays
        // last as long as the program.
        if (FT_New_Memory_Face(_impl->library, data[i], static_cast<FT_Long>(sizes[i]), 0,
                               &_impl->faces[i]) != 0) {
            throw std::runtime_error("Embedded font face " + std::to_string(i) +
                                     " could not be read");
        }
        hb_blob_t* blob =
            hb_blob_create(reinterpret_cast<const char*>(data[i]), static_cast<unsigned>(sizes[i]),
                           HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        hb_face_t* face = hb_face_create(blob, 0);
        _impl->shapers[i] = hb_font_create(face);
        // The font holds its own reference to the face, and the face to the blob, so
        // hb_font_destroy later releases all three.
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
    _impl->buffer = hb_buffer_create();
}

FontLibrary::~FontLibrary() {
    hb_buffer_destroy(_impl->buffer);
    for (hb_font_t* shaper : _impl->shapers) {
        hb_font_destroy(shaper);
    }
    // Faces are closed before the library, because FT_Done_FreeType destroys those still open and
    // would leave these pointers dangling.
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

// NaN and infinity are caught first, since converting them to int is undefined. In the default
// rounding mode halves go to the even number: 12.5 gives 12, 13.5 gives 14; 0.2 gives 0, raised to
// 1.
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

GlyphId FontLibrary::GlyphIndex(FontFace face, char32_t character) const {
    return GlyphId{_impl->Index(face, character)};
}

GlyphMetrics FontLibrary::Metrics(FontFace face, int pixelSize, GlyphId glyph) {
    const auto key = std::make_tuple(static_cast<int>(face), pixelSize, glyph);
    if (auto found = _impl->metrics.find(key); found != _impl->metrics.end()) {
        return found->second;
    }
    FT_Face ftFace = _impl->Face(face, pixelSize);
    const auto index = static_cast<FT_UInt>(glyph);
    GlyphMetrics result;
    // A glyph that fails to load keeps zero metrics and is cached like the others, so it is not
    // tried again.
    if (FT_Load_Glyph(ftFace, index, LoadFlags) == 0) {
        const FT_GlyphSlot slot = ftFace->glyph;
        // The unhinted advance is in 16.16 fixed point: 589824 / 65536 is 9 pixels.
        result.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
        // These are 26.6 values. The left bearing rounds down (-10 gives -1); the others round up
        // (65 gives 2), so a partly covered pixel counts.
        result.bearingX = static_cast<int>(slot->metrics.horiBearingX >> 6);
        result.bearingY = static_cast<int>((slot->metrics.horiBearingY + 63) >> 6);
        result.width = static_cast<int>((slot->metrics.width + 63) >> 6);
        result.height = static_cast<int>((slot->metrics.height + 63) >> 6);
        result.present = index != 0;
    }
    _impl->metrics.emplace(key, result);
    return result;
}

std::vector<ShapedGlyph> FontLibrary::Shape(FontFace face, int pixelSize,
                                            std::span<const char32_t> text,
                                            std::span<const int> keepApart) {
    hb_buffer_t* buffer = _impl->buffer;
    // Clearing also drops the direction, script and language, so they are set again for each call.
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()),
                        static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
    hb_buffer_set_language(buffer, hb_language_from_string("fr", -1));
    std::vector<hb_feature_t> features;
    // Value 0 turns the feature off over a half-open range of characters: k = 5 gives [4, 6), the
    // pair 4 and 5. For k = 0 the start is held at 0.
    for (const int k : keepApart) {
        for (const hb_tag_t tag : {HB_TAG('l', 'i', 'g', 'a'), HB_TAG('c', 'l', 'i', 'g')}) {
            features.push_back(
                {tag, 0, static_cast<unsigned>(std::max(k - 1, 0)), static_cast<unsigned>(k + 1)});
        }
    }
    hb_font_t* font = _impl->shapers[static_cast<int>(face)];
    // 26.6 fixed point, as FreeType measures.
    hb_font_set_scale(font, pixelSize * 64, pixelSize * 64);
    hb_shape(font, buffer, features.data(), static_cast<unsigned>(features.size()));
    unsigned count = 0;
    // After shaping, codepoint holds a glyph number, no longer a character. Both arrays belong to
    // the buffer, hence the copy.
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<ShapedGlyph> glyphs(count);
    for (unsigned i = 0; i < count; ++i) {
        glyphs[i] = {GlyphId{infos[i].codepoint}, static_cast<int>(infos[i].cluster),
                     static_cast<float>(positions[i].x_advance) / 64.0f,
                     static_cast<float>(positions[i].x_offset) / 64.0f,
                     static_cast<float>(positions[i].y_offset) / 64.0f};
    }
    return glyphs;
}

GlyphBitmap FontLibrary::Rasterize(FontFace face, int pixelSize, GlyphId glyph) {
    FT_Face ftFace = _impl->Face(face, pixelSize);
    GlyphBitmap result;
    if (FT_Load_Glyph(ftFace, static_cast<FT_UInt>(glyph), LoadFlags | FT_LOAD_RENDER) != 0) {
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
        // The pitch is the signed byte step between rows and may include padding, so each row is
        // copied alone into the tightly packed coverage.
        const unsigned char* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + result.width,
                  result.coverage.begin() + static_cast<std::ptrdiff_t>(row) * result.width);
    }
    return result;
}

} // namespace platform
