/*
 * Draws a run's amounts over time as vector lines, with a scale and a legend. DrawSheetGraph makes
 * one Plot from the box, and the grid, the hours and the curves all go through it, so they share
 * one scale set by the main run's duration. Later strokes cover earlier ones: backdrop, grid and
 * frame come first, then the compared runs, then the main run. The legend takes its colours,
 * thicknesses and dashes from the same sources as the curves, which keeps the two matched.
 */
#include "app/tools/StudentSheetGraph.hpp"

#ifdef PHARMACO_PDF

#include "app/AppBuild.hpp"
#include "app/tools/RunFigures.hpp"

#include "platform/gfx/PdfPage.hpp"

#include <algorithm>
#include <array>
#include <string>

using namespace platform;
using Quillon::Substance::GalenicScenario;

namespace {

const Color Ink = AppStyle::DarkInk;
const Color Grid = Color::FromBytes(205, 212, 224);
const Color Backdrop = Color::FromBytes(246, 248, 251);
// The amounts' own dashes, as the simulation draws its dashed curves.
constexpr std::array<float, 2> AmountDashes{6, 3};
constexpr float RunThickness = 1.8f;
constexpr float ComparedThickness = 1.3f;
constexpr float SampleLength = 30;

// Turns minutes and percents into page positions. The duration must not be zero, as X divides by
// it; minute 120 of 480 falls at a quarter of the width.
struct Plot {
    float x, y, width, height;
    int duration;
    float X(float minute) const { return x + minute / static_cast<float>(duration) * width; }
    // The page's y grows downwards, so the percent is taken off the bottom edge: with y 100 and
    // height 200, 25 percent lies at 250. Values outside 0 to 100 are held at the plot's edges.
    float Y(float percent) const {
        return y + height - std::clamp(percent, 0.0f, 100.0f) / 100 * height;
    }
};

// An earlier run's colour: the amount's, a third of the way from the backdrop.
Color Faded(Color color) {
    // The share of the amount's own colour; the other 0.55 comes from the backdrop. Mixing gives
    // an opaque colour, so the grid does not show through the line as it would with transparency.
    constexpr float share = 0.45f;
    return {color.r * share + Backdrop.r * (1 - share), color.g * share + Backdrop.g * (1 - share),
            color.b * share + Backdrop.b * (1 - share), 1};
}

std::vector<Vector2> Curve(const Plot& plot, const GalenicScenario& scenario,
                           Quillon::Substance::ParticleState state, int duration) {
    std::vector<Vector2> points;
    // Both ends are included: 480 minutes give 481 points, and a duration of 0 gives a single one.
    for (int minute = 0; minute <= duration; ++minute) {
        const auto t = static_cast<float>(minute);
        points.push_back({plot.X(t), plot.Y(AmountPercent(scenario, state, t))});
    }
    return points;
}

// An empty span means an unbroken line. The other span points at the constant array, which lives
// as long as the program, so it is fine to return.
std::span<const float> DashesOf(const Amount& amount) {
    return amount.curve == CurveStyle::Solid ? std::span<const float>{}
                                             : std::span<const float>(AmountDashes);
}

void Sample(PdfPage& page, float x, float y, Color color, float thickness,
            std::span<const float> dashes) {
    const Vector2 line[] = {{x, y}, {x + SampleLength, y}};
    page.Line(line, thickness, color, dashes);
}

} // namespace

// The lengths alternate between drawn and left blank, so DashDot draws 9, skips 2.5, draws 1.5 and
// skips 2.5. An empty list is a solid line, also the answer for a value outside the enumeration.
std::vector<float> SheetDashes(LinePattern pattern) {
    switch (pattern) {
    case LinePattern::Solid:
        return {};
    case LinePattern::EvenDash:
        return {3, 1.8f};
    case LinePattern::LongDash:
        return {12, 3.5f};
    case LinePattern::Dotted:
        return {1.2f, 2.2f};
    case LinePattern::DashDot:
        return {9, 2.5f, 1.5f, 2.5f};
    }
    return {};
}

