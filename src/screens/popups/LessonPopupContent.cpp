/*
 * Turns the lesson popup JSON into timed texts per drug and form, an overdose warning per drug and
 * a welcome text. ParseLessonPopups collects messages in errors and keeps what it could read, so a
 * caller has to look at errors as well as at the content. One faulty popup drops its whole
 * sequence, but the other sequences and sections are still read. FrenchLessonPopups does this once
 * for the embedded data, and Sequence does the lookup.
 */
#include "screens/popups/LessonPopupContent.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

namespace platform::embedded {
extern const unsigned char frenchLessonPopups[];
// The size is declared separately because sizeof cannot measure an array declared without bounds.
extern const std::size_t frenchLessonPopupsSize;
} // namespace platform::embedded

using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;

namespace {

// The name must match exactly, case included; the accepted names follow from DrugTypes.
std::optional<DrugType> DrugFromName(const std::string& name) {
    for (const DrugType drug : Quillon::Substance::DrugTypes) {
        if (Quillon::Substance::EnumName(drug) == name) {
            return drug;
        }
    }
    return std::nullopt;
}

std::optional<GalenicForm> FormFromName(const std::string& name) {
    for (const GalenicForm form : Quillon::Substance::GalenicForms) {
        if (Quillon::Substance::EnumName(form) == name) {
            return form;
        }
    }
    return std::nullopt;
}

// An absent field and one that is not a string both read as empty, so the caller cannot tell them
// apart.
std::string TextField(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The popups of one sequence, or nothing (with its errors) when one entry is faulty.
std::optional<std::vector<TimedData>> ParsePopups(const nlohmann::json& popups,
                                                  const std::string& where,
                                                  std::vector<std::string>& errors) {
    if (!popups.is_array() || popups.empty()) {
        errors.push_back(where + ": \"popups\" must be a non-empty array");
        return std::nullopt;
    }
    std::vector<TimedData> datas;
    bool faulty = false;
    for (std::size_t i = 0; i < popups.size(); ++i) {
        const auto& popup = popups[i];
        const std::string at = where + ", popup " + std::to_string(i);
        // A popup that is not an object gets the end iterator here, and the test below reports it
        // before either iterator is dereferenced.
        const auto time = popup.is_object() ? popup.find("timeCode") : popup.end();
        const auto text = popup.is_object() ? popup.find("description") : popup.end();
        if (!popup.is_object() || time == popup.end() || !time->is_number()) {
            errors.push_back(at + ": \"timeCode\" must be a number");
            faulty = true;
            continue;
        }
        const double minute = time->get<double>();
        // A whole value written as a decimal passes, such as 5.0; 2.5 and -1 are refused.
        if (minute < 0.0 || std::floor(minute) != minute) {
            errors.push_back(at + ": \"timeCode\" must be a whole number of minutes >= 0, not " +
                             time->dump());
            faulty = true;
            continue;
        }
        if (text == popup.end() || !text->is_string()) {
            errors.push_back(at + ": \"description\" must be a string");
            faulty = true;
            continue;
        }
        // Equal minutes are allowed: 5 then 5 passes, 5 then 3 does not. The comparison is with
        // the last accepted popup, as refused ones are not added.
        if (!datas.empty() && static_cast<float>(minute) < datas.back().timeCode) {
            errors.push_back(at + ": minutes must be in ascending order");
            faulty = true;
            continue;
        }
        datas.push_back({static_cast<float>(minute), text->get<std::string>()});
    }
    // Tested only after the loop, so one run reports each bad popup and not just the first.
    if (faulty) {
        return std::nullopt;
    }
    return datas;
}

} // namespace

const std::vector<TimedData>& LessonPopupContent::Sequence(DrugType drug, GalenicForm form) const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::vector<TimedData> none;
    const auto found = sequences.find({drug, form});
    return found != sequences.end() ? found->second : none;
}

LessonPopupContent ParseLessonPopups(std::string_view json) {
    LessonPopupContent content;
    // With exceptions switched off, invalid JSON gives a discarded value, which is tested next.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) {
        content.errors.push_back("Lesson popups: the text is not valid JSON");
        return content;
    }
    if (!document.is_object()) {
        content.errors.push_back("Lesson popups: expected an object");
        return content;
    }
    const auto sequences = document.find("sequences");
    if (sequences == document.end() || !sequences->is_array()) {
        content.errors.push_back("Lesson popups: expected a \"sequences\" array");
    } else {
        for (std::size_t i = 0; i < sequences->size(); ++i) {
            const auto& sequence = (*sequences)[i];
            std::string where = "Lesson popups, sequence " + std::to_string(i);
            if (!sequence.is_object()) {
                content.errors.push_back(where + ": expected an object");
                continue;
            }
            const std::string drugName = TextField(sequence, "drug");
            const std::string formName = TextField(sequence, "form");
            const std::optional<DrugType> drug = DrugFromName(drugName);
            const std::optional<GalenicForm> form = FormFromName(formName);
            if (!drug || !form) {
                content.errors.push_back(where + ": unknown drug \"" + drugName + "\" or form \"" +
                                         formName + "\"");
                continue;
            }
            where += " (" + drugName + ", " + formName + ")";
            // Only stored sequences count: the first valid one wins, and after a faulty one a
            // later sequence for the same pair is still accepted.
            if (content.sequences.contains({*drug, *form})) {
                content.errors.push_back(where + ": a second sequence for this drug and form");
                continue;
            }
            // A missing "popups" is passed on as a JSON null, which ParsePopups reports as it does
            // other values that are not arrays.
            const auto popups = sequence.find("popups");
            std::optional<std::vector<TimedData>> datas = ParsePopups(
                popups != sequence.end() ? *popups : nlohmann::json(), where, content.errors);
            if (datas) {
                content.sequences.emplace(std::make_pair(*drug, *form), std::move(*datas));
            }
        }
    }
    const auto warnings = document.find("overdoseWarnings");
    const bool hasWarnings = warnings != document.end() && warnings->is_object();
    // Goes through the known drugs and not the JSON's own keys, so a missing warning is an error
    // while an unknown name is ignored.
    for (const DrugType drug : Quillon::Substance::DrugTypes) {
        const std::string name = Quillon::Substance::EnumName(drug);
        const auto text = hasWarnings ? warnings->find(name) : document.end();
        // hasWarnings has to be tested first: without it, text does not come from the warnings
        // object, and nlohmann::json throws when iterators of different containers are compared.
        if (!hasWarnings || text == warnings->end() || !text->is_string()) {
            content.errors.push_back("Lesson popups: \"overdoseWarnings\" has no text for \"" +
                                     name + "\"");
            continue;
        }
        content.overdoseWarnings[drug] = text->get<std::string>();
    }
    const auto welcome = document.find("freeEntryWelcome");
    if (welcome == document.end() || !welcome->is_string()) {
        content.errors.push_back("Lesson popups: \"freeEntryWelcome\" must be a string");
    } else {
        content.freeEntryWelcome = welcome->get<std::string>();
    }
    return content;
}

const LessonPopupContent& FrenchLessonPopups() {
    // Parsed at the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const LessonPopupContent content = ParseLessonPopups(
        std::string_view(reinterpret_cast<const char*>(platform::embedded::frenchLessonPopups),
                         platform::embedded::frenchLessonPopupsSize));
    return content;
}
