// The built-in cases as the app reads them, from content/fr/cases.json in the source tree, with
// the standard verdicts of content/fr/app.json.
#pragma once

#include "app/files/CaseFiles.hpp"

#include "LessonContent.hpp"

#include <fstream>
#include <sstream>
#include <string>

inline StandardVerdicts FrenchStandardVerdicts() {
    StandardVerdicts verdicts;
    const nlohmann::json app = lesson::ReadContent("app.json");
    for (const auto& [key, value] : app["texts"].items()) {
        if (key.starts_with("verdict.") && value.is_string()) {
            verdicts.emplace(key, value.get<std::string>());
        }
    }
    return verdicts;
}

// A content file's text as it is written.
inline std::string ContentText(const std::string& name) {
    std::ifstream file(std::string(PHARMACO_CONTENT_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline CaseFile BuiltInCaseFile() {
    return {"cases.json", ContentText("cases.json")};
}

inline CaseList BuiltInCases() {
    return ReadCases(BuiltInCaseFile(), {}, FrenchStandardVerdicts());
}
