/*
 * Checks the parser that splits markup into plain text, a list of link targets and style runs.
 * Runs cover half-open byte ranges of the plain text and carry bold, font, colour, a link index
 * and the offset in the markup where they begin. Fixed examples pin down the accepted tags and the
 * fate of malformed ones, and a seeded random test then checks the structural rules that hold for
 * whatever input comes in.
 */
#include "platform/ui/RichTextMarkup.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(RichTextMarkup, ReadsLinksFontsBoldAndColours) {
    const RichText text = ParseRichText("Une <link=galenicform>forme <b>galénique</b></link> et "
                                        "<font=\"OpenSans-ExtraBold SDF\">gras</font> "
                                        "<color=#FF8000>orange</color>.");
    EXPECT_EQ(text.plain, "Une forme galénique et gras orange.");
    ASSERT_EQ(text.links.size(), 1u);
    EXPECT_EQ(text.links[0], "galenicform");

    // Offsets count bytes, not characters: the accented letter takes two, so positions are
    // searched for instead of written as numbers.
    const size_t forme = text.plain.find("forme");
    const size_t galenique = text.plain.find("galénique");
    const size_t gras = text.plain.find("gras");
    const size_t orange = text.plain.find("orange");
    EXPECT_EQ(text.LinkAt(0), -1);
    EXPECT_EQ(text.LinkAt(forme), 0);
    EXPECT_EQ(text.LinkAt(galenique), 0);
    // The space right after the link's last letter is already outside it, because the end of the
    // range is exclusive.
    EXPECT_EQ(text.LinkAt(text.plain.find(" et")), -1);

    auto runAt = [&](size_t offset) -> const RichTextRun& {
        for (const auto& run : text.runs) {
            if (offset >= run.begin && offset < run.end) {
                return run;
            }
        }
        ADD_FAILURE() << "no run at " << offset;
        // A reference has to be returned even after the failure is recorded; this relies on the
        // text having at least one run.
        return text.runs.front();
    };
    EXPECT_FALSE(runAt(forme).bold);
    EXPECT_TRUE(runAt(galenique).bold);
    EXPECT_EQ(runAt(gras).font, "OpenSans-ExtraBold SDF");
    EXPECT_EQ(runAt(orange).color, 0xFF8000u);
    EXPECT_TRUE(runAt(orange).hasColor);
    EXPECT_FALSE(runAt(gras).hasColor);
    // The source offset points past the opening tags, at the first visible byte of the run.
    EXPECT_EQ(runAt(galenique).sourceBegin, std::string("Une <link=galenicform>forme <b>").size());
}

TEST(RichTextMarkup, AcceptsQuotedValuesAndAnyLetterCase) {
    const RichText text = ParseRichText("<LINK=\"a@b.fr\">x</Link><FONT=Name>y</font>");
    EXPECT_EQ(text.plain, "xy");
    ASSERT_EQ(text.links.size(), 1u);
    EXPECT_EQ(text.links[0], "a@b.fr");
    // Only tag names ignore case; the value keeps its capital letter.
    EXPECT_EQ(text.runs.back().font, "Name");
}

TEST(RichTextMarkup, NestsAndRestoresStyles) {
    const RichText text = ParseRichText(
        "<color=#010203>a<color=#0A0B0C>b</color>c</color>d<link=1>e<link=2>f</link>g");
    EXPECT_EQ(text.plain, "abcdefg");
    std::vector<uint32_t> colours;
    std::vector<int> links;
    // Each byte adds one entry per run that contains it, so the seven expected entries also show
    // that runs neither overlap nor leave gaps.
    for (size_t i = 0; i < text.plain.size(); ++i) {
        for (const auto& run : text.runs) {
            if (i >= run.begin && i < run.end) {
                // The filler lies outside the 24-bit colour range, so it cannot be confused with a
                // parsed colour.
                colours.push_back(run.hasColor ? run.color : 0xFFFFFFFFu);
                links.push_back(run.link);
            }
        }
    }
    EXPECT_EQ(colours, (std::vector<uint32_t>{0x010203, 0x0A0B0C, 0x010203, 0xFFFFFFFF, 0xFFFFFFFF,
                                              0xFFFFFFFF, 0xFFFFFFFF}));
    // Closing the inner link returns to the outer one, index 0, which then stays open to the end
    // of the text.
    EXPECT_EQ(links, (std::vector<int>{-1, -1, -1, -1, 0, 1, 0}));
}

