// The teacher's guide: one French HTML page with an A4 print style sheet, made at build time
// from the lesson's content and the model. Its answer key is the evaluation's own verdicts and
// explanations for each case, its numbers are the model's, so it says what the app says.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The content files as JSON text: the screens' texts, the glossary, the timed popups, the
// narration, the guide's own texts, the built-in cases and the example of a teacher's case file.
struct TeacherGuideSources {
    std::string app;
    std::string glossary;
    std::string popups;
    std::string narration;
    std::string guide;
    std::string cases;
    std::string caseExample;
};

struct TeacherGuide {
    std::string html;
    // One line per fault found in the sources, naming the file and what is wrong; no page is
    // made when there is one.
    std::vector<std::string> errors;
};

TeacherGuide MakeTeacherGuide(const TeacherGuideSources& sources);

// A lesson text as HTML: its bold tags kept as <strong>, its link, colour and font tags dropped
// (the page has no glossary popups), the characters HTML reserves escaped, and each line break
// (a line feed, or the glossary's backslash n) a <br>.
std::string LessonTextToHtml(std::string_view text);
