// Draws a picture in memory, without a window or a drawing context: filled rectangles, thick
// lines and text in the app's fonts. The run report is drawn with it, headless as well as on
// screen.
#pragma once

#include "platform/core/Color.hpp"
#include "platform/gfx/FontLibrary.hpp"
#include "platform/gfx/PngFile.hpp"
#include "platform/gfx/TextLayout.hpp"

#include <string>

class ReportPainter {
public:
    ReportPainter(int width, int height, platform::Color background);

    void Fill(float x, float y, float width, float height, platform::Color color);
    // A line of the given thickness in pixels, with round ends.
    void Line(float x0, float y0, float x1, float y1, float thickness, platform::Color color);
    // Text wrapped in a box `width` wide from (x, y); returns the height it took.
    float Text(const std::string& text, float x, float y, float width, float size,
               platform::Color color, platform::FontFace face = platform::FontFace::Regular,
               platform::TextAlign align = platform::TextAlign::Left);

    const platform::RgbaImage& Image() const { return _image; }

private:
    // Blends colour over pixel (x, y) with coverage 0-1.
    void Blend(int x, int y, platform::Color color, float coverage);

    platform::RgbaImage _image;
};
