/*
 * Turns styled runs of UTF-8 text into positioned glyphs inside a box, and maps points back to
 * characters. LayOutText flattens the runs into one item per character, has ShapeItems turn them
 * into glyphs and spread the advances over the items, and lets BreakLines cut the items into
 * ranges by those advances. It then places the glyphs line by line from the origin and finally
 * shifts everything by the alignment. Items, glyphs and ranges all stay in text order, which lets
 * one running index hand the glyphs out to the lines.
 */
#include "platform/gfx/TextLayout.hpp"

#include "platform/gfx/Utf8.hpp"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

constexpr char32_t LineFeed = U'\n';
constexpr char32_t NoBreakSpace = 0xA0;
constexpr char32_t NarrowNoBreakSpace = 0x202F;

// One source character.
struct Item {
    char32_t character;
    int run;
    // Index of the character over all runs together, with the carriage returns that get no item
    // counted too.
    int source;
    // Where the character starts in its run's UTF-8 text, in bytes.
    std::size_t runByte;
    FontFace face;
    int pixelSize;
    Color color;
    // The character's share of its glyphs' advances.
    float advance = 0;
    // A line may be cut before it (not inside a ligature).
    bool clusterStart = true;
};

// One shaped glyph and the items it stands for.
struct Placed {
    ShapedGlyph shaped;
    std::size_t firstItem;
    // The whole count on a cluster's first glyph and 0 on its others, so the sum over the glyphs
    // counts no character twice.
    int items;
};

// Lines may break after these alone; the no-break spaces count as spaces just for trimming widths
// and for drawing nothing.
bool IsBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}
bool IsSpace(char32_t c) {
    return IsBreakingSpace(c) || c == NoBreakSpace || c == NarrowNoBreakSpace;
}
// French typography: these never start a line...
bool NoBreakBefore(char32_t c) {
    return c == U';' || c == U':' || c == U'!' || c == U'?' || c == U'»';
}
// ...and this never ends one.
bool NoBreakAfter(char32_t c) {
    return c == U'«';
}

// Shapes each stretch of one face and size between line feeds; fills the items' advances and
// returns the glyphs in text order.
std::vector<Placed> ShapeItems(FontLibrary& fonts, std::vector<Item>& items) {
    std::vector<Placed> placed;
    std::size_t start = 0;
    while (start < items.size()) {
        if (items[start].character == LineFeed) {
            ++start;
            continue;
        }
        std::size_t end = start + 1;
        // Offsets within the stretch at which a new run begins, handed to the shaper with the
        // text. A stretch starting at item 4 whose run changes at item 7 gives 3.
        std::vector<int> keepApart;
        while (end < items.size() && items[end].character != LineFeed &&
               items[end].face == items[start].face &&
               items[end].pixelSize == items[start].pixelSize) {
            if (items[end].run != items[end - 1].run) {
                keepApart.push_back(static_cast<int>(end - start));
            }
            ++end;
        }
        std::u32string text;
        for (std::size_t i = start; i < end; ++i) {
            // A tab is shaped as a space while its item stays a tab. Each item adds exactly one
            // character, so a cluster number is also an offset from start.
            text.push_back(items[i].character == U'\t' ? U' ' : items[i].character);
        }
        const std::vector<ShapedGlyph> glyphs =
            fonts.Shape(items[start].face, items[start].pixelSize, text, keepApart);
        // Glyphs of one cluster are consecutive; the cluster runs to the next one's start.
        for (std::size_t g = 0; g < glyphs.size();) {
            const int cluster = glyphs[g].cluster;
            std::size_t next = g;
            float advance = 0;
            while (next < glyphs.size() && glyphs[next].cluster == cluster) {
                advance += glyphs[next].advance;
                ++next;
            }
            // Relies on cluster numbers rising through the stretch. A glyph for "ffi" with an
            // advance of 15 covers three items: each gets 5, and only the first is a cluster
            // start, so no line is cut inside the ligature.
            const int clusterEnd =
                next < glyphs.size() ? glyphs[next].cluster : static_cast<int>(text.size());
            const int count = std::max(clusterEnd - cluster, 1);
            const std::size_t first = start + static_cast<std::size_t>(cluster);
            for (int k = 0; k < count; ++k) {
                items[first + static_cast<std::size_t>(k)].advance =
                    advance / static_cast<float>(count);
                items[first + static_cast<std::size_t>(k)].clusterStart = k == 0;
            }
            for (std::size_t k = g; k < next; ++k) {
                placed.push_back({glyphs[k], first, k == g ? count : 0});
            }
            g = next;
        }
        start = end;
    }
    return placed;
}

