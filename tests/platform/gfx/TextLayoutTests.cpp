#include "platform/gfx/TextLayout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

constexpr float Size = 32;

TextRun Styled(std::string text, FontFace face = FontFace::Regular, float size = Size) {
    TextRun run;
    run.text = std::move(text);
    run.style.face = face;
    run.style.size = size;
    return run;
}

std::u32string LineText(const TextLine& line) {
    std::u32string text;
    for (const LaidGlyph& glyph : line.glyphs) {
        text.push_back(glyph.character);
    }
    return text;
}

TextLayout Lay(std::vector<TextRun> runs, ScreenRect box, TextLayoutOptions options = {}) {
    return LayOutText(FontLibrary::Shared(), runs, box, options);
}

TEST(FontLibraryTests, EveryFrenchCharacterHasAGlyphInEveryFace) {
    const std::u32string french = U"éèêëàâçôöûùüîïœæÉÈÊÀÇÔÛ’«»…";
    for (FontFace face : {FontFace::Regular, FontFace::Bold, FontFace::ExtraBold}) {
        for (char32_t c : french) {
            EXPECT_TRUE(FontLibrary::Shared().HasGlyph(face, c))
                << "face " << static_cast<int>(face) << " lacks U+" << std::hex
                << static_cast<unsigned>(c);
            const GlyphBitmap bitmap = FontLibrary::Shared().Rasterize(face, 24, c);
            EXPECT_GT(bitmap.width * bitmap.height, 0) << "U+" << std::hex << unsigned(c);
        }
    }
}

TEST(FontLibraryTests, HeavierFacesAreWider) {
    FontLibrary& fonts = FontLibrary::Shared();
    const float regular = fonts.Metrics(FontFace::Regular, 32, U'm').advance;
    const float bold = fonts.Metrics(FontFace::Bold, 32, U'm').advance;
    const float extraBold = fonts.Metrics(FontFace::ExtraBold, 32, U'm').advance;
    EXPECT_LT(regular, bold);
    EXPECT_LT(bold, extraBold);
}

TEST(FontLibraryTests, PixelSizeRoundsHalvesToEvenAndStaysInRange) {
    EXPECT_EQ(FontLibrary::PixelSize(12.5f), 12);
    EXPECT_EQ(FontLibrary::PixelSize(13.5f), 14);
    EXPECT_EQ(FontLibrary::PixelSize(-4), 1);
    EXPECT_EQ(FontLibrary::PixelSize(1e9f), 512);
    EXPECT_EQ(FontLibrary::PixelSize(std::numeric_limits<float>::quiet_NaN()), 1);
}

TEST(TextLayoutTests, KerningPairsDrawCloser) {
    FontLibrary& fonts = FontLibrary::Shared();
    ASSERT_LT(fonts.Kerning(FontFace::Regular, 64, U'A', U'V'), 0);
    const TextLayout av = Lay({Styled("AV", FontFace::Regular, 64)}, {0, 0, 1000, 200});
    const TextLayout ax = Lay({Styled("AX", FontFace::Regular, 64)}, {0, 0, 1000, 200});
    const float advanceA = fonts.Metrics(FontFace::Regular, 64, U'A').advance;
    ASSERT_EQ(av.lines.size(), 1u);
    EXPECT_FLOAT_EQ(av.lines[0].glyphs[1].penX,
                    advanceA + fonts.Kerning(FontFace::Regular, 64, U'A', U'V'));
    EXPECT_FLOAT_EQ(ax.lines[0].glyphs[1].penX,
                    advanceA + fonts.Kerning(FontFace::Regular, 64, U'A', U'X'));
    EXPECT_LT(av.lines[0].glyphs[1].penX, advanceA);
}

TEST(TextLayoutTests, NoKerningAcrossFaces) {
    const TextLayout split = Lay(
        {Styled("A", FontFace::Regular, 64), Styled("V", FontFace::Bold, 64)}, {0, 0, 1000, 200});
    EXPECT_FLOAT_EQ(split.lines[0].glyphs[1].penX,
                    FontLibrary::Shared().Metrics(FontFace::Regular, 64, U'A').advance);
}

TEST(TextLayoutTests, WrapsAtSpacesAndKeepsEveryLineInsideTheBox) {
    const std::string text = "La molécule traverse la paroi de l’estomac puis rejoint le foie.";
    const ScreenRect box{10, 20, 260, 400};
    const TextLayout layout = Lay({Styled(text)}, box);
    ASSERT_GT(layout.lines.size(), 2u);
    std::u32string joined;
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, box.width);
        EXPECT_NE(LineText(line).front(), U' ') << "a line starts with the breaking space";
        joined += LineText(line);
    }
    EXPECT_EQ(joined, U"La molécule traverse la paroi de l’estomac puis rejoint le foie.");
    for (std::size_t i = 1; i < layout.lines.size(); ++i) {
        EXPECT_EQ(layout.lines[i].firstSource, layout.lines[i - 1].endSource);
        EXPECT_FLOAT_EQ(layout.lines[i].top, layout.lines[i - 1].top + layout.lines[i - 1].height);
    }
    EXPECT_EQ(layout.lines.back().endSource, layout.characterCount);
}

TEST(TextLayoutTests, AWordWiderThanTheBoxIsCutBetweenCharacters) {
    const TextLayout layout = Lay({Styled("anticonstitutionnellement")}, {0, 0, 100, 400});
    ASSERT_GT(layout.lines.size(), 1u);
    for (const TextLine& line : layout.lines) {
        EXPECT_FALSE(line.glyphs.empty());
        EXPECT_LE(line.width, 100.0f);
    }
}

