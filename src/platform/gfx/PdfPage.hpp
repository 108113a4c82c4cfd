// One A4 page of a PDF document, drawn with cairo's PDF surface in the program's own Open Sans
// faces (through FreeType): text stays text (it can be searched, copied and read back), lines
// and fills stay vectors. Built only where cairo is (PHARMACO_PDF is then defined); the browser
// build has none.
#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/gfx/FontLibrary.hpp"
#include "platform/gfx/TextLayout.hpp"

#include <memory>
#include <span>
#include <string>

namespace platform {

class PdfPage {
public:
    // A4 in points (1/72 inch); y runs down from the page's top-left corner.
    static constexpr float Width = 595.2756f;
    static constexpr float Height = 841.8898f;

    // title: the document's title in its properties.
    explicit PdfPage(const std::string& title);
    ~PdfPage();
    PdfPage(const PdfPage&) = delete;
    PdfPage& operator=(const PdfPage&) = delete;

    void Fill(float x, float y, float width, float height, Color color);
    void Frame(float x, float y, float width, float height, float thickness, Color color);
    // A line through the points; `dashes` gives the lengths of dash and gap in turn (none: solid).
    void Line(std::span<const Vector2> points, float thickness, Color color,
              std::span<const float> dashes = {});
    // Plain UTF-8 text wrapped at spaces in a box `width` wide from (x, y) (its top), "\n" starting
    // a new line; returns the height it took. Size in points.
    float Text(const std::string& text, float x, float y, float width, float size, Color color,
               FontFace face = FontFace::Regular, TextAlign align = TextAlign::Left);
    // The height Text would take, drawing nothing.
    float TextHeight(const std::string& text, float width, float size,
                     FontFace face = FontFace::Regular);
    // The width of one line of text, unwrapped.
    float TextWidth(const std::string& text, float size, FontFace face = FontFace::Regular);

    // Ends the page and the document: its bytes, or false with the reason in error.
    bool Finish(std::string& bytes, std::string& error);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace platform
