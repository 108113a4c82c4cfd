/*
 * Lays out styled runs with the real shared fonts and checks line breaks, glyph positions and the
 * mapping from points back to characters. Small helpers build runs, call the layout and turn lines
 * back into text; expected positions come from font metrics or from relations between glyphs, not
 * from fixed pixel values. Source indices count characters across all runs, and many tests rely on
 * them. The first tests check the font library itself, since the layout depends on its glyphs,
 * advances and size rounding.
 */
#include "platform/gfx/TextLayout.hpp"
#include "platform/gfx/Utf8.hpp"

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

// Spaces at a line break stay in their line's glyphs while line feeds leave none, so joining the
// lines of a wrapped text gives back its characters.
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
            // A glyph can exist and still be blank, so each one is also rasterized and must have a
            // bitmap with some area.
            const GlyphBitmap bitmap = FontLibrary::Shared().Rasterize(
                face, 24, FontLibrary::Shared().GlyphIndex(face, c));
            EXPECT_GT(bitmap.width * bitmap.height, 0) << "U+" << std::hex << unsigned(c);
        }
    }
}

TEST(FontLibraryTests, HeavierFacesAreWider) {
    FontLibrary& fonts = FontLibrary::Shared();
    auto advance = [&fonts](FontFace face) {
        return fonts.Metrics(face, 32, fonts.GlyphIndex(face, U'm')).advance;
    };
    const float regular = advance(FontFace::Regular);
    const float bold = advance(FontFace::Bold);
    const float extraBold = advance(FontFace::ExtraBold);
    EXPECT_LT(regular, bold);
    EXPECT_LT(bold, extraBold);
}

TEST(FontLibraryTests, PixelSizeRoundsHalvesToEvenAndStaysInRange) {
    // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Results are held between 1
    // and 512, and NaN, which has no valid conversion to an integer, gives 1.
    EXPECT_EQ(FontLibrary::PixelSize(12.5f), 12);
    EXPECT_EQ(FontLibrary::PixelSize(13.5f), 14);
    EXPECT_EQ(FontLibrary::PixelSize(-4), 1);
    EXPECT_EQ(FontLibrary::PixelSize(1e9f), 512);
    EXPECT_EQ(FontLibrary::PixelSize(std::numeric_limits<float>::quiet_NaN()), 1);
}

// The glyph's advance straight from the font, without kerning, for comparison with positions that
// the layout computed.
float Advance(FontFace face, float size, char32_t c) {
    FontLibrary& fonts = FontLibrary::Shared();
    return fonts.Metrics(face, FontLibrary::PixelSize(size), fonts.GlyphIndex(face, c)).advance;
}

// The font's kerning reaches the layout: the second letter of each pair is drawn closer
// than the first letter's own advance, a pair the font does not kern is not.
TEST(TextLayoutTests, KerningPairsDrawCloser) {
    for (const char* pair : {"AV", "Te", "L\u2019", "Vo", "HH"}) {
        SCOPED_TRACE(pair);
        const TextLayout layout = Lay({Styled(pair, FontFace::Regular, 64)}, {0, 0, 1000, 200});
        ASSERT_EQ(layout.lines.size(), 1u);
        const std::vector<const LaidGlyph*> glyphs = layout.Glyphs();
        ASSERT_EQ(glyphs.size(), 2u);
        // The box starts at x = 0, so this is where the second letter would be drawn without
        // kerning. "HH" is the control pair that must land exactly there.
        const float own = Advance(FontFace::Regular, 64, glyphs[0]->character);
        if (std::string(pair) == "HH") {
            EXPECT_FLOAT_EQ(glyphs[1]->originX, own);
        } else {
            EXPECT_LT(glyphs[1]->originX, own - 1.0f);
        }
        // Kerning moves where a glyph is drawn (originX), while the cells (penX and advance) stay
        // edge to edge. Points between two letters therefore still hit one of them, and the line
        // width is the sum of the cells.
        EXPECT_FLOAT_EQ(glyphs[1]->penX, glyphs[0]->penX + glyphs[0]->advance)
            << "cells follow each other";
        EXPECT_FLOAT_EQ(layout.lines[0].width, glyphs[0]->advance + glyphs[1]->advance);
    }
}

