// The French texts of the app's screens as a component reads them, from content/fr/app.json in
// the source tree: screen tests check the words a learner sees, not a copy of them.
#pragma once

#include "widgets/utils/TextTable.hpp"

#include "LessonContent.hpp"

inline TextTable FrenchTexts() {
    TextTable::Texts texts;
    const nlohmann::json app = lesson::ReadContent("app.json");
    if (app.is_object() && app.contains("texts")) {
        for (const auto& [key, value] : app["texts"].items()) {
            const nlohmann::json text =
                value.is_object() ? value.value("text", nlohmann::json()) : value;
            if (text.is_string()) {
                texts.emplace(key, text.get<std::string>());
            }
        }
    }
    return TextTable(std::move(texts));
}
