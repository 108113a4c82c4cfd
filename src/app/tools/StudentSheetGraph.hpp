// The run's graph on the student's sheet, drawn as vectors from the run's curves minute by minute
// (the numbers the picture report draws): the four amounts in their colours and line styles, the
// earlier runs compared in paler colours each in a dash style of its own, the scales and units,
// and a legend beside it that tells every line apart.
#pragma once

#include "app/tools/RunComparisonLines.hpp"
#include "app/tools/RunReport.hpp"

#include <span>
#include <vector>

namespace platform {
class PdfPage;
}

// A compared run's dashes on paper, in points, for the pattern the report gives that run (long
// dashes, dots, dash-dot): the sheet and the report tell the runs apart alike.
std::vector<float> SheetDashes(LinePattern pattern);

// Draws the graph and its legend in the box; the legend takes `legendWidth` at its right.
void DrawSheetGraph(platform::PdfPage& page, const ReportContent& content, float x, float y,
                    float width, float height, float legendWidth);
