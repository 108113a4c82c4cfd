/*
 * Packs glyph bitmaps into one texture and checks the result, first through the returned
 * coordinates alone, then by reading the texture back from OpenGL. Entries hold coordinates from 0
 * to 1, so the checks scale them by the atlas's width or current height to get pixels. The second
 * test keeps its own image of what the texture should hold, fills it from the font library's
 * bitmaps at the places the atlas reports, and compares the two after each batch.
 */
#include "platform/gfx/GlyphAtlas.hpp"
#include "platform/gfx/SdlGlBackend.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

// Packing needs no drawing context: only Texture() does.
TEST(GlyphAtlasTests, GlyphsArePackedApartAndAFullAtlasSaysSo) {
    GlyphAtlas atlas(FontLibrary::Shared(), 64);
    const auto glyph = [](FontFace face, char32_t c) {
        return FontLibrary::Shared().GlyphIndex(face, c);
    };
    const GlyphAtlas::Entry a = atlas.Get(FontFace::Bold, 20, glyph(FontFace::Bold, U'é'));
    const GlyphAtlas::Entry b = atlas.Get(FontFace::Bold, 20, glyph(FontFace::Bold, U'ç'));
    EXPECT_GT(a.width, 0);
    EXPECT_GT(a.height, 0);
    // The second glyph may stand to the right of the first or start below it; either one keeps the
    // two rectangles apart.
    EXPECT_TRUE(a.u1 <= b.u0 || b.v0 >= a.v1) << "the two glyphs overlap";
    EXPECT_EQ(atlas.Get(FontFace::Bold, 20, glyph(FontFace::Bold, U'é')).u0, a.u0)
        << "a glyph is placed once";
    EXPECT_EQ(atlas.Get(FontFace::Regular, 20, glyph(FontFace::Regular, U' ')).width, 0)
        << "spaces take no room";
    EXPECT_FALSE(atlas.Overflowed());
    // Twenty-six wide capitals at 40 pixels cannot fit in a 64 by 64 square. The returned entries
    // are ignored, since only the flag matters here.
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        atlas.Get(FontFace::ExtraBold, 40, glyph(FontFace::ExtraBold, c));
    }
    EXPECT_TRUE(atlas.Overflowed());
    atlas.Clear();
    EXPECT_FALSE(atlas.Overflowed());
    // The first glyph placed sits one pixel in from the left edge, so its u0 is 1/64.
    EXPECT_EQ(atlas.Get(FontFace::ExtraBold, 40, glyph(FontFace::ExtraBold, U'W')).u0, 1.0f / 64)
        << "placed from the start";
}

// The texture holds each glyph where its entry says, zero elsewhere, though only the glyphs
// new since the last call are sent; it grows in height as glyphs need, those sent before kept
// in their place; a cleared atlas starts from a blank texture.
TEST(GlyphAtlasTests, TheTextureHoldsTheGlyphsSentInTurnAndNothingElse) {
    // Declared outside the try block so that the GL context outlives the atlas's texture and the
    // reads below.
    std::unique_ptr<SdlGlBackend> window;
    try {
        window = std::make_unique<SdlGlBackend>(
            WindowSettings{"Pharmacocinétique", 64, 64, false, false});
    } catch (const std::exception& error) {
        FAIL() << error.what() << " (this test needs a display: run it under 'xvfb-run -a')";
    }
    constexpr int Size = 128;
    GlyphAtlas atlas(FontLibrary::Shared(), Size, 16);
    std::vector<std::uint8_t> expected(Size * Size, 0);
    const auto place = [&](FontFace face, int pixels, char32_t c) {
        const GlyphId id = FontLibrary::Shared().GlyphIndex(face, c);
        const GlyphAtlas::Entry entry = atlas.Get(face, pixels, id);
        const GlyphBitmap bitmap = FontLibrary::Shared().Rasterize(face, pixels, id);
        // Scaling back can land just under a whole pixel, so it rounds instead of truncating.
        // Height() is read after Get(), which may have made the atlas taller.
        const int x = static_cast<int>(std::lround(entry.u0 * Size));
        const int y = static_cast<int>(std::lround(entry.v0 * static_cast<float>(atlas.Height())));
        for (int row = 0; row < bitmap.height; ++row) {
            for (int column = 0; column < bitmap.width; ++column) {
                // The width stays 128 while the atlas grows in height, so an index worked out for
                // an earlier glyph remains right.
                expected[static_cast<std::size_t>((y + row) * Size + x + column)] =
                    bitmap.coverage[static_cast<std::size_t>(row * bitmap.width + column)];
            }
        }
    };
    // The texture's rows, the rest of the atlas's size as zeros.
    const auto held = [&] {
        glBindTexture(GL_TEXTURE_2D, atlas.Texture());
        GLint height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        EXPECT_EQ(height, atlas.Height());
        // The filler is not zero, so a pixel the read leaves untouched cannot pass for blank.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Size * height), 0xAB);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        pixels.resize(Size * Size, 0);
        return pixels;
    };
    place(FontFace::Bold, 20, U'é');
    EXPECT_EQ(atlas.Height(), 32) << "grown once for a glyph taller than 16 rows";
    EXPECT_EQ(held(), expected) << "the first glyph";
    place(FontFace::Bold, 20, U'ç');
    place(FontFace::Regular, 30, U'W');
    EXPECT_EQ(held(), expected) << "two more, sent after the first";
    for (char32_t c = U'A'; c <= U'J'; ++c) {
        place(FontFace::ExtraBold, 28, c);
    }
    EXPECT_GT(atlas.Height(), 32);
    EXPECT_EQ(held(), expected) << "grown, the first ones where they were";
    // Fetched again because v0 is a share of the height: a glyph at row 1 has 1/32 in a texture of
    // 32 rows and 1/64 in one of 64.
    const GlyphAtlas::Entry first =
        atlas.Get(FontFace::Bold, 20, FontLibrary::Shared().GlyphIndex(FontFace::Bold, U'é'));
    EXPECT_FLOAT_EQ(first.v0 * static_cast<float>(atlas.Height()), 1.0f)
        << "its coordinates follow the taller texture";
    atlas.Clear();
    // Only one small glyph follows, so pixels left from the earlier ones would show up in the
    // comparison.
    std::fill(expected.begin(), expected.end(), 0);
    place(FontFace::ExtraBold, 24, U'A');
    EXPECT_EQ(held(), expected) << "after a clear";
}

} // namespace
} // namespace platform
