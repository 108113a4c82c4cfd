#include "app/ToolTexts.hpp"

const std::vector<std::string_view>& ToolTextKeys() {
    static const std::vector<std::string_view> keys{
        "cursor.Liberated",
        "cursor.Absorbed",
        "cursor.Degraded",
        "cursor.Eliminated",
        "figures.title",
        "figures.show",
        "figures.hide",
        "figures.peak",
        "figures.peakNever",
        "figures.halfReleased",
        "figures.halfReleasedNever",
        "figures.halfEliminated",
        "figures.halfEliminatedNever",
        "figures.shares",
    };
    return keys;
}
