// Sections: the JSON parse that keeps each key's line (LineCountingIterator, ParseLocated); one
// file's entries read field by field, the first fault thrown (EntryReader, ReadFile); the faults'
// words (CaseFaultKey, CaseFaultLine); the list of cases with hidden ones left out (ReadCases);
// the folders and their files (CaseFolders, ReadCaseFiles).
#include "app/files/CaseFiles.hpp"

#include "app/files/ContactFile.hpp"
#include "pktable/DrugBloodContent.hpp"
#include "substance/FormsAndDrugs.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::ObjectiveCase;

namespace {

// Larger is not a case file.
constexpr std::uintmax_t MaxFileSize = 1 << 20;
// The board's dose slider has this many positions of the drug's step.
constexpr std::int32_t BoardDoseSteps = 20;
// Also bounds the drug and form names and a hidden case's id, so an overlong one is reported as
// TooLong before it is looked up.
constexpr std::size_t MaxIdLength = 40;

// Where the JSON parser has read to: the lines it has gone through, and the line of the last
// character it read that was not blank, which is the line of the key or value it has just read
// (the parser reads one character past a number).
struct ReadLines {
    int newlines = 0;
    int lastToken = 1;
};

// Reads a text for the JSON parser and keeps its ReadLines up to date.
class LineCountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // Copies of an iterator share one ReadLines through the pointer, so the count survives however
    // the parser passes its iterator along. The ReadLines must outlive them, and the count is
    // right only while a single copy walks the text.
    LineCountingIterator(const char* at, ReadLines* lines) : _at(at), _lines(lines) {}
    reference operator*() const { return *_at; }
    LineCountingIterator& operator++() {
        if (*_at == '\n') {
            ++_lines->newlines;
        } else if (*_at != ' ' && *_at != '\t' && *_at != '\r') {
            _lines->lastToken = _lines->newlines + 1;
        }
        ++_at;
        return *this;
    }
    LineCountingIterator operator++(int) {
        LineCountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const LineCountingIterator& other) const { return _at == other._at; }

private:
    const char* _at;
    ReadLines* _lines;
};

// A document with the line of each of its keys and containers, by JSON pointer ("/0/doseMg").
struct LocatedJson {
    nlohmann::json document;
    std::map<std::string, int, std::less<>> lines;
    // Set when the text is not JSON.
    int errorLine = 0;
};

int LineAt(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte, text.size());
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(end), '\n'));
}

// Lets the JSON library build the document while a callback follows the nesting on a stack of its
// own, as the callback is told of keys and containers but not of their path. A parse error comes
// back as a discarded document with errorLine set, for ReadFile to turn into a fault.
LocatedJson ParseLocated(std::string_view text) {
    LocatedJson located;
    ReadLines read;
    // A container still open: its own path, with the index of its next element if it is an array,
    // or the last key read if it is an object.
    struct Frame {
        bool array = false;
        std::size_t count = 0;
        std::string key;
        std::string path;
    };
    std::vector<Frame> frames;
    // Gives the path of the value about to be recorded. In an array it also moves the index on, so
    // it must be called once per element: a second call for the first element would give "/1" and
    // shift the rest. Keys are joined as they stand, without the escapes of a JSON pointer, and
    // EntryReader builds its lookups the same way.
    const auto childPath = [&frames]() {
        if (frames.empty()) {
            return std::string();
        }
        Frame& parent = frames.back();
        return parent.path + "/" + (parent.array ? std::to_string(parent.count++) : parent.key);
    };
    const nlohmann::json::parser_callback_t track = [&](int, nlohmann::json::parse_event_t event,
                                                        nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        const int line = read.lastToken;
        switch (event) {
        case Event::key:
            frames.back().key = parsed.get<std::string>();
            located.lines.emplace(frames.back().path + "/" + frames.back().key, line);
            break;
        case Event::object_start:
        case Event::array_start: {
            std::string path = childPath();
            // When the container is the value of a key, its path is already there from the key
            // event, and emplace keeps the key's line even if the brace stands on a later one.
            located.lines.emplace(path, line);
            frames.push_back({event == Event::array_start, 0, {}, std::move(path)});
            break;
        }
        case Event::object_end:
        case Event::array_end:
            frames.pop_back();
            break;
        case Event::value:
            // A plain value under a key needs no entry, since the key's line serves; an array
            // element has no key, so it is recorded and counted here.
            if (!frames.empty() && frames.back().array) {
                located.lines.emplace(childPath(), line);
            }
            break;
        }
        // Returning false would make the parser drop the value from the document.
        return true;
    };
    try {
        located.document =
            nlohmann::json::parse(LineCountingIterator(text.data(), &read),
                                  LineCountingIterator(text.data() + text.size(), &read), track);
    } catch (const nlohmann::json::parse_error& error) {
        located.document = nlohmann::json(nlohmann::json::value_t::discarded);
        // The library counts bytes from 1 and LineAt from 0. Taking one off also leaves the last
        // character read out of the count, so an unexpected line break is placed on the line it
        // ends.
        located.errorLine = LineAt(text, error.byte > 0 ? error.byte - 1 : 0);
    }
    return located;
}