TEST(TextLayoutTests, NoKerningAcrossFaces) {
    const TextLayout split = Lay(
        {Styled("A", FontFace::Regular, 64), Styled("V", FontFace::Bold, 64)}, {0, 0, 1000, 200});
    // "AV" is kerned within one face, but here the V comes from the bold one, so it must start at
    // the full advance of the A.
    EXPECT_FLOAT_EQ(split.lines[0].glyphs[1].originX, Advance(FontFace::Regular, 64, U'A'));
}

// Open Sans joins f and i: one glyph for two characters, each character keeping half its
// cell so a point still finds the character under it. A link or style change in between
// keeps the letters apart.
TEST(TextLayoutTests, LigaturesStandForEveryCharacterOfTheirCell) {
    // "fin" gives two glyphs: the joined pair, which stands for characters 0 and 1, and the n,
    // whose source is therefore 2.
    const TextLayout joined = Lay({Styled("fin")}, {0, 0, 1000, 200});
    const std::vector<const LaidGlyph*> glyphs = joined.Glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0]->characters, 2);
    EXPECT_NE(glyphs[0]->glyph, FontLibrary::Shared().GlyphIndex(FontFace::Regular, U'f'));
    EXPECT_EQ(glyphs[1]->source, 2);
    const float y = glyphs[0]->baseline - 2;
    // A quarter of the way into the shared cell is in the half of the f, and three quarters is in
    // the half of the i.
    EXPECT_EQ(joined.SourceAt(glyphs[0]->penX + glyphs[0]->advance * 0.25f, y), 0);
    EXPECT_EQ(joined.SourceAt(glyphs[0]->penX + glyphs[0]->advance * 0.75f, y), 1);

    // The same letters and style, but split into two runs, must give three glyphs, so that each
    // keeps its own run number.
    const TextLayout apart = Lay({Styled("f"), Styled("in")}, {0, 0, 1000, 200});
    ASSERT_EQ(apart.Glyphs().size(), 3u);
    EXPECT_EQ(apart.Glyphs()[1]->run, 1);
    EXPECT_EQ(apart.Glyphs()[1]->character, U'i');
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
    // Equal to the whole input, so the space at each break is kept at the end of its line and not
    // dropped.
    EXPECT_EQ(joined, U"La molécule traverse la paroi de l’estomac puis rejoint le foie.");
    for (std::size_t i = 1; i < layout.lines.size(); ++i) {
        // Lines share their boundary index: one ends where the next begins, with no character
        // skipped or counted twice.
        EXPECT_EQ(layout.lines[i].firstSource, layout.lines[i - 1].endSource);
        EXPECT_FLOAT_EQ(layout.lines[i].top, layout.lines[i - 1].top + layout.lines[i - 1].height);
    }
    EXPECT_EQ(layout.lines.back().endSource, layout.characterCount);
}

TEST(TextLayoutTests, AWordWiderThanTheBoxIsCutBetweenCharacters) {
    const TextLayout layout = Lay({Styled("anticonstitutionnellement")}, {0, 0, 100, 400});
    ASSERT_GT(layout.lines.size(), 1u);
    for (const TextLine& line : layout.lines) {
        // There is no space to break at, so the word is cut. Each line must still take at least
        // one glyph, or the layout would make no progress.
        EXPECT_FALSE(line.glyphs.empty());
        EXPECT_LE(line.width, 100.0f);
    }
}

TEST(TextLayoutTests, WithoutWrapOnlyLineFeedsBreak) {
    // The first line runs well past the 50-wide box and must stay whole; only the line feed starts
    // a new one.
    const TextLayout layout = Lay({Styled("une ligne bien plus large que la boîte\ndeux")},
                                  {0, 0, 50, 50}, {.wrap = false});
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(LineText(layout.lines[1]), U"deux");
    EXPECT_GT(layout.lines[0].width, 50.0f);
}

