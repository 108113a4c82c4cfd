// The clinical cases: the built-in ones, then those a teacher or a school adds in case files,
// read once at start:
//
//   $XDG_CONFIG_HOME/pharmaco/cases/*.json   (~/.config/pharmaco/cases when unset)
//   each $XDG_CONFIG_DIRS/pharmaco/cases/*.json, in order   (/etc/xdg when unset)
//
// A folder's files are read in the order of their names. A file holds one case, or a list of
// cases and of hidden built-in cases:
//
//   [{"id": "insuffisance-renale", "title": "...", "text": "...", "weightKg": 62,
//     "drug": "Patarémacol", "form": "Tablet", "doseMg": 500,
//     "verdicts": {"Gastro_Resistant_Tablet": "verdict.faster", "Suppository": "...",
//                  "Intravenous_Injection": "verdict.skills"},
//     "explanations": {"success": "...", "drug": "...", "under": "...", "over": "...",
//                      "Gastro_Resistant_Tablet": "...", "Suppository": "...",
//                      "Intravenous_Injection": "..."}},
//    {"hide": "urgences"}]
//
// "drug" is "Patarémacol" or "Phormine"; "form" and the wrong forms' keys are "Tablet",
// "Gastro_Resistant_Tablet", "Suppository" or "Intravenous_Injection"; "doseMg" is one of the
// board's doses of the drug. A verdict is its own words, or the name of one of the app's
// standard verdicts ("verdict.gastric"); "success", "drug", "under" and "over" may be left out,
// which gives the standard ones. An explanation is a text (or an object whose "text" is shown).
//
// A file with any fault (not JSON, a field missing, of the wrong type or unknown, an unknown
// drug or form, a dose or weight out of range, a text too long for its card, an id already
// taken, a hidden case that is not built in) is skipped as a whole, with one fault that names
// the file, the line and the field: never half a file.
#pragma once

#include "substance/ObjectiveCase.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

enum class CaseFault {
    Unreadable,
    NotJson,
    NoCase,
    NotAnEntry,
    Missing,
    NotText,
    NotWholeNumber,
    NotNumber,
    NotObject,
    UnknownField,
    UnknownDrug,
    UnknownForm,
    DoseOutOfRange,
    WeightOutOfRange,
    TooLong,
    UnknownVerdict,
    BadId,
    TakenId,
    NotBuiltIn,
};

struct CaseFileFault {
    std::string file;
    // From 1; 0 when the file could not be read.
    int line = 0;
    // The field at fault as written ("doseMg", "verdicts.Tablet"); empty for the file as a whole.
    std::string field;
    CaseFault fault = CaseFault::NotJson;
    // The values the message names: the limits, the value found.
    std::vector<std::string> values;
};

// The fault in one English line for the log.
std::string CaseFaultLine(const CaseFileFault& fault);
// The content keys of the French notice of each fault ("cases.fault.dose"), whose {0}, {1}...
// are the fault's values; "cases.notice" puts the file, line, field and that reason together.
std::string_view CaseFaultKey(CaseFault fault);

// The texts of the standard verdicts by name ("verdict.drug" → its words): the defaults of a
// case's four verdicts of the right form, and the names a verdict may give instead of words.
using StandardVerdicts = std::map<std::string, std::string, std::less<>>;

struct CaseFile {
    std::string name;
    std::string text;
};

struct CaseList {
    // The built-in cases not hidden, then the files' cases; each answer's index is its place.
    std::vector<Quillon::Substance::ObjectiveCase> cases;
    std::vector<CaseFileFault> faults;
};

// The most characters a case's title and text may have: what its card on the case screen and
// the board's case panel show without running out.
inline constexpr std::size_t MaxTitleLength = 34;
inline constexpr std::size_t MaxTextLength = 285;
inline constexpr std::size_t MaxVerdictLength = 260;
inline constexpr std::size_t MaxExplanationLength = 480;

// The cases of the built-in file and of the other files, in order; a faulty file adds its
// fault and nothing else.
CaseList ReadCases(const CaseFile& builtIn, const std::vector<CaseFile>& files,
                   const StandardVerdicts& standard);

// The folders cases are read from, in order; relative folders are ignored as the XDG rules ask.
std::vector<std::filesystem::path> CaseFolders(const char* xdgConfigHome, const char* home,
                                               const char* xdgConfigDirs);
std::vector<std::filesystem::path> CaseFolders();

// The .json files of the folders, in order, read; one that cannot be read is an empty file
// named in faults.
std::vector<CaseFile> ReadCaseFiles(const std::vector<std::filesystem::path>& folders,
                                    std::vector<CaseFileFault>& faults);