// Counts the bytes that do not continue a UTF-8 character, so the limits hold in characters: "é"
// is 0xC3 0xA9, and 0xA9 & 0xC0 is 0x80, so it counts once.
std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// A case file's fault, thrown from deep in its reading and caught once per file.
struct FaultFound {
    CaseFileFault fault;
};

// The line is kept because the id is checked only later, in ReadCases, against the built-in cases.
struct HideEntry {
    std::string id;
    int line = 0;
};

// What one file holds, gathered apart so that ReadCases can check it whole before adding any of
// it. idLines runs parallel to cases: entry i of one belongs to entry i of the other.
struct FileEntries {
    std::vector<ObjectiveCase> cases;
    // The line of each case's id.
    std::vector<int> idLines;
    std::vector<HideEntry> hides;
};

// Reads one file's entries, throwing its first fault.
class EntryReader {
public:
    // Keeps references only: the file, the located document and the standard verdicts must outlive
    // the reader.
    EntryReader(const CaseFile& file, const LocatedJson& located, const StandardVerdicts& standard)
        : _file(file), _located(located), _standard(standard) {}

    // The pointer finds the line, the field is the name reported, and CaseFaultLine reads the
    // values by position, so their order matters for each fault. As it never returns, callers go
    // on as if their check had held, dereferencing an iterator or an optional without another
    // test.
    [[noreturn]] void Fail(const std::string& pointer, std::string field, CaseFault fault,
                           std::vector<std::string> values = {}) const {
        throw FaultFound{{_file.name, Line(pointer), std::move(field), fault, std::move(values)}};
    }

    int Line(const std::string& pointer) const {
        const auto found = _located.lines.find(pointer);
        return found != _located.lines.end() ? found->second : 1;
    }

    // A case, or a hidden case's id.
    void ReadEntry(const nlohmann::json& entry, const std::string& at, FileEntries& entries) const {
        if (!entry.is_object()) {
            Fail(at, "", CaseFault::NotAnEntry);
        }
        // The hide key decides what the entry is: no other field is allowed beside it, so one
        // entry cannot both hide a case and define another.
        if (entry.contains("hide")) {
            for (const auto& [key, value] : entry.items()) {
                if (key != "hide") {
                    Fail(at + "/" + key, key, CaseFault::UnknownField);
                }
            }
            entries.hides.push_back({Text(entry, at, "hide", MaxIdLength), Line(at + "/hide")});
            return;
        }
        entries.cases.push_back(ReadCase(entry, at));
        entries.idLines.push_back(Line(at + "/id"));
    }

private:
    // A missing field has no line of its own, so the fault points at the object that lacks it. The
    // name is the key looked up and the field the one reported, such as "success" and
    // "verdicts.success".
    const nlohmann::json& Field(const nlohmann::json& object, const std::string& at,
                                const std::string& name, const std::string& field) const {
        const auto found = object.find(name);
        if (found == object.end()) {
            Fail(at, field, CaseFault::Missing);
        }
        return *found;
    }

