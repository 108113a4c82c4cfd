/*
 * Builds a PDF page in memory through cairo. The constructor opens a surface whose output Append
 * gathers in a string, the drawing methods share one cairo context, and Finish ends the page and
 * hands out the bytes, so drawing must come before it. WrapLines and ShapeLine serve both
 * measuring and drawing, which keeps measured sizes in step with what is drawn.
 */
#include "platform/gfx/PdfPage.hpp"

#include "platform/gfx/EmbeddedFonts.hpp"

#include "platform/gfx/Utf8.hpp"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

// Text is shaped (kerning, the widths of the spaces the font lacks) at this pixel size and scaled
// to the page: the glyph numbers are the same in the shaper and in cairo's copy of the face.
constexpr int ShapeSize = 512;

// cairo's faces of the three embedded fonts, made once: FreeType faces cairo may keep using
// after a page is gone.
cairo_font_face_t* CairoFace(FontFace face) {
    // Filled on the first call; if that throws, the next call tries again. FreeType reads the font
    // bytes in place, so they must stay in memory as long as the faces. The order of data and
    // sizes must follow the FontFace values, which index the result.
    static const std::array<cairo_font_face_t*, 3> faces = [] {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) {
            throw std::runtime_error("FreeType could not be initialised for the PDF pages");
        }
        const unsigned char* data[3] = {embedded::OpenSansRegular, embedded::OpenSansBold,
                                        embedded::OpenSansExtraBold};
        const std::size_t sizes[3] = {embedded::OpenSansRegularSize, embedded::OpenSansBoldSize,
                                      embedded::OpenSansExtraBoldSize};
        std::array<cairo_font_face_t*, 3> made{};
        for (int i = 0; i < 3; ++i) {
            FT_Face ft = nullptr;
            if (FT_New_Memory_Face(library, data[i], static_cast<FT_Long>(sizes[i]), 0, &ft) != 0) {
                throw std::runtime_error("Embedded font face " + std::to_string(i) +
                                         " could not be read for the PDF pages");
            }
            made[static_cast<std::size_t>(i)] = cairo_ft_font_face_create_for_ft_face(ft, 0);
        }
        return made;
    }();
    return faces[static_cast<std::size_t>(face)];
}

// closure is Impl::bytes; cairo passes the file in pieces, some of them only when the surface is
// finished.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// One line of text shaped for cairo: glyphs from x = 0 on the baseline, and the clusters that tie
// them to the UTF-8 bytes they stand for.
struct ShapedLine {
    std::vector<cairo_glyph_t> glyphs;
    // cairo requires the byte and glyph counts of the clusters to add up to the whole text and the
    // whole glyph list.
    std::vector<cairo_text_cluster_t> clusters;
    float width = 0;
};

ShapedLine ShapeLine(std::string_view text, float size, FontFace face) {
    ShapedLine line;
    std::vector<std::size_t> offsets;
    const std::u32string characters = DecodeUtf8(text, &offsets);
    if (characters.empty()) {
        return line;
    }
    const std::vector<ShapedGlyph> shaped =
        FontLibrary::Shared().Shape(face, ShapeSize, characters);
    // At size 12 the scale is 12 / 512, so an advance of 256 becomes 6.
    const float scale = size / static_cast<float>(ShapeSize);
    const auto byteOf = [&](std::size_t character) {
        return character < offsets.size() ? offsets[character] : text.size();
    };
    float pen = 0;
    for (std::size_t i = 0; i < shaped.size(); ++i) {
        const ShapedGlyph& g = shaped[i];
        // offsetY counts upwards and cairo's y downwards, hence the minus. Offsets move this glyph
        // alone; the pen follows the advances.
        line.glyphs.push_back({static_cast<unsigned long>(g.glyph),
                               static_cast<double>(pen + g.offsetX * scale),
                               static_cast<double>(-g.offsetY * scale)});
        pen += g.advance * scale;
        const bool sameCluster = i > 0 && shaped[i - 1].cluster == g.cluster;
        if (sameCluster) {
            ++line.clusters.back().num_glyphs;
            continue;
        }
        // The cluster runs to the next glyph's first character (the text's end for the last).
        std::size_t next = characters.size();
        for (std::size_t j = i + 1; j < shaped.size(); ++j) {
            if (shaped[j].cluster != g.cluster) {
                next = static_cast<std::size_t>(shaped[j].cluster);
                break;
            }
        }
        const std::size_t from = static_cast<std::size_t>(g.cluster);
        // Cluster values number characters, but cairo wants bytes: a two-byte letter at 0 followed
        // by a glyph of cluster 1 gives byteOf(1) - byteOf(0) = 2. Clusters must rise along the
        // line, or a length would be negative.
        line.clusters.push_back({static_cast<int>(byteOf(next) - byteOf(from)), 1});
    }
    line.width = pen;
    return line;
}

// The text's lines: its own line breaks, then breaks at spaces where a line would be wider than
// `width` (a word wider than that stands alone on its line).
std::vector<std::string> WrapLines(const std::string& text, float width, float size,
                                   FontFace face) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= keeps the empty line after a final line break: "a\n" gives "a" and "".
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        std::string current;
        std::size_t at = 0;
        while (at <= paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string word = paragraph.substr(at, space - at);
            // A doubled space gives an empty word and so survives inside a line; spaces that open
            // a paragraph are dropped, as current is still empty.
            const std::string tried = current.empty() ? word : current + " " + word;
            // With width 100, a line of 70 that the next word would bring to 108 is pushed as it
            // is; the word starts a new line and the space between them goes.
            if (!current.empty() && ShapeLine(tried, size, face).width > width) {
                lines.push_back(current);
                current = word;
            } else {
                current = tried;
            }
            at = space + 1;
        }
        lines.push_back(current);
        start = end + 1;
    }
    return lines;
}

