// The end screen's "Enregistrer": keeps the run's report and its minutes in the user's pictures
// folder when the learner asks, and says on screen and in the log which files it wrote or why it
// could not.
#pragma once

#include "widgets/utils/TextTable.hpp"

#include "app/tools/RunFiguresPanel.hpp"
#include "app/tools/RunReport.hpp"

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

#include <functional>
#include <string>

namespace platform {
class Button;
class TextLabel;
} // namespace platform

struct AppBuild;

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
    };
    struct Elements {
        platform::Ref<platform::TextLabel> message;
        platform::Ref<platform::TextLabel> verdict;
        // The learner's texts, for the run's title.
        TextTable texts;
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

    // Writes the report and the CSV of the session's run; false when nothing was written.
    bool Save();
    // The report of the session's run, as Save draws it.
    ReportContent Content() const;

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