    // Takes a plain string or an object whose "text" is one: "Fever" and {"text": "Fever"} read
    // the same, and other members of such an object are ignored. An empty text is refused as
    // NotText, so callers never get one back.
    std::string Text(const nlohmann::json& object, const std::string& at, const std::string& name,
                     std::size_t maxLength, const std::string& field = {}) const {
        const std::string shown = field.empty() ? name : field;
        const nlohmann::json& value = Field(object, at, name, shown);
        const nlohmann::json* text = &value;
        if (value.is_object()) {
            const auto found = value.find("text");
            text = found != value.end() ? &*found : nullptr;
        }
        if (text == nullptr || !text->is_string() || text->get_ref<const std::string&>().empty()) {
            Fail(at + "/" + name, shown, CaseFault::NotText);
        }
        const std::string& words = text->get_ref<const std::string&>();
        if (const std::size_t length = CharacterCount(words); length > maxLength) {
            Fail(at + "/" + name, shown, CaseFault::TooLong,
                 {std::to_string(length), std::to_string(maxLength)});
        }
        return words;
    }

    ObjectiveCase ReadCase(const nlohmann::json& entry, const std::string& at) const {
        static const std::set<std::string, std::less<>> known{
            "id",   "title",  "text",     "weightKg",    "drug",
            "form", "doseMg", "verdicts", "explanations"};
        // Unknown fields are looked for first, so a misspelt "titel" is reported as unknown and
        // not as a missing title. The library keeps an object's keys sorted, so of several unknown
        // ones the first in that order is named, not the first in the file.
        for (const auto& [key, value] : entry.items()) {
            if (!known.contains(key)) {
                Fail(at + "/" + key, key, CaseFault::UnknownField);
            }
        }
        ObjectiveCase read;
        read.id = Text(entry, at, "id", MaxIdLength);
        // Text has already refused an empty id, which all_of would accept. The bytes of an
        // accented letter fall outside these ranges, so it is refused too.
        if (!std::all_of(read.id.begin(), read.id.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
            })) {
            Fail(at + "/id", "id", CaseFault::BadId, {read.id});
        }
        read.title = Text(entry, at, "title", MaxTitleLength);
        read.description = Text(entry, at, "text", MaxTextLength);
        read.weightKg = Weight(entry, at);
        const std::string drug = Text(entry, at, "drug", MaxIdLength);
        const auto drugFound = std::find_if(
            Quillon::Substance::DrugTypes.begin(), Quillon::Substance::DrugTypes.end(),
            [&drug](DrugType type) { return Quillon::Substance::EnumName(type) == drug; });
        if (drugFound == Quillon::Substance::DrugTypes.end()) {
            Fail(at + "/drug", "drug", CaseFault::UnknownDrug, {drug});
        }
        const std::string formName = Text(entry, at, "form", MaxIdLength);
        const std::optional<GalenicForm> form = FormNamed(formName);
        if (!form) {
            Fail(at + "/form", "form", CaseFault::UnknownForm, {formName});
        }
        // The drug must be known before the dose, whose step and range depend on it. The answer's
        // index is set by ReadCases once the list is complete.
        read.answer =
            Quillon::Substance::Objective(*drugFound, *form, 0, Dose(entry, at, *drugFound));
        // The keys depend on the form, so it has to be settled first. Both groups are read against
        // the same keys, which gives each verdict its explanation.
        const std::vector<std::string> keys = Quillon::Substance::VerdictKeys(*form);
        read.verdicts = Verdicts(entry, at, keys);
        read.explanations = Explanations(entry, at, keys);
        return read;
    }

    static std::optional<GalenicForm> FormNamed(std::string_view name) {
        for (const GalenicForm form : Quillon::Substance::GalenicForms) {
            if (Quillon::Substance::EnumName(form) == name) {
                return form;
            }
        }
        return std::nullopt;
    }

    float Weight(const nlohmann::json& entry, const std::string& at) const {
        const nlohmann::json& value = Field(entry, at, "weightKg", "weightKg");
        if (!value.is_number()) {
            Fail(at + "/weightKg", "weightKg", CaseFault::NotNumber);
        }
        const Quillon::Substance::BloodContent& blood = Quillon::Substance::BuiltInBloodContent();
        const double kg = value.get<double>();
        // Both bounds are accepted, and the comparison is made on the double, before it is
        // narrowed to float.
        if (!(kg >= blood.minWeightKg && kg <= blood.maxWeightKg)) {
            Fail(at + "/weightKg", "weightKg", CaseFault::WeightOutOfRange,
                 {value.dump(), std::to_string(static_cast<int>(blood.minWeightKg)),
                  std::to_string(static_cast<int>(blood.maxWeightKg))});
        }
        return static_cast<float>(kg);
    }

    std::int32_t Dose(const nlohmann::json& entry, const std::string& at, DrugType drug) const {
        const nlohmann::json& value = Field(entry, at, "doseMg", "doseMg");
        // Judged by how the number is written: 500.0 is stored as a floating-point number and
        // refused, though its value is whole.
        if (!value.is_number_integer()) {
            Fail(at + "/doseMg", "doseMg", CaseFault::NotWholeNumber);
        }
        const std::int32_t step = Quillon::Substance::Record(drug).doseStep;
        // Read in 64 bits, so a number too large for the 32-bit dose fails the range check instead
        // of being cut into one that passes.
        const std::int64_t mg = value.get<std::int64_t>();
        // With a step of 50, the doses run 50, 100 and so on to 50 * 20 = 1000: 75 fails on its
        // remainder of 25, and 1050 on the upper limit.
        if (mg < step || mg > step * BoardDoseSteps || mg % step != 0) {
            Fail(at + "/doseMg", "doseMg", CaseFault::DoseOutOfRange,
                 {value.dump(), Quillon::Substance::EnumName(drug), std::to_string(step),
                  std::to_string(step * BoardDoseSteps)});
        }
        return static_cast<std::int32_t>(mg);
    }

    // Refuses keys that the form does not have but lets missing ones through, since its two
    // callers treat them differently: Verdicts fills in some, Explanations refuses them.
    const nlohmann::json& Group(const nlohmann::json& entry, const std::string& at,
                                const std::string& name,
                                const std::vector<std::string>& keys) const {
        const nlohmann::json& group = Field(entry, at, name, name);
        if (!group.is_object()) {
            Fail(at + "/" + name, name, CaseFault::NotObject);
        }
        for (const auto& [key, value] : group.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                Fail(at + "/" + name + "/" + key, name + "." + key, CaseFault::UnknownField);
            }
        }
        return group;
    }

    std::map<std::string, std::string, std::less<>>
    Verdicts(const nlohmann::json& entry, const std::string& at,
             const std::vector<std::string>& keys) const {
        const nlohmann::json& group = Group(entry, at, "verdicts", keys);
        const std::string groupAt = at + "/verdicts";
        std::map<std::string, std::string, std::less<>> verdicts;
        for (const std::string& key : keys) {
            // These four may be left out: an absent "under" becomes the name "verdict.under",
            // resolved just below. For another key, Text raises Missing.
            const bool rightForm =
                key == "success" || key == "drug" || key == "under" || key == "over";
            std::string words =
                !group.contains(key) && rightForm
                    ? "verdict." + key
                    : Text(group, groupAt, key, MaxVerdictLength, "verdicts." + key);
            // The file may also write such a name itself, so words with this prefix are not kept
            // as they stand: they are replaced, or the file fails. The replacement is not measured
            // against MaxVerdictLength.
            if (words.starts_with("verdict.")) {
                const auto standard = _standard.find(words);
                if (standard == _standard.end()) {
                    Fail(groupAt + "/" + key, "verdicts." + key, CaseFault::UnknownVerdict,
                         {words});
                }
                words = standard->second;
            }
            verdicts.emplace(key, std::move(words));
        }
        return verdicts;
    }

    std::map<std::string, std::string, std::less<>>
    Explanations(const nlohmann::json& entry, const std::string& at,
                 const std::vector<std::string>& keys) const {
        const nlohmann::json& group = Group(entry, at, "explanations", keys);
        std::map<std::string, std::string, std::less<>> explanations;
        // Nothing is filled in here: Text raises Missing for a key without an explanation, so the
        // map returned has a text for each key.
        for (const std::string& key : keys) {
            explanations.emplace(key, Text(group, at + "/explanations", key, MaxExplanationLength,
                                           "explanations." + key));
        }
        return explanations;
    }

    const CaseFile& _file;
    const LocatedJson& _located;
    const StandardVerdicts& _standard;
};

