// The texts of the app's own screens, read from content JSON: labels and buttons by key, and the
// four clinical cases in objective order.
//
//   {"texts": {"entry.class": "En classe", ...},
//    "cases": [{"title": "...", "description": "..."}, ...four]}
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct AppCase {
    std::string title;
    std::string description;
};

struct AppContent {
    static constexpr std::size_t CaseCount = 4;

    std::map<std::string, std::string, std::less<>> texts;
    std::array<AppCase, CaseCount> cases;
    // One line per fault found, naming where it is; a faulty text is left out.
    std::vector<std::string> errors;

    // The text of key; a key the content lacks shows as itself between brackets, so that the
    // screen stays readable and the gap visible.
    std::string Text(std::string_view key) const;
};

// The keys every screen reads; the parser reports each one the content lacks.
const std::vector<std::string_view>& AppTextKeys();

AppContent ParseAppContent(std::string_view json);
// The French texts built into the program.
const AppContent& FrenchAppContent();
