// The student's sheet: a one-page A4 PDF saved beside the run's report, to print or hand in. It
// names the learner, the class, the date and time, the case and the choice, gives the verdict
// with its "Pourquoi ?", the graph with its legend and the compared runs, the key figures and
// the cursor's pinned reading. Text stays text in it. Made only where the program has PDF pages
// (PHARMACO_PDF); the browser build leaves it out.
#pragma once

#include "app/tools/RunReport.hpp"

#include <ctime>
#include <string>

// The sheet's own words, from the content; the fields take {0} (and {1}).
struct StudentSheetTexts {
    std::string heading;
    // "Prénom : {0}", "Classe : {0}", "Le {0} à {1}".
    std::string firstName, className, date;
    // "Choix : {0}", the verdict's and the explanation's headings.
    std::string choice, verdictHeading, whyHeading;
    std::string figuresHeading;
    // "Lecture du curseur à {0} : {1}".
    std::string reading;
};

struct StudentSheet {
    std::string firstName;
    std::string className;
    std::time_t when = 0;
    // The run as the picture report shows it: title, case, verdict, curves, figures, compared.
    ReportContent report;
    // The "Pourquoi ?" of a verdict that failed; empty for a success.
    std::string why;
    // The cursor's pinned reading: its time, then the amounts at it; empty when not pinned.
    std::string readingTime;
    std::string readingValues;
};

// The sheet's PDF bytes; false with cairo's reason in error when it could not be made (never
// where the program has no PDF pages).
bool DrawStudentSheet(const StudentSheetTexts& texts, const StudentSheet& sheet, std::string& pdf,
                      std::string& error);

// "05/01/2027" and "15 h 03" (no-break spaces), in local time.
std::string SheetDate(std::time_t when);
std::string SheetTime(std::time_t when);