FileEntries ReadFile(const CaseFile& file, const StandardVerdicts& standard) {
    const LocatedJson located = ParseLocated(file.text);
    // Tested first, as a discarded document would otherwise go on to ReadEntry and be reported as
    // NotAnEntry.
    if (located.document.is_discarded()) {
        throw FaultFound{{file.name, located.errorLine, "", CaseFault::NotJson, {}}};
    }
    const EntryReader reader(file, located, standard);
    FileEntries entries;
    if (located.document.is_array()) {
        // An empty list is a fault, but a list of hide entries alone is accepted.
        if (located.document.empty()) {
            reader.Fail("", "", CaseFault::NoCase);
        }
        for (std::size_t i = 0; i < located.document.size(); ++i) {
            reader.ReadEntry(located.document[i], "/" + std::to_string(i), entries);
        }
    } else {
        // A lone object is a file of one entry. Its path is empty, so its id is at "/id", where
        // that of a list's first entry is at "/0/id".
        reader.ReadEntry(located.document, "", entries);
    }
    return entries;
}

} // namespace

std::string_view CaseFaultKey(CaseFault fault) {
    // Without a default, a compiler can warn when a new fault is left out of the switch; the
    // return after it serves a value that no case names.
    switch (fault) {
    case CaseFault::Unreadable:
        return "cases.fault.unreadable";
    case CaseFault::NotJson:
        return "cases.fault.notJson";
    case CaseFault::NoCase:
        return "cases.fault.noCase";
    case CaseFault::NotAnEntry:
        return "cases.fault.notAnEntry";
    case CaseFault::Missing:
        return "cases.fault.missing";
    case CaseFault::NotText:
        return "cases.fault.notText";
    case CaseFault::NotWholeNumber:
        return "cases.fault.notWholeNumber";
    case CaseFault::NotNumber:
        return "cases.fault.notNumber";
    case CaseFault::NotObject:
        return "cases.fault.notObject";
    case CaseFault::UnknownField:
        return "cases.fault.unknownField";
    case CaseFault::UnknownDrug:
        return "cases.fault.unknownDrug";
    case CaseFault::UnknownForm:
        return "cases.fault.unknownForm";
    case CaseFault::DoseOutOfRange:
        return "cases.fault.dose";
    case CaseFault::WeightOutOfRange:
        return "cases.fault.weight";
    case CaseFault::TooLong:
        return "cases.fault.tooLong";
    case CaseFault::UnknownVerdict:
        return "cases.fault.unknownVerdict";
    case CaseFault::BadId:
        return "cases.fault.badId";
    case CaseFault::TakenId:
        return "cases.fault.takenId";
    case CaseFault::NotBuiltIn:
        return "cases.fault.notBuiltIn";
    }
    return "cases.fault.notJson";
}