// Whether a line may end after the breaking space at i.
bool MayBreakAfterSpace(const std::vector<Item>& items, std::size_t i) {
    // Looks past the whole group of spaces on both sides, so "mot  !" gives no break at either
    // space, nor does a space that follows an opening guillemet. Spaces at the very start of the
    // text may be broken after.
    std::size_t after = i + 1;
    while (after < items.size() && IsBreakingSpace(items[after].character)) {
        ++after;
    }
    if (after < items.size() && NoBreakBefore(items[after].character)) {
        return false;
    }
    std::size_t before = i;
    while (before > 0 && IsBreakingSpace(items[before - 1].character)) {
        --before;
    }
    return before == 0 || !NoBreakAfter(items[before - 1].character);
}

bool IsNoBreakSpace(char32_t c) {
    return c == NoBreakSpace || c == NarrowNoBreakSpace;
}

// Whether a word too wide for the box may be cut before item k.
bool MayCutBefore(const std::vector<Item>& items, std::size_t k) {
    // Reads the item before k, so k must be at least 1; BreakLines asks just for positions past a
    // line's start.
    const char32_t c = items[k].character;
    const char32_t before = items[k - 1].character;
    return items[k].clusterStart && !NoBreakBefore(c) && !IsNoBreakSpace(c) &&
           !IsNoBreakSpace(before) && !NoBreakAfter(before);
}

// Width of items [first, last) laid end to end, trailing spaces left out.
float RangeWidth(const std::vector<Item>& items, std::size_t first, std::size_t last) {
    // No-break spaces at the end are trimmed as well, so the width used for alignment ends at the
    // last visible character.
    while (last > first &&
           (IsSpace(items[last - 1].character) || items[last - 1].character == LineFeed)) {
        --last;
    }
    float width = 0;
    for (std::size_t i = first; i < last; ++i) {
        width += items[i].advance;
    }
    return width;
}

// Half open: last is the item after the range. A line feed belongs to the line it ends.
struct Range {
    std::size_t first;
    std::size_t last;
};

// Fills each line as far as it goes. The ranges follow one another without gaps and cover every
// item, and at least one is returned.
std::vector<Range> BreakLines(const std::vector<Item>& items, float maxWidth, bool wrap) {
    std::vector<Range> lines;
    std::size_t start = 0;
    std::size_t breakAfterSpace = 0; // 0 means no break opportunity on this line yet
    float width = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const char32_t c = items[i].character;
        if (c == LineFeed) {
            lines.push_back({start, i + 1});
            start = i + 1;
            breakAfterSpace = 0;
            width = 0;
            continue;
        }
        const float next = width + items[i].advance;
        // A breaking space never starts a new line, so spaces may hang over the right edge. The
        // first item of a line is accepted whatever its width, which guarantees progress.
        if (wrap && !IsBreakingSpace(c) && next > maxWidth && i > start) {
            // With characters 10 wide and a box of 50, "abc def" overflows at the "e", item 5. The
            // last opportunity is 4, so the line becomes items 0 to 3 and the next one starts at
            // the "d".
            std::size_t breakAt = breakAfterSpace > start ? breakAfterSpace : i;
            if (breakAt == i) {
                // A word wider than the box: cut it where the rules allow; a piece that
                // cannot be cut (a number and its unit held by a no-break space) overflows.
                while (breakAt > start + 1 && !MayCutBefore(items, breakAt)) {
                    --breakAt;
                }
                // With no permitted cut the item stays on this line, and the search is repeated at
                // the next item that does not fit.
                if (!MayCutBefore(items, breakAt)) {
                    width = next;
                    continue;
                }
            }
            lines.push_back({start, breakAt});
            start = breakAt;
            breakAfterSpace = 0;
            width = 0;
            // The items carried over, including the current one, are measured again for the new
            // line: 20 for "de" in the example above.
            for (std::size_t k = start; k <= i; ++k) {
                width += items[k].advance;
            }
            continue;
        }
        width = next;
        if (IsBreakingSpace(c) && MayBreakAfterSpace(items, i)) {
            // The space stays on the line it ends. In a group of spaces the mark moves on to the
            // last one.
            breakAfterSpace = i + 1;
        }
    }
    // Empty text still gives one empty line, and "a" with a line feed gives the ranges 0 to 2 and
    // 2 to 2, so the line after the feed has a place and a height.
    if (start < items.size() || items.empty() || items.back().character == LineFeed) {
        lines.push_back({start, items.size()});
    }
    return lines;
}

} // namespace

