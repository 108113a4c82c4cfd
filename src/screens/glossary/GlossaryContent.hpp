#pragma once

#include "screens/glossary/DefinitionData.hpp"

#include <string>
#include <string_view>
#include <vector>

struct GlossaryContent {
    std::vector<DefinitionData> entries;
    // One line per fault found, naming the entry and what is wrong; faulty entries are left out.
    std::vector<std::string> errors;
};

// Reads glossary JSON: {"entries": [{"key": "...", "description": "..."}, ...]}, the list
// order kept (the first of two entries with one key wins at lookup).
GlossaryContent ParseGlossary(std::string_view json);

// The French glossary built into the program.
const GlossaryContent& FrenchGlossary();