std::string CaseFaultLine(const CaseFileFault& fault) {
    // A value the fault does not carry reads as empty, so the line can still be built.
    const auto value = [&fault](std::size_t i) {
        return i < fault.values.size() ? fault.values[i] : std::string();
    };
    std::string why;
    switch (fault.fault) {
    case CaseFault::Unreadable:
        why = "the file cannot be read";
        break;
    case CaseFault::NotJson:
        why = "the text is not valid JSON";
        break;
    case CaseFault::NoCase:
        why = "the list holds no case";
        break;
    case CaseFault::NotAnEntry:
        why = "expected a case or a {\"hide\": id} object";
        break;
    case CaseFault::Missing:
        why = "the field is missing";
        break;
    case CaseFault::NotText:
        why = "expected a text that is not empty";
        break;
    case CaseFault::NotWholeNumber:
        why = "expected a whole number of milligrams";
        break;
    case CaseFault::NotNumber:
        why = "expected a number";
        break;
    case CaseFault::NotObject:
        why = "expected an object";
        break;
    case CaseFault::UnknownField:
        why = "no case has this field";
        break;
    case CaseFault::UnknownDrug:
        why = "unknown drug \"" + value(0) + "\" (Patarémacol or Phormine)";
        break;
    case CaseFault::UnknownForm:
        why = "unknown form \"" + value(0) +
              "\" (Tablet, Gastro_Resistant_Tablet, Suppository or Intravenous_Injection)";
        break;
    case CaseFault::DoseOutOfRange:
        // The third value is both the lowest dose and the step: the values 75, the drug, 50 and
        // 1000 give the range "50 to 1000 mg by 50 mg".
        why = value(0) + " mg is not a dose of the board for " + value(1) + " (" + value(2) +
              " to " + value(3) + " mg by " + value(2) + " mg)";
        break;
    case CaseFault::WeightOutOfRange:
        why = value(0) + " kg is outside " + value(1) + " to " + value(2) + " kg";
        break;
    case CaseFault::TooLong:
        why = value(0) + " characters, more than the " + value(1) + " its card shows";
        break;
    case CaseFault::UnknownVerdict:
        why = "no standard verdict is named \"" + value(0) + "\"";
        break;
    case CaseFault::BadId:
        why = "an id is made of small letters without accents, digits and hyphens";
        break;
    case CaseFault::TakenId:
        why = "another case already has the id \"" + value(0) + "\"";
        break;
    case CaseFault::NotBuiltIn:
        why = "no built-in case has the id \"" + value(0) + "\"";
        break;
    }
    std::string line = "Case file " + fault.file;
    if (fault.line > 0) {
        line += ", line " + std::to_string(fault.line);
    }
    if (!fault.field.empty()) {
        line += ", field \"" + fault.field + "\"";
    }
    return line + ": " + why + "; the file is skipped";
}

