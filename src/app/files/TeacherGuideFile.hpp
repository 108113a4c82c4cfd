// Where the teacher's guide is: the HTML page the build writes from the content, installed with
// the program's documentation.
//
//   <program folder>/../share/doc/pharmaco/guide-enseignant.html   (installed)
//   <program folder>/packaging/guide-enseignant.html               (the build tree)
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

// The places the guide is looked for, in order; none for an unknown (empty or relative) folder.
std::vector<std::filesystem::path>
TeacherGuideCandidates(const std::filesystem::path& programFolder);

// The first candidate that is a regular file.
std::optional<std::filesystem::path>
FindTeacherGuide(const std::vector<std::filesystem::path>& candidates);