void SetColour(cairo_t* cr, Color color) {
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
}

} // namespace

struct PdfPage::Impl {
    std::string bytes;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    bool finished = false;
};

PdfPage::PdfPage(const std::string& title) : _impl(std::make_unique<Impl>()) {
    _impl->surface = cairo_pdf_surface_create_for_stream(Append, &_impl->bytes, Width, Height);
    cairo_pdf_surface_set_metadata(_impl->surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    _impl->cr = cairo_create(_impl->surface);
    cairo_set_line_join(_impl->cr, CAIRO_LINE_JOIN_ROUND);
}

PdfPage::~PdfPage() {
    cairo_destroy(_impl->cr);
    // Destroying an unfinished surface finishes it and so calls Append; bytes still exists,
    // because _impl is destroyed after this body.
    cairo_surface_destroy(_impl->surface);
}

void PdfPage::Fill(float x, float y, float width, float height, Color color) {
    cairo_t* cr = _impl->cr;
    SetColour(cr, color);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
}

void PdfPage::Frame(float x, float y, float width, float height, float thickness, Color color) {
    cairo_t* cr = _impl->cr;
    SetColour(cr, color);
    cairo_set_line_width(cr, thickness);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The stroke is centred on the edge: thickness 2 at x = 10 covers 9 to 11.
    cairo_rectangle(cr, x, y, width, height);
    cairo_stroke(cr);
}

void PdfPage::Line(std::span<const Vector2> points, float thickness, Color color,
                   std::span<const float> dashes) {
    if (points.size() < 2) {
        return;
    }
    cairo_t* cr = _impl->cr;
    SetColour(cr, color);
    cairo_set_line_width(cr, thickness);
    const std::vector<double> pattern(dashes.begin(), dashes.end());
    // An empty pattern turns dashing off. Lengths must not be negative or all zero, which cairo
    // treats as an error.
    cairo_set_dash(cr, pattern.data(), static_cast<int>(pattern.size()), 0);
    // Round caps lengthen each dash by half the thickness at both ends: at thickness 2 they would
    // close a gap of 2.
    cairo_set_line_cap(cr, pattern.empty() ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(cr, points[i].x, points[i].y);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Measures the text as one line, without wrapping.
float PdfPage::TextWidth(const std::string& text, float size, FontFace face) {
    return ShapeLine(text, size, face).width;
}

float PdfPage::TextHeight(const std::string& text, float width, float size, FontFace face) {
    if (text.empty()) {
        return 0;
    }
    // Uses the metrics and line breaks of Text, so a layout can reserve the height Text will take.
    const float lineHeight = FontLibrary::Shared().Line(face, ShapeSize).lineHeight * size /
                             static_cast<float>(ShapeSize);
    return static_cast<float>(WrapLines(text, width, size, face).size()) * lineHeight;
}

float PdfPage::Text(const std::string& text, float x, float y, float width, float size, Color color,
                    FontFace face, TextAlign align) {
    if (text.empty()) {
        return 0;
    }
    cairo_t* cr = _impl->cr;
    SetColour(cr, color);
    cairo_set_font_face(cr, CairoFace(face));
    cairo_set_font_size(cr, size);
    const LineMetrics metrics = FontLibrary::Shared().Line(face, ShapeSize);
    const float scale = size / static_cast<float>(ShapeSize);
    const float ascender = metrics.ascender * scale;
    const float lineHeight = metrics.lineHeight * scale;
    float top = y;
    for (const std::string& lineText : WrapLines(text, width, size, face)) {
        ShapedLine line = ShapeLine(lineText, size, face);
        const float left = align == TextAlign::Right    ? x + width - line.width
                           : align == TextAlign::Center ? x + (width - line.width) / 2
                                                        : x;
        // ShapeLine leaves the baseline at y = 0; adding the ascender puts the top of the line at
        // top.
        for (cairo_glyph_t& glyph : line.glyphs) {
            glyph.x += left;
            glyph.y += top + ascender;
        }
        // A blank line draws nothing but still takes its height.
        if (!line.glyphs.empty()) {
            // Giving the text along with the glyphs lets PDF readers search and copy it. Empty
            // flags mean the clusters run in glyph order.
            cairo_show_text_glyphs(cr, lineText.data(), static_cast<int>(lineText.size()),
                                   line.glyphs.data(), static_cast<int>(line.glyphs.size()),
                                   line.clusters.data(), static_cast<int>(line.clusters.size()),
                                   cairo_text_cluster_flags_t{});
        }
        top += lineHeight;
    }
    return top - y;
}

bool PdfPage::Finish(std::string& bytes, std::string& error) {
    if (!_impl->finished) {
        cairo_show_page(_impl->cr);
        // Writes the rest of the file through Append; bytes is incomplete until then. Later calls
        // skip this and hand out the same result.
        cairo_surface_finish(_impl->surface);
        _impl->finished = true;
    }
    // On failure the caller's bytes are left untouched.
    const cairo_status_t status = cairo_surface_status(_impl->surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
        return false;
    }
    bytes = _impl->bytes;
    return true;
}

} // namespace platform
