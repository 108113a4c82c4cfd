#include "app/AppContent.hpp"

#include "app/files/ContactFile.hpp"
#include "screens/entry/ObjectiveSelection.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform::embedded {
extern const unsigned char frenchAppTexts[];
extern const std::size_t frenchAppTextsSize;
} // namespace platform::embedded

namespace {

// The keys a case's explanations must have: every verdict it can give.
std::vector<std::string> ExplanationKeys(std::size_t caseIndex) {
    using Quillon::Substance::GalenicForm;
    std::vector<std::string> keys{"success", "drug", "under", "over"};
    const GalenicForm answer = ObjectiveSelection::Objectives()[caseIndex].galenicForm;
    for (const GalenicForm form : {GalenicForm::Tablet, GalenicForm::Gastro_Resistant_Tablet,
                                   GalenicForm::Suppository, GalenicForm::Intravenous_Injection}) {
        if (form != answer) {
            keys.push_back(Quillon::Substance::EnumName(form));
        }
    }
    return keys;
}

// The shown text of a content value: the string itself, or the "text" string of an object with
// claims; null when it has neither.
const nlohmann::json* TextOf(const nlohmann::json& value) {
    const nlohmann::json* text = &value;
    if (value.is_object()) {
        const auto found = value.find("text");
        text = found != value.end() ? &*found : nullptr;
    }
    return text != nullptr && text->is_string() ? text : nullptr;
}

void ReadExplanations(const nlohmann::json& entry, std::size_t caseIndex, const std::string& where,
                      AppContent& content) {
    const auto explanations = entry.find("explanations");
    if (explanations == entry.end() || !explanations->is_object()) {
        content.errors.push_back(where + ": expected an \"explanations\" object");
        return;
    }
    const std::vector<std::string> keys = ExplanationKeys(caseIndex);
    for (const auto& [key, value] : explanations->items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            content.errors.push_back(where + ": no verdict needs the explanation \"" + key + "\"");
        } else if (const nlohmann::json* text = TextOf(value); text == nullptr) {
            content.errors.push_back(where + ": explanation \"" + key +
                                     "\" must be a string or an object with a \"text\" string");
        } else {
            content.cases[caseIndex].explanations.emplace(key, text->get<std::string>());
        }
    }
    for (const std::string& key : keys) {
        if (!explanations->contains(key)) {
            content.errors.push_back(where + ": explanation \"" + key + "\" is missing");
        }
    }
}

void ReadCases(const nlohmann::json& document, AppContent& content) {
    const auto cases = document.find("cases");
    if (cases == document.end() || !cases->is_array()) {
        content.errors.push_back("App texts: expected a \"cases\" array");
        return;
    }
    if (cases->size() != AppContent::CaseCount) {
        content.errors.push_back("App texts: \"cases\" must hold 4 cases, not " +
                                 std::to_string(cases->size()));
    }
    for (std::size_t i = 0; i < cases->size() && i < AppContent::CaseCount; ++i) {
        const auto& entry = (*cases)[i];
        const std::string where = "App texts: case " + std::to_string(i + 1);
        if (!entry.is_object()) {
            content.errors.push_back(where + ": expected an object");
            continue;
        }
        for (const char* field : {"title", "description"}) {
            const auto value = entry.find(field);
            if (value == entry.end() || !value->is_string()) {
                content.errors.push_back(where + ": \"" + field + "\" must be a string");
            }
        }
        if (entry.value("title", nlohmann::json()).is_string()) {
            content.cases[i].title = entry["title"].get<std::string>();
        }
        if (entry.value("description", nlohmann::json()).is_string()) {
            content.cases[i].description = entry["description"].get<std::string>();
        }
        ReadExplanations(entry, i, where, content);
    }
}

} // namespace

std::string AppContent::Text(std::string_view key) const {
    return table.Text(key);
}

namespace {

std::string_view FrenchAppTextsJson() {
    return {reinterpret_cast<const char*>(platform::embedded::frenchAppTexts),
            platform::embedded::frenchAppTextsSize};
}

} // namespace

const std::vector<std::string>& AppTextKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> found;
        const nlohmann::json document = nlohmann::json::parse(FrenchAppTextsJson(), nullptr, false);
        if (document.is_object() && document.contains("texts") && document["texts"].is_object()) {
            for (const auto& [key, value] : document["texts"].items()) {
                found.push_back(key);
            }
        }
        return found;
    }();
    return keys;
}

AppContent ParseAppContent(std::string_view json) {
    AppContent content;
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) {
        content.errors.push_back("App texts: the text is not valid JSON");
        return content;
    }
    if (!document.is_object()) {
        content.errors.push_back("App texts: expected an object with \"texts\" and \"cases\"");
        return content;
    }
    const auto texts = document.find("texts");
    if (texts == document.end() || !texts->is_object()) {
        content.errors.push_back("App texts: expected a \"texts\" object");
    } else {
        for (const auto& [key, value] : texts->items()) {
            const nlohmann::json* text = TextOf(value);
            if (text == nullptr) {
                content.errors.push_back("App texts: \"" + key +
                                         "\" must be a string or an object with a \"text\" string");
                continue;
            }
            content.texts.emplace(key, text->get<std::string>());
        }
        for (const std::string& key : AppTextKeys()) {
            if (!content.texts.contains(key)) {
                content.errors.push_back("App texts: \"" + key + "\" is missing");
            }
        }
    }
    ReadCases(document, content);
    // Read as written, a missing one already reported above.
    const auto written = [&content](const char* key) {
        const auto found = content.texts.find(key);
        return found != content.texts.end() ? found->second : "[" + std::string(key) + "]";
    };
    content.contactTemplate = written("contact.text");
    content.SetContactAddress(written("contact.address"));
    return content;
}

void AppContent::SetContactAddress(std::string_view address) {
    static constexpr std::string_view Placeholder = "{address}";
    std::string text = contactTemplate;
    for (std::size_t at = text.find(Placeholder); at != std::string::npos;
         at = text.find(Placeholder, at + address.size())) {
        text.replace(at, Placeholder.size(), address);
    }
    texts["contact.text"] = std::move(text);
    table = TextTable(texts);
}

const AppContent& FrenchAppContent() {
    static const AppContent content = [] {
        AppContent french = ParseAppContent(FrenchAppTextsJson());
        const ContactFile contact = ReadContactFile(ContactFileCandidates());
        if (contact.error) {
            french.errors.push_back(*contact.error);
        } else if (contact.address) {
            french.SetContactAddress(*contact.address);
        }
        return french;
    }();
    return content;
}
