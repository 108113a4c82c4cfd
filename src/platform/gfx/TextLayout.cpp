#include "platform/gfx/TextLayout.hpp"

#include "platform/gfx/Utf8.hpp"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

constexpr char32_t LineFeed = U'\n';
constexpr char32_t NarrowNoBreakSpace = 0x202F;

struct Item {
    char32_t character;
    int run;
    int source;
    std::size_t runByte;
    FontFace face;
    int pixelSize;
    Color color;
    GlyphMetrics metrics;
};

bool IsBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}
bool IsSpace(char32_t c) {
    return IsBreakingSpace(c) || c == 0xA0 || c == NarrowNoBreakSpace;
}

GlyphMetrics MetricsOf(FontLibrary& fonts, FontFace face, int size, char32_t c) {
    if (c == U'\t') {
        c = U' ';
    }
    if (c == NarrowNoBreakSpace && !fonts.HasGlyph(face, c)) {
        // Open Sans lacks the narrow no-break space French puts before « ; : ! ? »: half a space.
        GlyphMetrics space = fonts.Metrics(face, size, U' ');
        space.advance *= 0.5f;
        return space;
    }
    return fonts.Metrics(face, size, c);
}

float KerningBetween(FontLibrary& fonts, const Item& left, const Item& right) {
    if (left.face != right.face || left.pixelSize != right.pixelSize ||
        left.character == LineFeed) {
        return 0;
    }
    return fonts.Kerning(left.face, left.pixelSize, left.character, right.character);
}

// Width of items [first, last) laid end to end, trailing spaces left out.
float RangeWidth(FontLibrary& fonts, const std::vector<Item>& items, std::size_t first,
                 std::size_t last) {
    while (last > first &&
           (IsSpace(items[last - 1].character) || items[last - 1].character == LineFeed)) {
        --last;
    }
    float width = 0;
    for (std::size_t i = first; i < last; ++i) {
        if (i > first) {
            width += KerningBetween(fonts, items[i - 1], items[i]);
        }
        width += items[i].metrics.advance;
    }
    return width;
}

struct Range {
    std::size_t first;
    std::size_t last;
};

std::vector<Range> BreakLines(FontLibrary& fonts, const std::vector<Item>& items, float maxWidth,
                              bool wrap) {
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
        const float kerning = i > start ? KerningBetween(fonts, items[i - 1], items[i]) : 0;
        const float next = width + kerning + items[i].metrics.advance;
        if (wrap && !IsBreakingSpace(c) && next > maxWidth && i > start) {
            const std::size_t breakAt = breakAfterSpace > start ? breakAfterSpace : i;
            lines.push_back({start, breakAt});
            start = breakAt;
            breakAfterSpace = 0;
            width = 0;
            for (std::size_t k = start; k <= i; ++k) {
                if (k > start) {
                    width += KerningBetween(fonts, items[k - 1], items[k]);
                }
                width += items[k].metrics.advance;
            }
            continue;
        }
        width = next;
        if (IsBreakingSpace(c)) {
            breakAfterSpace = i + 1;
        }
    }
    if (start < items.size() || items.empty() || items.back().character == LineFeed) {
        lines.push_back({start, items.size()});
    }
    return lines;
}

} // namespace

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
            if (c == U'\r') {
                ++source;
                continue;
            }
            const GlyphMetrics metrics =
                c == LineFeed ? GlyphMetrics{} : MetricsOf(fonts, style.face, size, c);
            items.push_back({c, static_cast<int>(r), source, offsets[k], style.face, size,
                             style.color, metrics});
            ++source;
        }
    }

    TextLayout layout;
    layout.characterCount = source;
    const float lineSpacing = options.lineSpacing > 0 ? options.lineSpacing : 1.0f;
    const std::vector<Range> ranges = BreakLines(fonts, items, box.width, options.wrap);

    // Style of an empty line: the character before it, else the first run, else the default.
    TextStyle fallback = runs.empty() ? TextStyle{} : runs.front().style;
    float top = 0;
    float widest = 0;
    for (const Range& range : ranges) {
        TextLine line;
        float ascender = 0;
        float height = 0;
        if (range.first < range.last) {
            for (std::size_t i = range.first; i < range.last; ++i) {
                const LineMetrics m = fonts.Line(items[i].face, items[i].pixelSize);
                ascender = std::max(ascender, m.ascender);
                height = std::max(height, m.lineHeight);
            }
            line.firstSource = items[range.first].source;
            line.endSource = items[range.last - 1].source + 1;
        } else {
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
        line.baseline = top + ascender + (line.height - height) * 0.5f;
        line.width = RangeWidth(fonts, items, range.first, range.last);
        float pen = 0;
        for (std::size_t i = range.first; i < range.last; ++i) {
            const Item& item = items[i];
            if (item.character == LineFeed) {
                continue;
            }
            if (i > range.first) {
                pen += KerningBetween(fonts, items[i - 1], item);
            }
            LaidGlyph glyph;
            glyph.character = item.character;
            glyph.run = item.run;
            glyph.source = item.source;
            glyph.runByte = item.runByte;
            glyph.face = item.face;
            glyph.pixelSize = item.pixelSize;
            glyph.color = item.color;
            glyph.penX = pen;
            glyph.baseline = line.baseline;
            glyph.advance = item.metrics.advance;
            glyph.present = item.metrics.present || IsSpace(item.character);
            if (!IsSpace(item.character)) {
                glyph.x = pen + static_cast<float>(item.metrics.bearingX);
                glyph.y = line.baseline - static_cast<float>(item.metrics.bearingY);
                glyph.width = static_cast<float>(item.metrics.width);
                glyph.height = static_cast<float>(item.metrics.height);
            }
            line.glyphs.push_back(glyph);
            pen += item.metrics.advance;
        }
        widest = std::max(widest, line.width);
        top += line.height;
        layout.lines.push_back(std::move(line));
    }

    const float totalHeight = top;
    float offsetY = box.y;
    if (options.verticalAlign == TextVerticalAlign::Middle) {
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
        left = std::min(left, offsetX);
        line.top += offsetY;
        line.baseline += offsetY;
        for (LaidGlyph& glyph : line.glyphs) {
            glyph.penX += offsetX;
            glyph.x += offsetX;
            glyph.baseline += offsetY;
            glyph.y += offsetY;
        }
    }
    layout.bounds = {layout.lines.empty() ? box.x : left, offsetY, widest, totalHeight};
    return layout;
}

int TextLayout::SourceAt(float x, float y) const {
    for (const TextLine& line : lines) {
        if (y < line.top || y >= line.top + line.height) {
            continue;
        }
        for (const LaidGlyph& glyph : line.glyphs) {
            if (x >= glyph.penX && x < glyph.penX + glyph.advance) {
                return glyph.source;
            }
        }
        return -1;
    }
    return -1;
}

int TextLayout::RunAt(float x, float y) const {
    const int source = SourceAt(x, y);
    if (source < 0) {
        return -1;
    }
    for (const TextLine& line : lines) {
        for (const LaidGlyph& glyph : line.glyphs) {
            if (glyph.source == source) {
                return glyph.run;
            }
        }
    }
    return -1;
}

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
