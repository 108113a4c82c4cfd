// The texts of the app's own screens, read from content JSON: labels and buttons by key, and the
// four clinical cases in objective order, each with what a failed verdict explains.
//
//   {"texts": {"entry.class": "En classe",
//              "summary.formTablet": {"text": "...", "claims": ["released>0@1"]}, ...},
//    "cases": [{"title": "...", "description": "...",
//               "explanations": {"success": "...", "drug": "...", "under": "...",
//                                "over": "...", "Tablet": "...", ...the three wrong forms}},
//              ...four]}
//
// A text is a string, or an object whose "text" is shown and whose "claims" name what it says of
// the model (checked by the content tests, not read here); an explanation's claims are grouped
// by the form of the case's drug whose run they speak of ({"Tablet": ["absorbed=36@60"]}).
// "contact.text" names its address as {address}: "contact.address" unless a school's contact file
// gives another.
#pragma once

#include "widgets/utils/TextTable.hpp"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct AppCase {
    std::string title;
    std::string description;
    // By ExplanationKey: "success", "drug", "under", "over" and the names of the case's three
    // wrong forms.
    std::map<std::string, std::string, std::less<>> explanations;
};

struct AppContent {
    static constexpr std::size_t CaseCount = 4;

    std::map<std::string, std::string, std::less<>> texts;
    std::array<AppCase, CaseCount> cases;
    // One line per fault found, naming where it is; a faulty text is left out.
    std::vector<std::string> errors;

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

AppContent ParseAppContent(std::string_view json);
// The French texts built into the program, with the contact address of the school's contact
// file when there is one (a faulty file is named in errors and the built-in address kept).
const AppContent& FrenchAppContent();
