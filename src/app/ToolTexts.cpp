/*
 * Keeps one list of text keys, built on the first call and handed out by reference, so callers
 * share it for the rest of the program and must not expect a copy of their own.
 */
#include "app/ToolTexts.hpp"

const std::vector<std::string_view>& ToolTextKeys() {
    // The views point at string literals, which live as long as the program, so they cannot
    // dangle.
    static const std::vector<std::string_view> keys{
        "cursor.Liberated",
        "cursor.Absorbed",
        "cursor.Degraded",
        "cursor.Eliminated",
        "report.save",
        "report.saved",
        "report.failed",
        "report.case",
        "report.compared",
        "report.errorAccess",
        "report.errorReadOnly",
        "report.errorFull",
        "report.errorMissing",
        "report.errorOther",
        "compare.heading",
        "compare.choose",
        "sound.on",
        "sound.off",
        "sound.stop",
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