// A box 500 wide with a legend of 150 leaves a plot of 306, after 30 for the numbers and 14 before
// the legend. A height of 250 leaves 198, after 18 above and 34 under. The duration is raised to
// at least 1 so that the plot can divide by it.
void DrawSheetGraph(PdfPage& page, const ReportContent& content, float x, float y, float width,
                    float height, float legendWidth) {
    // Room for the scale's numbers at the left, the unit above, the hours under.
    const Plot plot{x + 30, y + 18, width - legendWidth - 30 - 14, height - 18 - 34,
                    std::max(content.run.duration, 1)};
    page.Text(content.percentUnit, x, y, plot.width, 8, Ink);
    page.Fill(plot.x, plot.y, plot.width, plot.height, Backdrop);
    // Five lines, from 0 to 100 by steps of 25. Each number is right-aligned in a box of 26, which
    // ends 4 before the plot.
    for (int i = 0; i <= 4; ++i) {
        const float gy = plot.Y(static_cast<float>(i) * 25);
        const Vector2 line[] = {{plot.x, gy}, {plot.x + plot.width, gy}};
        page.Line(line, 0.5f, Grid);
        page.Text(std::to_string(i * 25), x, gy - 5, 26, 8, Ink, FontFace::Regular,
                  TextAlign::Right);
    }
    // A tick every three hours as long as it falls within the run: 500 minutes give 0, 3 and 6,
    // since hour 9 would be minute 540.
    for (int hour = 0; hour * 60 <= plot.duration; hour += 3) {
        const float hx = plot.X(static_cast<float>(hour * 60));
        const Vector2 tick[] = {{hx, plot.y + plot.height}, {hx, plot.y + plot.height + 4}};
        page.Line(tick, 0.6f, Ink);
        page.Text(std::to_string(hour), hx - 15, plot.y + plot.height + 5, 30, 8, Ink,
                  FontFace::Regular, TextAlign::Center);
    }
    page.Text(content.hoursUnit, plot.x, plot.y + plot.height + 18, plot.width, 8, Ink,
              FontFace::Regular, TextAlign::Right);
    page.Frame(plot.x, plot.y, plot.width, plot.height, 0.6f, Ink);

    const Amount& compared = AmountOf(content.comparedAmount);
    for (std::size_t i = 0; i < content.compared.size(); ++i) {
        const ReportRun& run = content.compared[i].run;
        // A run without a scenario has no curve to draw. A longer run than the main one is cut at
        // the plot's right edge, and a shorter one simply ends earlier.
        if (run.scenario != nullptr) {
            page.Line(
                Curve(plot, *run.scenario, compared.state, std::min(run.duration, plot.duration)),
                ComparedThickness, Faded(compared.paperColor),
                SheetDashes(content.compared[i].pattern));
        }
    }
    if (content.run.scenario != nullptr) {
        for (const Amount& amount : Amounts) {
            page.Line(Curve(plot, *content.run.scenario, amount.state, content.run.duration),
                      RunThickness, amount.paperColor, DashesOf(amount));
        }
    }

    // The legend: each amount's colour and line style, then each earlier run's.
    const float lx = x + width - legendWidth;
    const float textX = lx + SampleLength + 6;
    const float textWidth = legendWidth - SampleLength - 6;
    float ly = plot.y;
    for (const Amount& amount : Amounts) {
        Sample(page, lx, ly + 5.5f, amount.paperColor, RunThickness, DashesOf(amount));
        // The next entry starts under the height this text really took, so a label that wraps
        // pushes the others down instead of running into them.
        ly +=
            page.Text(content.legend[amount.state], textX, ly, textWidth, 9, Ink, FontFace::Bold) +
            4;
    }
    if (content.compared.empty()) {
        return;
    }
    ly += 8;
    ly += page.Text(content.comparedHeading, lx, ly, legendWidth, 8.5f, Ink, FontFace::Bold) + 3;
    for (std::size_t i = 0; i < content.compared.size(); ++i) {
        // The same index, colour and pattern as the curve above, which is what ties this entry to
        // its line.
        Sample(page, lx, ly + 5, Faded(compared.paperColor), ComparedThickness,
               SheetDashes(content.compared[i].pattern));
        ly += page.Text(content.compared[i].run.title, textX, ly, textWidth, 8, Ink) + 3;
    }
}

#endif