// An opening tag with a missing, empty, invalid or unexpected value stays visible, while a known
// closing tag is dropped even when nothing is open. That is why the rejected red tag remains in
// the text but its closing tag does not.
TEST(RichTextMarkup, KeepsWhatIsNotATagAsText) {
    const struct {
        const char* markup;
        const char* plain;
    } cases[] = {
        {"a < b", "a < b"},
        {"a <b", "a <b"},
        {"<i>x</i>", "<i>x</i>"},
        {"<color=red>x</color>", "<color=red>x"},
        {"<color=#12345G>x", "<color=#12345G>x"},
        {"<link>x</link>", "<link>x"},
        {"<font=\"\">x</font>", "<font=\"\">x"},
        {"</b></link></font></color>x", "x"},
        {"<b=1>x", "<b=1>x"},
        {"<<b>>", "<>"},
        {"<", "<"},
        {">", ">"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRichText(c.markup).plain, c.plain) << "markup: " << c.markup;
    }
}

TEST(RichTextMarkup, LongUnclosedTagStaysText) {
    // Without a closing bracket there is no tag, however long the value gets.
    const std::string markup = "<link=" + std::string(10000, 'x');
    EXPECT_EQ(ParseRichText(markup).plain, markup);
}

// Seeded random markup built from tag fragments, quotes, brackets and multi-byte text:
// the parser must end, keep its runs ordered and contiguous, and never show a byte that
// was not in the markup.
TEST(RichTextMarkup, SurvivesRandomMalformedMarkup) {
    const std::vector<std::string> pieces = {
        "<",      ">",       "/",      "=",       "\"",      "#",        "<b>",     "</b>",
        "<link=", "</link>", "<font=", "</font>", "<color=", "#FF00",    "#FFAA00", "</color>",
        "link",   "font",    "b",      "color",   "é",       "\xC3",     "\xFF",    " ",
        "\\n",    "mot",     "<<",     ">>",      "\n",      "<link=\"", "\"x\">",  "@",
    };
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 60);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int iteration = 0; iteration < 20000; ++iteration) {
        std::string markup;
        const int count = length(rng);
        for (int i = 0; i < count; ++i) {
            // Every seventh piece is one arbitrary byte, possibly zero or a broken part of a UTF-8
            // sequence, which the fixed pieces would not cover.
            if (i % 7 == 6) {
                markup += static_cast<char>(byte(rng));
            } else {
                markup += pieces[pick(rng)];
            }
        }
        const RichText text = ParseRichText(markup);
        ASSERT_LE(text.plain.size(), markup.size()) << markup;
        size_t expectedBegin = 0;
        for (const auto& run : text.runs) {
            // Starting each run where the last one ended, with no empty runs, and ending at the
            // text size proves full coverage. Empty text must therefore have no runs at all.
            ASSERT_EQ(run.begin, expectedBegin) << markup;
            ASSERT_LT(run.begin, run.end) << markup;
            ASSERT_LT(run.sourceBegin, markup.size()) << markup;
            ASSERT_EQ(markup[run.sourceBegin], text.plain[run.begin]) << markup;
            // The cast keeps the comparison signed; as an unsigned number, the -1 of a run without
            // a link would look huge.
            ASSERT_LT(run.link, static_cast<int>(text.links.size())) << markup;
            expectedBegin = run.end;
        }
        ASSERT_EQ(expectedBegin, text.plain.size()) << markup;
        // Visible bytes appear in the markup in the same order.
        size_t cursor = 0;
        for (const char c : text.plain) {
            // Taking the earliest match is enough to decide whether the text is a subsequence of
            // the markup. Stepping past it stops one markup byte from serving two visible ones.
            cursor = markup.find(c, cursor);
            ASSERT_NE(cursor, std::string::npos) << markup;
            ++cursor;
        }
    }
}

} // namespace
} // namespace platform