// Each file is taken whole or not at all, and its first fault is recorded. The built-in cases left
// after hiding come first, then those of the files in the order given, so that order decides both
// the display and which file keeps a disputed id.
CaseList ReadCases(const CaseFile& builtIn, const std::vector<CaseFile>& files,
                   const StandardVerdicts& standard) {
    CaseList list;
    std::vector<ObjectiveCase> builtInCases;
    std::set<std::string, std::less<>> hidden;
    std::set<std::string, std::less<>> ids;
    const auto readOne = [&](const CaseFile& file, bool isBuiltIn) {
        try {
            FileEntries entries = ReadFile(file, standard);
            // Works on a copy, so a file that fails leaves none of its ids taken. The copy also
            // catches an id used twice within the file, and it holds the ids of hidden cases, so a
            // file cannot hide a built-in case and reuse its id.
            std::set<std::string, std::less<>> taken = ids;
            for (std::size_t i = 0; i < entries.cases.size(); ++i) {
                if (!taken.insert(entries.cases[i].id).second) {
                    throw FaultFound{{file.name,
                                      entries.idLines[i],
                                      "id",
                                      CaseFault::TakenId,
                                      {entries.cases[i].id}}};
                }
            }
            for (const HideEntry& hide : entries.hides) {
                // Only built-in cases can be hidden, not those of another file, and a hide entry
                // inside the built-in file itself is a fault.
                const bool known =
                    !isBuiltIn &&
                    std::any_of(builtInCases.begin(), builtInCases.end(),
                                [&hide](const ObjectiveCase& c) { return c.id == hide.id; });
                if (!known) {
                    throw FaultFound{
                        {file.name, hide.line, "hide", CaseFault::NotBuiltIn, {hide.id}}};
                }
            }
            // Nothing shared changes before this point: past it no check remains that could reject
            // the file halfway.
            ids = std::move(taken);
            for (const HideEntry& hide : entries.hides) {
                hidden.insert(hide.id);
            }
            for (ObjectiveCase& read : entries.cases) {
                (isBuiltIn ? builtInCases : list.cases).push_back(std::move(read));
            }
        } catch (const FaultFound& found) {
            list.faults.push_back(found.fault);
        }
    };
    // Must be read before the others, whose hide entries are checked against builtInCases. If it
    // fails, the other files are still read, but one that hides a case is then refused.
    readOne(builtIn, true);
    for (const CaseFile& file : files) {
        readOne(file, false);
    }
    std::vector<ObjectiveCase> shown;
    for (ObjectiveCase& read : builtInCases) {
        if (!hidden.contains(read.id)) {
            shown.push_back(std::move(read));
        }
    }
    for (ObjectiveCase& read : list.cases) {
        shown.push_back(std::move(read));
    }
    // Numbered only now, so that hidden cases leave no gap: three built-in cases with the second
    // hidden, and one from a file, get 0, 1 and 2.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i].answer.index = static_cast<std::int32_t>(i);
    }
    list.cases = std::move(shown);
    return list;
}

