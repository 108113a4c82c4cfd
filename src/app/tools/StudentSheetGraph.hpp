// The run's graph on the student's sheet, drawn as vectors from the run's curves minute by minute
// (the numbers the picture report draws): the four amounts in their colours and line styles, the
// earlier runs compared in paler colours each in a dash style of its own, the scales and units,
// and a legend beside it that tells every line apart.
#pragma once

#include "app/tools/RunReport.hpp"

#include <span>
#include <vector>

namespace platform {
class PdfPage;
}

// The dash pattern of the i-th earlier run, in points (dash, gap...): never solid, never the
// amounts' own dashes, and none twice among the first five.
std::vector<float> ComparedRunDashes(std::size_t run);

// Draws the graph and its legend in the box; the legend takes `legendWidth` at its right.
void DrawSheetGraph(platform::PdfPage& page, const ReportContent& content, float x, float y,
                    float width, float height, float legendWidth);
