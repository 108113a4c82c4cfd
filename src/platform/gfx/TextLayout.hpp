#pragma once
// Lays styled text runs out in a rectangle: shaping (kerning, ligatures), line wrapping at
// spaces by the rules of French typography, explicit line breaks, horizontal and vertical
// alignment. Needs no drawing context, so the UI toolkit can lay out and hit-test text
// headless.
//
// Coordinates: pixels, x to the right, y downwards, the rectangle's top-left corner given.
// Every glyph keeps the index of its source character so a point maps back to a character
// (and from there to whatever the caller attached to that character, such as a link).
//
// Lines break after an ordinary space or tab, never before ; : ! ? or », nor after «, so no
// punctuation mark starts a line; no-break spaces (U+00A0, U+202F) never break.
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

// One drawn glyph. A ligature stands for several characters, its cell shared evenly between
// them; a character the font draws with several glyphs gives each of them its index.
struct LaidGlyph {
    GlyphId glyph{};
    // The (first) character the glyph stands for.
    char32_t character = 0;
    // Characters the glyph stands for from `source` on (0 for a second glyph of a character).
    int characters = 1;
    // Index of the run the character came from.
    int run = 0;
    // Index of the character (code point) in all runs' texts taken end to end.
    int source = 0;
    // Byte offset of the character in its run's UTF-8 text.
    std::size_t runByte = 0;
    FontFace face = FontFace::Regular;
    int pixelSize = 0;
    Color color;
    // The glyph's cell on the baseline: pen position and shaped advance (kerning applied).
    float penX = 0;
    float baseline = 0;
    float advance = 0;
    // Where the glyph is drawn from (the pen moved by the shaper's offsets).
    float originX = 0;
    float originY = 0;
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

    // The source character whose cell (its share of a glyph's advance, by line height) holds
    // the point, or -1.
    int SourceAt(float x, float y) const;
    // The run of the character under the point, or -1.
    int RunAt(float x, float y) const;
    // Every glyph of every line in order.
    std::vector<const LaidGlyph*> Glyphs() const;
};

TextLayout LayOutText(FontLibrary& fonts, std::span<const TextRun> runs, const ScreenRect& box,
                      const TextLayoutOptions& options = {});

} // namespace platform
