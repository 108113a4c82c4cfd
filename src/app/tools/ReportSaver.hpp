// The end screen's "Enregistrer": keeps the run's report, its minutes and the student's sheet in
// the user's pictures folder when the learner asks, and says on screen and in the log which files
// it wrote or why it could not. The session's first save asks for the learner's first name and
// class, for the sheet.
#pragma once

#include "widgets/utils/TextTable.hpp"

#include "app/tools/RunFiguresPanel.hpp"
#include "app/tools/RunReport.hpp"
#include "app/tools/StudentSheet.hpp"

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

#include <functional>
#include <string>

namespace platform {
class Button;
class TextLabel;
} // namespace platform

struct AppBuild;
class CurveCursor;
class StudentPrompt;

class ReportSaver : public platform::Cloneable<ReportSaver> {
public:
    struct Texts {
        std::string saved;
        std::string failed;
        std::string caseLine;
        std::string errorAccess;
        std::string errorReadOnly;
        std::string errorFull;
        std::string errorMissing;
        std::string errorOther;
        // Said when there is no home folder to save into.
        std::string noFolder;
        RunFiguresPanel::Texts figures;
        PerAmount<std::string> legend;
        std::string percentUnit;
        std::string hoursUnit;
        std::string comparedHeading;
        std::vector<std::string> caseTitles;
        CurvesCsvTexts csv;
        // The CSV's case outside the class entry.
        std::string freeAccess;
        // Said when the sheet was written with the report: the folder and the files' name.
        std::string savedWithSheet;
        StudentSheetTexts sheet;
        // Per amount, the cursor's reading ("Libéré : {0} %").
        PerAmount<std::string> reading;
    };
    struct Elements {
        platform::Ref<platform::TextLabel> message;
        platform::Ref<platform::TextLabel> verdict;
        // The learner's texts, for the run's title.
        TextTable texts;
        // The evaluation's "Pourquoi ?", shown after a verdict that failed.
        platform::Ref<platform::TextLabel> why;
        // The end screen's curve cursor, whose pinned reading the sheet gives.
        platform::Ref<CurveCursor> cursor;
        // Asks for the learner's name and class; saving goes without it when absent.
        platform::Ref<StudentPrompt> prompt;
    };
    void SetElements(Elements elements, Texts texts) {
        _e = std::move(elements);
        _texts = std::move(texts);
    }
    // The earlier runs the report draws under this one, and for which amount; none by default.
    std::function<ReportContent(ReportContent)> addCompared;
    // Called once the message on screen has changed (a save said, or the screen left), for the
    // screen to make room for it.
    std::function<void()> messageChanged;
    // The system calls the files are written with.
    ReportFileSystem files;

    // "Enregistrer": the session's first time, asks for the learner's name and class and saves
    // once they are confirmed (nothing when the learner cancels); later, saves at once.
    void SaveOrAsk();
    // Writes the report, the CSV and the sheet of the session's run; false when nothing was
    // written.
    bool Save();
    // The report of the session's run, as Save draws it.
    ReportContent Content() const;
    // The student's sheet of the session's run, as Save writes it.
    StudentSheet Sheet(const ReportContent& content, std::time_t when) const;

protected:
    void OnHide() override;

private:
    std::string Reason(int error) const;
    // The run's curves with the drug in the blood, as the saved CSV holds them.
    std::string CurvesCsv(const ReportContent& content) const;
    void Say(const std::string& text);

    Elements _e;
    Texts _texts;
};

// Under the end screen's root, the "SaveButton" and its message "SaveMessage" (up to three lines,
// the folder and the two files), for the screen's layout to place.
struct ReportSaverParts {
    ReportSaver& saver;
    platform::Button& button;
    platform::TextLabel& message;
};
// verdict: the evaluation's line, repeated in the report.
ReportSaverParts AddReportSaver(AppBuild& app, platform::SceneObject& screen,
                                platform::TextLabel& verdict);
