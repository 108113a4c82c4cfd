#pragma once

#include <optional>
#include <string>

// A glossary entry. A lookup that finds nothing gives the empty record, with neither key
// nor description, which is not the same as an entry whose description is an empty text.
struct DefinitionData {
    std::optional<std::string> Key;
    std::optional<std::string> Description;

    bool operator==(const DefinitionData&) const = default;
};
