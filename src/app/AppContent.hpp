// The texts of the app's own screens, read from content JSON: labels and buttons by key; and the
// clinical cases, the built-in ones and those of the case files (see files/CaseFiles.hpp).
//
//   {"texts": {"entry.class": "En classe",
//              "summary.formTablet": {"text": "...", "claims": ["released>0@1"]}, ...}}
//
// A text is a string, or an object whose "text" is shown and whose "claims" name what it says of
// the model (checked by the content tests, not read here); a case explanation's claims are
// grouped by the form of the case's drug whose run they speak of ({"Tablet": ["absorbed=36@60"]}).
// "contact.text" names its address as {address}: "contact.address" unless a school's contact file
// gives another.
#pragma once

#include "app/files/CaseFiles.hpp"
#include "substance/ObjectiveCase.hpp"
#include "widgets/utils/TextTable.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

using AppCase = Quillon::Substance::ObjectiveCase;

struct AppContent {
    std::map<std::string, std::string, std::less<>> texts;
    // In the case screen's order; each answer's index is its place.
    std::vector<AppCase> cases;
    // One line per fault found, naming where it is; a faulty text is left out.
    std::vector<std::string> errors;
    // The case files skipped, each for its first fault.
    std::vector<CaseFileFault> caseFaults;

    // The texts as the screens' components read them.
    TextTable table;

    // The text of key; a key the content lacks shows as itself between brackets, so that the
    // screen stays readable and the gap visible, and is reported once by name.
    std::string Text(std::string_view key) const;

    // The contact text ("contact.text") names and links to address from now on.
    void SetContactAddress(std::string_view address);

    // "contact.text" as written, before its address is put in.
    std::string contactTemplate;
};

// The keys of the French texts built into the program, sorted: the ones the screens may read,
// so the parser reports each one another content lacks.
const std::vector<std::string>& AppTextKeys();

// The texts, without cases.
AppContent ParseAppContent(std::string_view json);
// The standard verdicts' texts by key ("verdict.drug"), which case files may name.
StandardVerdicts StandardVerdictTexts(const AppContent& content);
// The built-in case file, as the program embeds it.
std::string_view FrenchCasesJson();
// The case screen's French notice of a skipped case file: the file, line and field, and why.
std::string CaseFaultNotice(const AppContent& content, const CaseFileFault& fault);
// The French texts built into the program, with the contact address of the school's contact
// file when there is one (a faulty file is named in errors and the built-in address kept), and
// the built-in cases followed by those of the case files (each skipped file logged once).
const AppContent& FrenchAppContent();