TEST(TextLayoutTests, WithoutWrapOnlyLineFeedsBreak) {
    const TextLayout layout = Lay({Styled("une ligne bien plus large que la boîte\ndeux")},
                                  {0, 0, 50, 50}, {.wrap = false});
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(LineText(layout.lines[1]), U"deux");
    EXPECT_GT(layout.lines[0].width, 50.0f);
}

TEST(TextLayoutTests, EmptyLinesKeepTheirHeight) {
    const TextLayout layout = Lay({Styled("a\n\nb\n")}, {0, 0, 500, 500});
    ASSERT_EQ(layout.lines.size(), 4u);
    EXPECT_TRUE(layout.lines[1].glyphs.empty());
    EXPECT_GT(layout.lines[1].height, 0.0f);
    EXPECT_FLOAT_EQ(layout.bounds.height, 4 * layout.lines[0].height);
}

struct AlignCase {
    TextAlign align;
    TextVerticalAlign vertical;
    float expectedLeft; // fraction of the free width left of the line
    float expectedTop;  // fraction of the free height above the text
};

void PrintTo(const AlignCase& c, std::ostream* out) {
    *out << "align " << static_cast<int>(c.align) << " vertical " << static_cast<int>(c.vertical);
}

class TextAlignTests : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignTests, PlacesTheLineInTheBox) {
    const AlignCase c = GetParam();
    const ScreenRect box{100, 50, 600, 300};
    const TextLayout layout =
        Lay({Styled("Absorption")}, box, {.align = c.align, .verticalAlign = c.vertical});
    ASSERT_EQ(layout.lines.size(), 1u);
    const TextLine& line = layout.lines[0];
    EXPECT_NEAR(line.glyphs.front().penX, box.x + (box.width - line.width) * c.expectedLeft, 1e-3);
    EXPECT_NEAR(line.top, box.y + (box.height - line.height) * c.expectedTop, 1e-3);
    EXPECT_NEAR(layout.bounds.x, line.glyphs.front().penX, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, TextAlignTests,
    ::testing::Values(AlignCase{TextAlign::Left, TextVerticalAlign::Top, 0, 0},
                      AlignCase{TextAlign::Center, TextVerticalAlign::Middle, 0.5f, 0.5f},
                      AlignCase{TextAlign::Right, TextVerticalAlign::Bottom, 1, 1}));

TEST(TextLayoutTests, TrailingSpacesDoNotShiftRightAlignedLines) {
    const TextLayout plain = Lay({Styled("foie")}, {0, 0, 400, 100}, {.align = TextAlign::Right});
    const TextLayout spaced =
        Lay({Styled("foie   ")}, {0, 0, 400, 100}, {.align = TextAlign::Right});
    EXPECT_FLOAT_EQ(plain.lines[0].glyphs[0].penX, spaced.lines[0].glyphs[0].penX);
}

TEST(TextLayoutTests, SourceIndicesCountCharactersAcrossRuns) {
    // "é" is two bytes: indices count characters, not bytes.
    const TextLayout layout =
        Lay({Styled("é "), Styled("lien", FontFace::Bold), Styled(" fin")}, {0, 0, 800, 100});
    const std::vector<const LaidGlyph*> glyphs = layout.Glyphs();
    ASSERT_EQ(glyphs.size(), 10u);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_EQ(glyphs[i]->source, static_cast<int>(i));
    }
    EXPECT_EQ(glyphs[1]->runByte, 2u);
    EXPECT_EQ(glyphs[3]->runByte, 1u);
    EXPECT_EQ(glyphs[2]->run, 1);
    EXPECT_EQ(glyphs[2]->face, FontFace::Bold);
    EXPECT_EQ(glyphs[6]->run, 2);
}

TEST(TextLayoutTests, PointsMapBackToCharactersAndRuns) {
    const TextLayout layout =
        Lay({Styled("voir le "), Styled("glossaire", FontFace::Bold), Styled(" ici")},
            {0, 0, 220, 300});
    for (const LaidGlyph* glyph : layout.Glyphs()) {
        const float midX = glyph->penX + glyph->advance * 0.5f;
        const float midY = glyph->baseline - 2;
        EXPECT_EQ(layout.SourceAt(midX, midY), glyph->source);
        EXPECT_EQ(layout.RunAt(midX, midY), glyph->run);
    }
    EXPECT_EQ(layout.SourceAt(-5, 10), -1);
    EXPECT_EQ(layout.SourceAt(10, layout.bounds.y + layout.bounds.height + 1), -1);
    EXPECT_EQ(layout.RunAt(1000, 10), -1);
}

TEST(TextLayoutTests, MalformedUtf8BecomesReplacementCharacters) {
    const TextLayout layout = Lay({Styled(std::string("a\xC3") + "b\xFF")}, {0, 0, 500, 100});
    EXPECT_EQ(LineText(layout.lines[0]), U"a\uFFFDb\uFFFD");
    EXPECT_EQ(layout.characterCount, 4);
}

TEST(TextLayoutTests, EmptyTextGivesOneEmptyLine) {
    const TextLayout layout = Lay({}, {0, 0, 100, 100});
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.lines[0].glyphs.empty());
    EXPECT_EQ(layout.SourceAt(1, 1), -1);
}

TEST(TextLayoutTests, NarrowNoBreakSpaceHasWidthAndDoesNotBreak) {
    const TextLayout layout = Lay({Styled("mot\u202f:")}, {0, 0, 1000, 100});
    ASSERT_EQ(layout.lines[0].glyphs.size(), 5u);
    EXPECT_GT(layout.lines[0].glyphs[3].advance, 0.0f);
    EXPECT_TRUE(layout.lines[0].glyphs[3].present);
}

} // namespace
} // namespace platform
