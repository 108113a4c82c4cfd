/*
 * Exercises glyph placement in a 64-unit atlas: a glyph gets one area of its own, a space gets
 * none, and running out of room sets a flag that Clear() resets. The single test is one sequence
 * on one atlas, so later steps depend on what earlier ones placed.
 */
#include "platform/gfx/GlyphAtlas.hpp"

#include <gtest/gtest.h>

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
    EXPECT_TRUE(a.u1 <= b.u0 || b.v0 >= a.v1) << "the two glyphs overlap";
    EXPECT_EQ(atlas.Get(FontFace::Bold, 20, glyph(FontFace::Bold, U'é')).u0, a.u0)
        << "a glyph is placed once";
    EXPECT_EQ(atlas.Get(FontFace::Regular, 20, glyph(FontFace::Regular, U' ')).width, 0)
        << "spaces take no room";
    EXPECT_FALSE(atlas.Overflowed());
    // Twenty-six capitals at size 40 cannot fit in this small atlas, so the flag must be set.
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        atlas.Get(FontFace::ExtraBold, 40, glyph(FontFace::ExtraBold, c));
    }
    EXPECT_TRUE(atlas.Overflowed());
    atlas.Clear();
    EXPECT_FALSE(atlas.Overflowed());
    // The first glyph starts one texel in from the edge, at 1/64 and not 0.
    EXPECT_EQ(atlas.Get(FontFace::ExtraBold, 40, glyph(FontFace::ExtraBold, U'W')).u0, 1.0f / 64)
        << "placed from the start";
}

} // namespace
} // namespace platform
