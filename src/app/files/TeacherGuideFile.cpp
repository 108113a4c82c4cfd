/*
 * Builds the possible paths of the guide from the program's folder, then picks the first that
 * exists as a regular file.
 */
#include "app/files/TeacherGuideFile.hpp"

namespace fs = std::filesystem;

std::vector<fs::path> TeacherGuideCandidates(const fs::path& programFolder) {
    if (!programFolder.is_absolute()) {
        return {};
    }
    const fs::path page = "guide-enseignant.html";
    return {(programFolder / ".." / "share" / "doc" / "pharmaco" / page).lexically_normal(),
            programFolder / "packaging" / page};
}

std::optional<fs::path> FindTeacherGuide(const std::vector<fs::path>& candidates) {
    for (const fs::path& candidate : candidates) {
        // With an error code to fill, the test returns false instead of throwing, so an unreadable
        // candidate is passed over.
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}