TEST(TextLayoutTests, EmptyLinesKeepTheirHeight) {
    const TextLayout layout = Lay({Styled("a\n\nb\n")}, {0, 0, 500, 500});
    // The four lines are "a", an empty one, "b", and another empty one after the final line feed.
    ASSERT_EQ(layout.lines.size(), 4u);
    EXPECT_TRUE(layout.lines[1].glyphs.empty());
    EXPECT_GT(layout.lines[1].height, 0.0f);
    EXPECT_FLOAT_EQ(layout.bounds.height, 4 * layout.lines[0].height);
}

// Expected places are given as fractions of the free space, so the cases need no measured text
// width. With a 200-wide line in a box 600 wide starting at x = 100, a fraction of 0.5 puts the
// left edge at 100 + 400 * 0.5 = 300.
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
    // The bounds follow the aligned text, not the box it was placed in.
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
    // If the three spaces counted towards the aligned width, the second word would start further
    // left than the first.
    EXPECT_FLOAT_EQ(plain.lines[0].glyphs[0].penX, spaced.lines[0].glyphs[0].penX);
}

TEST(TextLayoutTests, SourceIndicesCountCharactersAcrossRuns) {
    // "é" is two bytes: indices count characters, not bytes; "fi" is one glyph.
    const TextLayout layout =
        Lay({Styled("é "), Styled("lien", FontFace::Bold), Styled(" fin")}, {0, 0, 800, 100});
    const std::vector<const LaidGlyph*> glyphs = layout.Glyphs();
    // The jump from 7 to 9 is the ligature of "fin", which uses up characters 7 and 8. That makes
    // nine glyphs for ten characters.
    const std::vector<int> sources = {0, 1, 2, 3, 4, 5, 6, 7, 9};
    ASSERT_EQ(glyphs.size(), sources.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_EQ(glyphs[i]->source, sources[i]);
    }
    // Unlike the source index, runByte is a byte offset that starts again in each run: the space
    // after the two-byte "é" is at 2, and the i of "lien" is at 1.
    EXPECT_EQ(glyphs[1]->runByte, 2u);
    EXPECT_EQ(glyphs[3]->runByte, 1u);
    EXPECT_EQ(glyphs[2]->run, 1);
    EXPECT_EQ(glyphs[2]->face, FontFace::Bold);
    EXPECT_EQ(glyphs[6]->run, 2);
    EXPECT_EQ(layout.characterCount, 10);
}

TEST(TextLayoutTests, PointsMapBackToCharactersAndRuns) {
    const TextLayout layout =
        Lay({Styled("voir le "), Styled("glossaire", FontFace::Bold), Styled(" ici")},
            {0, 0, 220, 300});
    for (const LaidGlyph* glyph : layout.Glyphs()) {
        // The middle of a cell and a point just above the baseline are well inside the glyph's
        // line. The text has no joined letters, so each cell belongs to one character.
        const float midX = glyph->penX + glyph->advance * 0.5f;
        const float midY = glyph->baseline - 2;
        EXPECT_EQ(layout.SourceAt(midX, midY), glyph->source);
        EXPECT_EQ(layout.RunAt(midX, midY), glyph->run);
    }
    // Points left of the text, below the last line and right of the box hit nothing and give -1.
    EXPECT_EQ(layout.SourceAt(-5, 10), -1);
    EXPECT_EQ(layout.SourceAt(10, layout.bounds.y + layout.bounds.height + 1), -1);
    EXPECT_EQ(layout.RunAt(1000, 10), -1);
}

