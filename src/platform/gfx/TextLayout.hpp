#pragma once
// Lays styled text runs out in a rectangle: line wrapping at spaces, explicit line breaks,
// kerning, horizontal and vertical alignment. Needs FreeType metrics only (no drawing
// context), so the UI toolkit can lay out and hit-test text headless.
//
// Coordinates: pixels, x to the right, y downwards, the rectangle's top-left corner given.
// Every glyph keeps the index of its source character so a point maps back to a character
// (and from there to whatever the caller attached to that character, such as a link).
#include "platform/core/Color.hpp"
#include "platform/gfx/FontLibrary.hpp"
#include "platform/gfx/ScreenRect.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct TextStyle {
    FontFace face = FontFace::Regular;
    float size = 24;
    Color color = Color(1, 1, 1, 1);
};

// A piece of UTF-8 text in one style.
struct TextRun {
    std::string text;
    TextStyle style;
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextLayoutOptions {
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = true;
    // Multiplies each line's natural height.
    float lineSpacing = 1;
};

struct LaidGlyph {
    char32_t character = 0;
    // Index of the run the character came from.
    int run = 0;
    // Index of the character (code point) in all runs' texts taken end to end.
    int source = 0;
    // Byte offset of the character in its run's UTF-8 text.
    std::size_t runByte = 0;
    FontFace face = FontFace::Regular;
    int pixelSize = 0;
    Color color;
    // Pen position on the baseline, kerning applied.
    float penX = 0;
    float baseline = 0;
    float advance = 0;
    // Bitmap box (empty for spaces).
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    // False when the face has no glyph for the character (drawn as the face's blank box).
    bool present = true;
};

struct TextLine {
    float top = 0;
    float height = 0;
    float baseline = 0;
    // Drawn width, trailing spaces left out.
    float width = 0;
    // Source range [firstSource, endSource), the breaking space or line feed included.
    int firstSource = 0;
    int endSource = 0;
    std::vector<LaidGlyph> glyphs;
};

struct TextLayout {
    std::vector<TextLine> lines;
    // Union of the lines: width of the widest line, height of all lines.
    ScreenRect bounds;
    int characterCount = 0;

    // The source character whose cell (pen advance by line height) holds the point, or -1.
    int SourceAt(float x, float y) const;
    // The run of the character under the point, or -1.
    int RunAt(float x, float y) const;
    // Every glyph of every line in order.
    std::vector<const LaidGlyph*> Glyphs() const;
};

TextLayout LayOutText(FontLibrary& fonts, std::span<const TextRun> runs, const ScreenRect& box,
                      const TextLayoutOptions& options = {});

} // namespace platform