// Works in two passes, because vertical alignment needs the total height: lines are first placed
// from the top left at 0, then moved into the box. The runs' text is not kept; glyphs refer to it
// by run, source and byte offset.
TextLayout LayOutText(FontLibrary& fonts, std::span<const TextRun> runs, const ScreenRect& box,
                      const TextLayoutOptions& options) {
    std::vector<Item> items;
    int source = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const TextStyle& style = runs[r].style;
        const int size = FontLibrary::PixelSize(style.size);
        std::vector<std::size_t> offsets;
        const std::u32string characters = DecodeUtf8(runs[r].text, &offsets);
        for (std::size_t k = 0; k < characters.size(); ++k) {
            const char32_t c = characters[k];
            // Carriage returns are dropped but still counted: in "a\r\nb" the "b" is the third
            // item and has source 3.
            if (c != U'\r') {
                items.push_back(
                    {c, static_cast<int>(r), source, offsets[k], style.face, size, style.color});
            }
            ++source;
        }
    }
    const std::vector<Placed> placed = ShapeItems(fonts, items);

    TextLayout layout;
    layout.characterCount = source;
    // A spacing of zero or less counts as 1.
    const float lineSpacing = options.lineSpacing > 0 ? options.lineSpacing : 1.0f;
    const std::vector<Range> ranges = BreakLines(items, box.width, options.wrap);

    // Style of an empty line: the character before it, else the first run, else the default.
    TextStyle fallback = runs.empty() ? TextStyle{} : runs.front().style;
    float top = 0;
    float widest = 0;
    std::size_t nextGlyph = 0;
    for (const Range& range : ranges) {
        TextLine line;
        float ascender = 0;
        float height = 0;
        if (range.first < range.last) {
            // The tallest face on the line sets its height, with trailing spaces and the line feed
            // taken into account too.
            for (std::size_t i = range.first; i < range.last; ++i) {
                const LineMetrics m = fonts.Line(items[i].face, items[i].pixelSize);
                ascender = std::max(ascender, m.ascender);
                height = std::max(height, m.lineHeight);
            }
            line.firstSource = items[range.first].source;
            line.endSource = items[range.last - 1].source + 1;
        } else {
            // Only the last range can be empty, for text without items or after a final line feed.
            // It takes the style of the item before it, if there is one, and its source position
            // is the end of the text.
            if (range.first > 0) {
                fallback.face = items[range.first - 1].face;
                fallback.size = static_cast<float>(items[range.first - 1].pixelSize);
            }
            const LineMetrics m = fonts.Line(fallback.face, FontLibrary::PixelSize(fallback.size));
            ascender = m.ascender;
            height = m.lineHeight;
            line.firstSource = line.endSource =
                range.first < items.size() ? items[range.first].source : layout.characterCount;
        }
        line.top = top;
        line.height = height * lineSpacing;
        // Extra spacing goes half above and half below the text: a height of 20 with spacing 1.5
        // and an ascender of 15 gives a line of 30 with its baseline 20 below the top.
        line.baseline = top + ascender + (line.height - height) * 0.5f;
        line.width = RangeWidth(items, range.first, range.last);
        float pen = 0;
        // The index runs on from line to line. Lines are not cut inside a cluster, so a glyph's
        // first item alone decides which line it belongs to.
        for (; nextGlyph < placed.size() && placed[nextGlyph].firstItem < range.last; ++nextGlyph) {
            const Placed& p = placed[nextGlyph];
            const Item& item = items[p.firstItem];
            const GlyphMetrics metrics = fonts.Metrics(item.face, item.pixelSize, p.shaped.glyph);
            LaidGlyph glyph;
            glyph.glyph = p.shaped.glyph;
            glyph.character = item.character;
            glyph.characters = p.items;
            glyph.run = item.run;
            glyph.source = item.source;
            glyph.runByte = item.runByte;
            glyph.face = item.face;
            glyph.pixelSize = item.pixelSize;
            glyph.color = item.color;
            glyph.penX = pen;
            glyph.baseline = line.baseline;
            glyph.advance = p.shaped.advance;
            glyph.originX = pen + p.shaped.offsetX;
            // Subtracted because y grows downwards here, as is the vertical bearing below.
            glyph.originY = line.baseline - p.shaped.offsetY;
            // A space counts as present even when the font has no glyph for it, since there is
            // nothing to draw.
            glyph.present = metrics.present || IsSpace(item.character);
            if (!IsSpace(item.character)) {
                glyph.x = glyph.originX + static_cast<float>(metrics.bearingX);
                glyph.y = glyph.originY - static_cast<float>(metrics.bearingY);
                glyph.width = static_cast<float>(metrics.width);
                glyph.height = static_cast<float>(metrics.height);
            }
            line.glyphs.push_back(glyph);
            pen += p.shaped.advance;
        }
        widest = std::max(widest, line.width);
        top += line.height;
        layout.lines.push_back(std::move(line));
    }

    const float totalHeight = top;
    float offsetY = box.y;
    if (options.verticalAlign == TextVerticalAlign::Middle) {
        // Text of height 60 in a box of 100 moves down by 20. Text taller than the box gives a
        // negative shift and sticks out equally at both ends.
        offsetY += (box.height - totalHeight) * 0.5f;
    } else if (options.verticalAlign == TextVerticalAlign::Bottom) {
        offsetY += box.height - totalHeight;
    }
    float left = box.x + box.width;
    for (TextLine& line : layout.lines) {
        float offsetX = box.x;
        if (options.align == TextAlign::Center) {
            offsetX += (box.width - line.width) * 0.5f;
        } else if (options.align == TextAlign::Right) {
            offsetX += box.width - line.width;
        }
        // Ends as the left edge of the line reaching furthest left, which lies outside the box
        // when a centred or right-aligned line is wider than it.
        left = std::min(left, offsetX);
        line.top += offsetY;
        line.baseline += offsetY;
        for (LaidGlyph& glyph : line.glyphs) {
            glyph.penX += offsetX;
            glyph.originX += offsetX;
            glyph.x += offsetX;
            glyph.baseline += offsetY;
            glyph.originY += offsetY;
            glyph.y += offsetY;
        }
    }
    layout.bounds = {layout.lines.empty() ? box.x : left, offsetY, widest, totalHeight};
    return layout;
}