TEST(TextLayoutTests, MalformedUtf8BecomesReplacementCharacters) {
    // The literal is split because a hex escape takes in every hex digit that follows, and the b
    // would become part of it. The lead byte without its continuation gives one replacement and
    // must not swallow the b; the invalid last byte gives another.
    const TextLayout layout = Lay({Styled(std::string("a\xC3") + "b\xFF")}, {0, 0, 500, 100});
    EXPECT_EQ(LineText(layout.lines[0]), U"a\uFFFDb\uFFFD");
    EXPECT_EQ(layout.characterCount, 4);
}

TEST(TextLayoutTests, EmptyTextGivesOneEmptyLine) {
    // Even with no runs there is one line, so callers can read lines[0], but a point inside the
    // box still finds no character.
    const TextLayout layout = Lay({}, {0, 0, 100, 100});
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.lines[0].glyphs.empty());
    EXPECT_EQ(layout.SourceAt(1, 1), -1);
}

TEST(TextLayoutTests, NoBreakSpacesHaveTheirWidths) {
    const TextLayout layout = Lay({Styled("a\u202f:\u00a0b c")}, {0, 0, 1000, 100});
    const std::vector<const LaidGlyph*> glyphs = layout.Glyphs();
    ASSERT_EQ(glyphs.size(), 7u);
    // Glyph 5 is the ordinary space between b and c, used as the measure for the two no-break
    // spaces at 1 and 3.
    const float space = glyphs[5]->advance;
    EXPECT_NEAR(glyphs[1]->advance, space / 2, 0.01f) << "the narrow space is half a space";
    EXPECT_TRUE(glyphs[1]->present);
    EXPECT_NEAR(glyphs[3]->advance, space, 0.01f);
}

// Strips ordinary spaces and line feeds only. No-break spaces are left in place so that the checks
// on a line's last character can still see them.
std::u32string Trimmed(std::u32string text) {
    while (!text.empty() && (text.back() == U' ' || text.back() == U'\n')) {
        text.pop_back();
    }
    return text;
}

// French typography at every width: no line starts with ; : ! ? or », none ends with «, the
// no-break spaces hold their neighbours together, and no character is lost.
TEST(TextLayoutTests, NoPunctuationMarkStartsALineAtAnyWidth) {
    const std::u32string text =
        U"Quelle dose faut-il ? Le foie : il dégrade « vite » le PA ; voilà ! Puis 500\u00a0mg "
        U"et encore\u202f! « Fin »";
    // Laid out in a very wide box to get the full one-line width, which is the upper limit for the
    // widths tried below.
    const TextLayout reference =
        Lay({Styled(EncodeUtf8(text), FontFace::Regular, 24)}, {0, 0, 10000, 100});
    ASSERT_EQ(reference.lines.size(), 1u);
    int checked = 0;
    for (float width = 40; width < reference.lines[0].width; width += 3) {
        SCOPED_TRACE(width);
        const TextLayout layout =
            Lay({Styled(EncodeUtf8(text), FontFace::Regular, 24)}, {0, 0, width, 2000});
        std::u32string joined;
        for (const TextLine& line : layout.lines) {
            const std::u32string shown = Trimmed(LineText(line));
            joined += LineText(line);
            // A line of spaces alone is empty after trimming, and front() or back() on it would be
            // undefined. Its characters were already added to the joined text above.
            if (shown.empty()) {
                continue;
            }
            EXPECT_EQ(std::u32string(U";:!?»").find(shown.front()), std::u32string::npos)
                << "a line starts with a punctuation mark";
            EXPECT_NE(shown.back(), U'«') << "a line ends with «";
            EXPECT_NE(shown.front(), U'\u00a0');
            EXPECT_NE(shown.front(), U'\u202f');
            EXPECT_NE(shown.back(), U'\u00a0');
            EXPECT_NE(shown.back(), U'\u202f');
        }
        EXPECT_EQ(joined, text);
        // Counts only the widths at which the text really wrapped. The check after the loop makes
        // sure that there were enough of them for the result to mean something.
        checked += layout.lines.size() > 1 ? 1 : 0;
    }
    EXPECT_GT(checked, 50);
}

} // namespace
} // namespace platform
