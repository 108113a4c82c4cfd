/*
 * Turns the embedded French JSON, the contact file and the case files into one AppContent.
 * ParseAppContent fills the texts and the errors, then passes the address to SetContactAddress,
 * which completes the contact text and builds the table that Text reads. FrenchAppContent runs
 * this once, puts in the contact file's address if there is one, and adds the cases last, because
 * reading them needs the verdict texts already parsed. Faults are collected as lines or records
 * instead of being thrown, so a faulty text or case file leaves the rest usable.
 */
#include "app/AppContent.hpp"

#include "app/files/ContactFile.hpp"

#include "platform/core/Log.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform::embedded {
extern const unsigned char frenchAppTexts[];
extern const std::size_t frenchAppTextsSize;
extern const unsigned char frenchCases[];
extern const std::size_t frenchCasesSize;
} // namespace platform::embedded

namespace {

// The shown text of a content value: the string itself, or the "text" string of an object with
// claims; null when it has neither.
const nlohmann::json* TextOf(const nlohmann::json& value) {
    // The result points into value, so it holds only while the parsed document lives. A number, an
    // array or {"text": 5} gives null.
    const nlohmann::json* text = &value;
    if (value.is_object()) {
        const auto found = value.find("text");
        text = found != value.end() ? &*found : nullptr;
    }
    return text != nullptr && text->is_string() ? text : nullptr;
}

} // namespace

// Reads table, not texts: a change made to texts shows here once the table is rebuilt, as
// SetContactAddress does.
std::string AppContent::Text(std::string_view key) const {
    return table.Text(key);
}

namespace {

std::string_view FrenchAppTextsJson() {
    return {reinterpret_cast<const char*>(platform::embedded::frenchAppTexts),
            platform::embedded::frenchAppTextsSize};
}

// Also the mark by which FrenchAppContent tells a fault in the built-in cases from one in a case
// file.
constexpr const char* BuiltInCasesName = "content/fr/cases.json";

} // namespace

std::string_view FrenchCasesJson() {
    return {reinterpret_cast<const char*>(platform::embedded::frenchCases),
            platform::embedded::frenchCasesSize};
}

// The keys keep their prefix, so "verdict.drug" stays whole.
StandardVerdicts StandardVerdictTexts(const AppContent& content) {
    StandardVerdicts verdicts;
    for (const auto& [key, text] : content.texts) {
        if (key.starts_with("verdict.")) {
            verdicts.emplace(key, text);
        }
    }
    return verdicts;
}

std::string CaseFaultNotice(const AppContent& content, const CaseFileFault& fault) {
    const auto fill = [](std::string text, const std::vector<std::string>& values) {
        // {0} takes the first value, {1} the second: "{0}, {1}" with "a.json" and "12" gives
        // "a.json, 12". The search resumes after the inserted value, so a value holding its own
        // mark cannot loop for ever.
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string mark = "{" + std::to_string(i) + "}";
            for (std::size_t at = text.find(mark); at != std::string::npos;
                 at = text.find(mark, at + values[i].size())) {
                text.replace(at, mark.size(), values[i]);
            }
        }
        return text;
    };
    const std::string why = fill(content.Text(CaseFaultKey(fault.fault)), fault.values);
    // A named field wins over a line, and a line of 0 means that the file alone can be named. The
    // three templates get the same four values: {0} file, {1} line, {2} field, {3} reason.
    const char* key = !fault.field.empty() ? "cases.notice"
                      : fault.line > 0     ? "cases.noticeLine"
                                           : "cases.noticeFile";
    return fill(content.Text(key), {fault.file, std::to_string(fault.line), fault.field, why});
}

const std::vector<std::string>& AppTextKeys() {
    // Parsed on the first call and kept. The order is sorted because the JSON library stores an
    // object's keys in a sorted map. Text that does not parse gives an empty list, not an
    // exception.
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
    // Both early returns leave the table and the contact template empty, with the one error as the
    // result.
    if (document.is_discarded()) {
        content.errors.push_back("App texts: the text is not valid JSON");
        return content;
    }
    if (!document.is_object()) {
        content.errors.push_back("App texts: expected an object with \"texts\"");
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
    // Read as written, a missing one already reported above.
    const auto written = [&content](const char* key) {
        // Looks in texts because the table is still empty here; SetContactAddress below builds it.
        const auto found = content.texts.find(key);
        return found != content.texts.end() ? found->second : "[" + std::string(key) + "]";
    };
    content.contactTemplate = written("contact.text");
    content.SetContactAddress(written("contact.address"));
    return content;
}

void AppContent::SetContactAddress(std::string_view address) {
    static constexpr std::string_view Placeholder = "{address}";
    // Starts again from the template, so a later call can replace an earlier address: the text in
    // texts no longer holds the placeholder. Skipping the inserted address ends the loop even if
    // it contains "{address}".
    std::string text = contactTemplate;
    for (std::size_t at = text.find(Placeholder); at != std::string::npos;
         at = text.find(Placeholder, at + address.size())) {
        text.replace(at, Placeholder.size(), address);
    }
    texts["contact.text"] = std::move(text);
    // Must follow the change to texts, or the screens would go on reading the former contact text.
    table = TextTable(texts);
}

const AppContent& FrenchAppContent() {
    static const AppContent content = [] {
        AppContent french = ParseAppContent(FrenchAppTextsJson());
        const ContactFile contact = ReadContactFile(ContactFileCandidates());
        // An error takes precedence over an address; with neither, the built-in address from the
        // parse stays.
        if (contact.error) {
            french.errors.push_back(*contact.error);
        } else if (contact.address) {
            french.SetContactAddress(*contact.address);
        }
        std::vector<CaseFileFault> faults;
        const std::vector<CaseFile> files = ReadCaseFiles(CaseFolders(), faults);
        CaseList cases = ReadCases({BuiltInCasesName, std::string(FrenchCasesJson())}, files,
                                   StandardVerdictTexts(french));
        french.cases = std::move(cases.cases);
        // Faults from reading the files come first, then those ReadCases found, so one loop sorts
        // both kinds.
        faults.insert(faults.end(), cases.faults.begin(), cases.faults.end());
        for (const CaseFileFault& fault : faults) {
            // Built-in faults join errors, which BuildAppScene logs; the others are logged here
            // and kept for the case screen's notice.
            if (fault.file == BuiltInCasesName) {
                french.errors.push_back(CaseFaultLine(fault));
            } else {
                platform::Log::Warning(CaseFaultLine(fault));
                french.caseFaults.push_back(fault);
            }
        }
        return french;
    }();
    return content;
}
