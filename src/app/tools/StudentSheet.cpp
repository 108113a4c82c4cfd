/*
 * Lays a run out on one PDF page from top to bottom: each block draws at y, then moves y down by
 * the height it took and a gap. The heading's band and the graph need heights before they can be
 * drawn, so the texts that decide them are measured first and drawn later with the same sizes and
 * widths. Without PHARMACO_PDF the drawing only reports an error, while the date and time helpers
 * exist in both builds.
 */
#include "app/tools/StudentSheet.hpp"

#include "app/AppBuild.hpp"
#include "app/tools/RunFigures.hpp"

#ifdef PHARMACO_PDF
#include "app/tools/StudentSheetGraph.hpp"

#include "platform/gfx/PdfPage.hpp"

#include <algorithm>
#endif

using namespace platform;

std::string SheetDate(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y", &local);
    return text;
}

std::string SheetTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    // The no-break spaces keep the time in one piece when a line wraps. In UTF-8 each takes two
    // bytes, so 15:03 needs nine bytes and the terminator, well within the buffer.
    std::strftime(text, sizeof text, "%H\u00a0h\u00a0%M", &local);
    return text;
}

#ifdef PHARMACO_PDF

namespace {

constexpr float Margin = 48;
constexpr float ContentWidth = PdfPage::Width - 2 * Margin;
const Color Ink = AppStyle::DarkInk;
const Color Rule = Color::FromBytes(150, 162, 182);
const Color Band = Color::FromBytes(236, 241, 248);
constexpr float FieldSize = 10.5f;
constexpr float MinGraphHeight = 170;
constexpr float MaxGraphHeight = 250;

// A field of the heading's band: its label, then the learner's words, or a line to write on when
// they were left out. Returns its height.
float Field(PdfPage& page, const std::string& format, const std::string& value, float x, float y,
            float width, bool draw) {
    // Filling the format with an empty text leaves the bare label. The writing line starts 2 after
    // the label's end and stops 10 short of the field's width. The height returned is the label's,
    // whether it is drawn or only measured.
    if (value.empty()) {
        const std::string label = Fill(format, {""});
        if (draw) {
            page.Text(label, x, y, width, FieldSize, Ink);
            const float labelWidth = page.TextWidth(label, FieldSize);
            const Vector2 line[] = {{x + labelWidth + 2, y + 12}, {x + width - 10, y + 12}};
            page.Line(line, 0.5f, Rule);
        }
        return page.TextHeight(label, width, FieldSize);
    }
    const std::string text = Fill(format, {value});
    // Measuring must use the same bold face as drawing: bold words are wider and may wrap onto one
    // more line, and the band would then be too short for them.
    return draw ? page.Text(text, x, y, width, FieldSize, Ink, FontFace::Bold)
                : page.TextHeight(text, width, FieldSize, FontFace::Bold);
}

} // namespace

bool DrawStudentSheet(const StudentSheetTexts& texts, const StudentSheet& sheet, std::string& pdf,
                      std::string& error) {
    const ReportContent& report = sheet.report;
    PdfPage page(report.run.title);
    float y = Margin;
    y += page.Text(texts.heading, Margin, y, ContentWidth, 17, Ink, FontFace::Bold) + 8;

    // Who and when, in a band across the page as tall as its longest field.
    const float column = ContentWidth / 3;
    const std::string date = Fill(texts.date, {SheetDate(sheet.when), SheetTime(sheet.when)});
    // Called twice, first to measure and then to draw. Both calls read y as it stands, so y must
    // not move until the second one is done.
    const auto fields = [&](bool draw) {
        const float top = y + 7;
        const float name =
            Field(page, texts.firstName, sheet.firstName, Margin + 8, top, column - 8, draw);
        const float group = Field(page, texts.className, sheet.className, Margin + column + 8, top,
                                  column - 8, draw);
        // The date's box is 8 in from both sides of its column, so the right-aligned text stops 8
        // before the band's edge.
        const float when = draw ? page.Text(date, Margin + 2 * column + 8, top, column - 16,
                                            FieldSize, Ink, FontFace::Regular, TextAlign::Right)
                                : page.TextHeight(date, column - 16, FieldSize);
        return std::max({name, group, when});
    };
    // 7 above the words and 7 under: a tallest field of 26 gives a band of 40. The band is filled
    // between the two passes, because filling it after the words would cover them.
    const float band = fields(false) + 14;
    page.Fill(Margin, y, ContentWidth, band, Band);
    fields(true);
    y += band + 14;

    // A text that is empty takes its heading and gap away with it, so what follows moves up and
    // the graph gets the room.
    if (!report.caseLine.empty()) {
        y += page.Text(report.caseLine, Margin, y, ContentWidth, 12, Ink, FontFace::Bold) + 4;
    }
    y += page.Text(Fill(texts.choice, {report.run.title}), Margin, y, ContentWidth, 11, Ink) + 10;

    if (!report.verdict.empty()) {
        y += page.Text(texts.verdictHeading, Margin, y, ContentWidth, 11, Ink, FontFace::Bold) + 2;
        y += page.Text(report.verdict, Margin, y, ContentWidth, 10, Ink) + 8;
    }
    if (!sheet.why.empty()) {
        y += page.Text(texts.whyHeading, Margin, y, ContentWidth, 11, Ink, FontFace::Bold) + 2;
        y += page.Text(sheet.why, Margin, y, ContentWidth, 10, Ink) + 8;
    }

    const Vector2 rule[] = {{Margin, y}, {Margin + ContentWidth, y}};
    page.Line(rule, 0.5f, Rule);
    y += 10;
    // The graph takes what the texts under it leave of the page, within readable bounds.
    const std::string reading = sheet.readingTime.empty()
                                    ? std::string()
                                    : Fill(texts.reading, {sheet.readingTime, sheet.readingValues});
    // This sum repeats the sizes, widths and gaps of the drawing after the graph: 10 after the
    // reading, 3 after the heading and after each figure. A change to one must be made to the
    // other, or the graph's height no longer fits the texts.
    float below = reading.empty() ? 0 : page.TextHeight(reading, ContentWidth, 10) + 10;
    if (!report.figures.empty()) {
        below += page.TextHeight(texts.figuresHeading, ContentWidth, 11, FontFace::Bold) + 3;
        for (const std::string& figure : report.figures) {
            below += page.TextHeight(figure, ContentWidth, 10) + 3;
        }
    }
    // The 12 is the gap left under the graph. With 200 left the graph is 200 high, with 300 it
    // stops at 250, and with 100 it still takes 170.
    const float graphHeight =
        std::clamp(PdfPage::Height - Margin - y - 12 - below, MinGraphHeight, MaxGraphHeight);
    DrawSheetGraph(page, report, Margin, y, ContentWidth, graphHeight, 150);
    y += graphHeight + 12;

    if (!reading.empty()) {
        y += page.Text(reading, Margin, y, ContentWidth, 10, Ink) + 10;
    }
    if (!report.figures.empty()) {
        y += page.Text(texts.figuresHeading, Margin, y, ContentWidth, 11, Ink, FontFace::Bold) + 3;
        for (const std::string& figure : report.figures) {
            y += page.Text(figure, Margin, y, ContentWidth, 10, Ink) + 3;
        }
    }
    // Finish fills pdf or error, and its result is passed on as it is.
    return page.Finish(pdf, error);
}

#else

// Keeps the same signature so that callers need no condition of their own; pdf is left untouched.
bool DrawStudentSheet(const StudentSheetTexts&, const StudentSheet&, std::string&,
                      std::string& error) {
    error = "this build makes no PDF";
    return false;
}

#endif
