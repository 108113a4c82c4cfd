// The texts of the tools for learning from a run (the curve cursor, the key figures, the report,
// the compared runs, the sound switch, the legend, the guide), by key.
#pragma once

#include <string_view>
#include <vector>

// The keys those tools read; the parser reports each one the content lacks, as for the screens.
const std::vector<std::string_view>& ToolTextKeys();