namespace {

// Tests the span from pen to advance rather than the drawn shape, so spaces can be hit too. Both
// ranges are half open, so a point on a shared edge belongs to the later glyph or line. A glyph
// without advance is never found.
const LaidGlyph* GlyphAt(const TextLayout& layout, float x, float y) {
    for (const TextLine& line : layout.lines) {
        if (y < line.top || y >= line.top + line.height) {
            continue;
        }
        for (const LaidGlyph& glyph : line.glyphs) {
            if (x >= glyph.penX && x < glyph.penX + glyph.advance) {
                return &glyph;
            }
        }
        return nullptr;
    }
    return nullptr;
}

} // namespace

// Returns -1 where there is no glyph. The division is sound because a glyph that was hit has a
// positive advance.
int TextLayout::SourceAt(float x, float y) const {
    const LaidGlyph* glyph = GlyphAt(*this, x, y);
    if (glyph == nullptr) {
        return -1;
    }
    if (glyph->characters <= 1) {
        return glyph->source;
    }
    // A ligature's width is shared evenly: three characters with the pen at 100 and an advance of
    // 15, hit at 107, give 1.4, so the second character. The clamp guards against rounding at the
    // right edge.
    const auto share = static_cast<int>((x - glyph->penX) / glyph->advance *
                                        static_cast<float>(glyph->characters));
    return glyph->source + std::clamp(share, 0, glyph->characters - 1);
}

int TextLayout::RunAt(float x, float y) const {
    const LaidGlyph* glyph = GlyphAt(*this, x, y);
    return glyph != nullptr ? glyph->run : -1;
}

// The pointers refer into lines and stay valid only while the layout lives and its lines are not
// changed.
std::vector<const LaidGlyph*> TextLayout::Glyphs() const {
    std::vector<const LaidGlyph*> result;
    for (const TextLine& line : lines) {
        for (const LaidGlyph& glyph : line.glyphs) {
            result.push_back(&glyph);
        }
    }
    return result;
}

} // namespace platform
