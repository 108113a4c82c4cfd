/*
 * Turns glossary JSON into entries plus a list of error texts, without stopping at the first bad
 * entry. The built-in French glossary goes through the same parser, on the first request only.
 */
#include "screens/glossary/GlossaryContent.hpp"

#include <nlohmann/json.hpp>

namespace platform::embedded {
extern const unsigned char frenchGlossary[];
extern const std::size_t frenchGlossarySize;
} // namespace platform::embedded

GlossaryContent ParseGlossary(std::string_view json) {
    GlossaryContent content;
    // The false argument turns parse exceptions off; bad JSON comes back as a discarded value
    // instead.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) {
        content.errors.push_back("Glossary: the text is not valid JSON");
        return content;
    }
    // The order matters: "entries" is looked up only once the document is known to be an object.
    if (!document.is_object() || !document.contains("entries") || !document["entries"].is_array()) {
        content.errors.push_back("Glossary: expected an object with an \"entries\" array");
        return content;
    }
    const auto& entries = document["entries"];
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        // Positions count from 0, so the second entry is reported as "Glossary entry 1".
        const std::string where = "Glossary entry " + std::to_string(i);
        if (!entry.is_object()) {
            content.errors.push_back(where + ": expected an object");
            continue;
        }
        const auto key = entry.find("key");
        const auto description = entry.find("description");
        // The end check must precede any use of the iterator.
        if (key == entry.end() || !key->is_string() || key->get<std::string>().empty()) {
            content.errors.push_back(where + ": \"key\" must be a non-empty string");
            continue;
        }
        if (description == entry.end() || !description->is_string()) {
            content.errors.push_back(where + " (\"" + key->get<std::string>() +
                                     "\"): \"description\" must be a string");
            continue;
        }
        content.entries.push_back({key->get<std::string>(), description->get<std::string>()});
    }
    return content;
}

const GlossaryContent& FrenchGlossary() {
    // Parsed once and kept until the program ends, so the returned reference stays valid.
    static const GlossaryContent content = ParseGlossary(
        std::string_view(reinterpret_cast<const char*>(platform::embedded::frenchGlossary),
                         platform::embedded::frenchGlossarySize));
    return content;
}
