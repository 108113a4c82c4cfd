#pragma once

#include <optional>
#include <string>

// One informative popup of a run: the simulated minute it appears at and its text. A missing
// description is refused by the popup; an empty one is shown as it is.
struct TimedData {
    float timeCode = 0.0f;
    std::optional<std::string> description;
};
