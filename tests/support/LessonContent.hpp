// The French content files as a learner's texts, for the content tests: read from the source
// tree, every string in them, and the claims kept beside the texts that speak of the model.
#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace lesson {

inline const std::vector<std::string>& ContentFiles() {
    static const std::vector<std::string> files{
        "app.json",   "glossary.json", "lesson_popups.json", "narration.json",
        "guide.json", "blood.json",    "cases.json",         "case-example.json"};
    return files;
}

// The content file, parsed; a file that cannot be read or parsed is a discarded value.
inline nlohmann::json ReadContent(const std::string& name) {
    std::ifstream file(std::string(PHARMACO_CONTENT_DIR) + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// Every string value of the document with the path that leads to it, claims left out (they are
// tags, not texts).
inline void ForEachText(const nlohmann::json& value, const std::string& where,
                        const std::function<void(const std::string&, const std::string&)>& visit) {
    if (value.is_string()) {
        visit(where, value.get<std::string>());
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            if (key != "claims") {
                ForEachText(item, where + "/" + key, visit);
            }
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            ForEachText(value[i], where + "/" + std::to_string(i), visit);
        }
    }
}

// The text without its rich-text tags (<link=...>, <b>, <color=...>...).
inline std::string Visible(const std::string& text) {
    std::string visible;
    bool inTag = false;
    for (const char c : text) {
        if (c == '<') {
            inTag = true;
        } else if (c == '>' && inTag) {
            inTag = false;
        } else if (!inTag) {
            visible += c;
        }
    }
    return visible;
}

} // namespace lesson