std::vector<fs::path> CaseFolders(const char* xdgConfigHome, const char* home,
                                  const char* xdgConfigDirs) {
    std::vector<fs::path> folders;
    // The folders follow the places of the contact file, in the same order, each with "cases"
    // beside that file.
    for (const fs::path& contact : ContactFileCandidates(xdgConfigHome, home, xdgConfigDirs, {})) {
        folders.push_back(contact.parent_path() / "cases");
    }
    return folders;
}

std::vector<fs::path> CaseFolders() {
    // getenv gives null for a variable that is not set, and it is passed on as such.
    return CaseFolders(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"),
                       std::getenv("XDG_CONFIG_DIRS"));
}

// Files come folder by folder, sorted by path within each, and in ReadCases the earlier file keeps
// an id that two of them use. Faults are added to those already in the list.
std::vector<CaseFile> ReadCaseFiles(const std::vector<fs::path>& folders,
                                    std::vector<CaseFileFault>& faults) {
    std::vector<CaseFile> files;
    for (const fs::path& folder : folders) {
        std::error_code error;
        // A folder that does not exist is passed over without a fault.
        if (!fs::is_directory(folder, error)) {
            continue;
        }
        std::vector<fs::path> paths;
        // increment reports through the error code, where ++ could throw. Subfolders are not
        // entered, and the extension is compared exactly, so ".JSON" is passed over.
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            if (it->path().extension() == ".json" && it->is_regular_file(error)) {
                paths.push_back(it->path());
            }
        }
        // A directory is listed in no set order; sorting keeps the order of the cases the same
        // from one run to the next.
        std::sort(paths.begin(), paths.end());
        for (const fs::path& path : paths) {
            // This call sets or clears the error, so the test below concerns this file alone, not
            // the listing before it.
            const std::uintmax_t size = fs::file_size(path, error);
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            // The size is tested before the content is read, so an oversized file is not loaded.
            // Streaming an empty file inserts nothing and sets the fail bit, so it is reported as
            // Unreadable, not as NotJson.
            if (!error && size <= MaxFileSize && in && (text << in.rdbuf())) {
                files.push_back({path.string(), text.str()});
            } else {
                faults.push_back({path.string(), 0, "", CaseFault::Unreadable, {}});
            }
        }
    }
    return files;
}
