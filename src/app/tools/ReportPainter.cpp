/*
 * Paints rectangles, lines and text into an RGBA buffer held in memory. Each shape works out which
 * pixels it touches and how much of each it covers, and Blend alone writes them. Nothing is kept
 * but the pixels, so what is drawn later lies over what was drawn before.
 */
#include "app/tools/ReportPainter.hpp"

#include <algorithm>
#include <cmath>

using namespace platform;

// Four bytes a pixel. The background is blended over zeroed, black pixels, so a translucent one
// comes out darker.
ReportPainter::ReportPainter(int width, int height, Color background) {
    _image.width = width;
    _image.height = height;
    _image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    Fill(0, 0, static_cast<float>(width), static_cast<float>(height), background);
}

// Pixels outside the picture are dropped here, which lets Line and Text run past the edges without
// checks of their own. Coverage multiplies the colour's alpha: black at 0.25 over a channel of 200
// leaves 150. The written pixel is always opaque.
void ReportPainter::Blend(int x, int y, Color color, float coverage) {
    if (x < 0 || y < 0 || x >= _image.width || y >= _image.height || coverage <= 0) {
        return;
    }
    const float a = std::clamp(coverage * color.a, 0.0f, 1.0f);
    std::uint8_t* p = _image.pixels.data() +
                      (static_cast<std::size_t>(y) * static_cast<std::size_t>(_image.width) +
                       static_cast<std::size_t>(x)) *
                          4;
    const float source[] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        const float mixed = source[c] * 255.0f * a + static_cast<float>(p[c]) * (1 - a);
        p[c] = static_cast<std::uint8_t>(std::clamp(std::nearbyint(mixed), 0.0f, 255.0f));
    }
    p[3] = 255;
}

// Every pixel the rectangle touches is filled whole, without smoothing: x = 10.4 with a width of 5
// fills columns 10 to 15.
void ReportPainter::Fill(float x, float y, float width, float height, Color color) {
    const int x0 = std::max(0, static_cast<int>(std::floor(x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(y)));
    const int x1 = std::min(_image.width, static_cast<int>(std::ceil(x + width)));
    const int y1 = std::min(_image.height, static_cast<int>(std::ceil(y + height)));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            Blend(px, py, color, 1);
        }
    }
}

// Each pixel centre in a box around the line is measured against the nearest point of the segment.
// Holding t within 0 and 1 is what rounds the ends, and a line of no length becomes a round dot.
// The box is a pixel wider than the radius to leave room for the soft edge.
void ReportPainter::Line(float x0, float y0, float x1, float y1, float thickness, Color color) {
    const float radius = thickness / 2;
    const int left = static_cast<int>(std::floor(std::min(x0, x1) - radius - 1));
    const int right = static_cast<int>(std::ceil(std::max(x0, x1) + radius + 1));
    const int top = static_cast<int>(std::floor(std::min(y0, y1) - radius - 1));
    const int bottom = static_cast<int>(std::ceil(std::max(y0, y1) + radius + 1));
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float length2 = dx * dx + dy * dy;
    for (int py = top; py <= bottom; ++py) {
        for (int px = left; px <= right; ++px) {
            const float cx = static_cast<float>(px) + 0.5f;
            const float cy = static_cast<float>(py) + 0.5f;
            const float t =
                length2 > 0 ? std::clamp(((cx - x0) * dx + (cy - y0) * dy) / length2, 0.0f, 1.0f)
                            : 0.0f;
            // For a thickness of 4, a distance of 1.5 gives full coverage, 2 gives half and 2.5
            // gives none.
            const float distance = std::hypot(cx - (x0 + t * dx), cy - (y0 + t * dy));
            // One pixel of smoothing at the edge.
            Blend(px, py, color, std::clamp(radius + 0.5f - distance, 0.0f, 1.0f));
        }
    }
}

// The box height of 10000 stands for no limit in practice; the width makes the text wrap. The
// returned height lets a caller place the next item below.
float ReportPainter::Text(const std::string& text, float x, float y, float width, float size,
                          Color color, FontFace face, TextAlign align) {
    FontLibrary& fonts = FontLibrary::Shared();
    const TextRun runs[] = {{text, TextStyle{face, size, color}}};
    TextLayoutOptions options;
    options.align = align;
    const TextLayout layout = LayOutText(fonts, runs, ScreenRect{x, y, width, 10000}, options);
    for (const LaidGlyph* glyph : layout.Glyphs()) {
        if (!glyph->present || glyph->width <= 0) {
            continue;
        }
        const GlyphBitmap bitmap = fonts.Rasterize(glyph->face, glyph->pixelSize, glyph->glyph);
        // Glyphs are set on whole pixels, so that each coverage byte falls on exactly one pixel.
        const int gx = static_cast<int>(std::nearbyint(glyph->x));
        const int gy = static_cast<int>(std::nearbyint(glyph->y));
        for (int row = 0; row < bitmap.height; ++row) {
            for (int column = 0; column < bitmap.width; ++column) {
                const std::uint8_t coverage =
                    bitmap.coverage[static_cast<std::size_t>(row * bitmap.width + column)];
                Blend(gx + column, gy + row, color, static_cast<float>(coverage) / 255.0f);
            }
        }
    }
    return layout.bounds.height;
}
