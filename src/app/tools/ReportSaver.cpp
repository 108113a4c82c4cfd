/*
 * Saves the session's run as a picture and a CSV file, with a student sheet as PDF where
 * PHARMACO_PDF is defined. SaveOrAsk may first ask for a name and a class, then Save gathers the
 * data with Content, makes the files and tells the outcome through Say. Part of the data comes
 * from the session and part from the screen: the verdict, its explanation and the pinned minute
 * are read from live components. AddReportSaver connects these, so the cursor and the verdict's
 * card must be built before it is called.
 */
#include "app/tools/ReportSaver.hpp"
#include "screens/entry/ChoiceRecall.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/run/BloodGraph.hpp"
#include "app/tools/CurveCursor.hpp"
#include "app/tools/RunFigures.hpp"
#include "app/tools/StudentPrompt.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "pktable/DrugBloodContent.hpp"
#include "pktable/PkTable.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/ui/BrowserDownload.hpp"
#endif
#include "platform/ui/RichTextMarkup.hpp"
#include "platform/ui/TextLabel.hpp"
#include "simulation/SimuManager.hpp"
#include "substance/Objective.hpp"

#include <cerrno>
#include <ctime>

using namespace platform;
using Quillon::Substance::Objective;

namespace {

// Drops the rich text tags, which would otherwise be printed as characters in the report.
std::string Plain(const std::string& markup) {
    return ParseRichText(markup).plain;
}

#ifdef PHARMACO_PDF
// Spaces typed around a name or a class are not part of it.
std::string Trimmed(const std::string& text) {
    // Only spaces at the ends go: "  3 B " becomes "3 B". A text of nothing but spaces becomes
    // empty, and the early return keeps npos out of the substr below.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
#endif

} // namespace

// Without a session or a scenario the content comes back with no run.scenario, which Save takes as
// nothing to save. The scenario is borrowed from the session, so the content must not be used
// after the session has let go of it.
ReportContent ReportSaver::Content() const {
    ReportContent content;
    const SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr || !session->currentScenario) {
        return content;
    }
    const Objective& choice = session->userMainBoardParams;
    content.run = {RunTitle(_e.texts, choice), session->currentScenario.get(),
                   static_cast<int>(session->maxDuration)};
    // A negative index turns into a huge unsigned number and fails the test below like one past
    // the end. The case line then stays empty, and CurvesCsv writes the free access text in its
    // place.
    const auto index = static_cast<std::size_t>(session->curObjective().index);
    if (index < _texts.caseTitles.size()) {
        content.caseLine = Fill(_texts.caseLine, {_texts.caseTitles[index]});
    }
    if (const TextLabel* verdict = _e.verdict.Get()) {
        content.verdict = verdict->PlainText();
    }
    for (const std::string& line : RunFiguresPanel::Lines(_texts.figures)) {
        content.figures.push_back(Plain(line));
    }
    for (const Amount& amount : Amounts) {
        content.legend[amount.state] = Plain(_texts.legend[amount.state]);
    }
    content.percentUnit = _texts.percentUnit;
    content.hoursUnit = _texts.hoursUnit;
    content.comparedHeading = _texts.comparedHeading;
    // addCompared is optional; when set, it receives the finished content and what it returns is
    // used instead.
    return addCompared ? addCompared(std::move(content)) : content;
}

// The caller passes the time, so that the sheet's date and the file names come from the same
// moment.
StudentSheet ReportSaver::Sheet(const ReportContent& content, std::time_t when) const {
    StudentSheet sheet;
    sheet.when = when;
    sheet.report = content;
    const SimuManager* session = SimuManager::Instance().Get();
    if (session != nullptr) {
        sheet.firstName = session->studentName;
        sheet.className = session->studentClass;
    }
    // The explanation is shown under a verdict that failed, and only then.
    if (const TextLabel* why = _e.why.Get()) {
        const Transform* shown = why->Object().GetTransform().Parent();
        if (shown == nullptr || shown->Object().ActiveSelf()) {
            sheet.why = why->PlainText();
        }
    }
    // Only a pinned minute goes on the sheet. One that merely follows the pointer is left out, and
    // the reading fields stay empty.
    const CurveCursor* cursor = _e.cursor.Get();
    if (cursor != nullptr && cursor->Pinned() && cursor->Minute() && session != nullptr &&
        session->currentScenario) {
        const int minute = *cursor->Minute();
        // The same rounded figures as in the cursor's readout, so the sheet agrees with what the
        // screen showed at that minute.
        const Quillon::Substance::RoundedAmounts values =
            Quillon::Substance::RoundedAmountsAt(*session->currentScenario, minute);
        const PerAmount<int> percents{values.released, values.absorbed, values.degraded,
                                      values.eliminated};
        sheet.readingTime = ClockText(minute);
        for (const Amount& amount : Amounts) {
            sheet.readingValues +=
                (sheet.readingValues.empty() ? "" : ", ") +
                Fill(_texts.reading[amount.state], {std::to_string(percents[amount.state])});
        }
    }
    return sheet;
}

// The session's run gives the report its content, and so its blood.
std::string ReportSaver::CurvesCsv(const ReportContent& content) const {
    const std::optional<SessionBlood> blood = CurrentBlood();
    const auto& values = Quillon::Substance::BuiltInBloodContent();
    const Objective& choice = SimuManager::Instance().Get()->userMainBoardParams;
    // Without blood data for the session, the dose is written as 0 and the weight is the one given
    // for free access.
    const CurvesCsvRun run{
        DrugName(_e.texts, choice.drugType), FormName(_e.texts, choice.galenicForm),
        content.caseLine.empty() ? _texts.freeAccess : content.caseLine, blood ? blood->doseMg : 0,
        blood ? blood->weightKg : values.freeWeightKg};
    return RunCurvesCsv(_texts.csv, run, *content.run.scenario, content.run.duration,
                        values.For(content.run.scenario->drugType()));
}

// Maps an errno value to a text for the user. An exhausted quota reads as a full disk, and a path
// that runs through something other than a folder reads as a missing one. The system's own error
// goes to the log in Save.
std::string ReportSaver::Reason(int error) const {
    switch (error) {
    case EACCES:
    case EPERM:
        return _texts.errorAccess;
    case EROFS:
        return _texts.errorReadOnly;
    case ENOSPC:
    case EDQUOT:
        return _texts.errorFull;
    case ENOENT:
    case ENOTDIR:
        return _texts.errorMissing;
    default:
        return _texts.errorOther;
    }
}

// Returns true only once the files are written. With no run to save it returns false without a
// message; the other failures are both logged and told on screen.
bool ReportSaver::Save() {
    const ReportContent content = Content();
    if (content.run.scenario == nullptr) {
        return false;
    }
    const std::filesystem::path folder = PicturesFolder();
    if (folder.empty()) {
        Log::Error("The run report could not be saved: no home folder (HOME is not set)");
        Say(_texts.noFolder);
        return false;
    }
    // Read once, since the file names and the sheet both carry it: two readings could fall on
    // either side of a change of second.
    const std::time_t now = std::time(nullptr);
    // Stays empty in a build without the sheet, and SaveRunReport is then given no PDF to write.
    std::optional<std::string> pdf;
#ifdef PHARMACO_PDF
    std::string sheet;
    std::string sheetError;
    // The sheet is made before anything is written, so a failure here leaves no picture or CSV
    // file behind.
    if (!DrawStudentSheet(_texts.sheet, Sheet(content, now), sheet, sheetError)) {
        Log::Error("The run report could not be saved in '", folder.string(),
                   "': the sheet could not be made: ", sheetError);
        Say(Fill(_texts.failed, {folder.string(), _texts.errorOther}));
        return false;
    }
    pdf = std::move(sheet);
#endif
    const SavedReport saved = SaveRunReport(folder, ReportStem(content.run.title, now),
                                            DrawRunReport(content), CurvesCsv(content), pdf, files);
    if (saved.ok) {
        std::string written;
        for (const std::filesystem::path& file : saved.files) {
            written += (written.empty() ? "" : ", ") + file.string();
        }
        Log::Info("Run report saved: ", written);
#ifdef __EMSCRIPTEN__
        // The page's folder is in its memory: the browser keeps the files in its downloads.
        platform::OfferDownload(saved.png);
        platform::OfferDownload(saved.csv);
#endif
        // An empty PDF path means two files were written, and both are named in full.
        if (saved.pdf.empty()) {
            Say(Fill(_texts.saved, {folder.string(), saved.png.filename().string(),
                                    saved.csv.filename().string()}));
        } else {
            // The three files share their name: it is said once, with what each file is.
            const std::string stem = saved.png.stem().string();
            Say(Fill(_texts.savedWithSheet, {folder.string(), stem}));
        }
        return true;
    }
    Log::Error("The run report could not be saved in '", folder.string(), "': ", saved.error);
    Say(Fill(_texts.failed, {folder.string(), Reason(saved.errorCode)}));
    return false;
}

// Asks for the name and the class as long as studentAsked is false, and otherwise saves at once.
// After Ask the method must return, because the save then happens in the callback.
void ReportSaver::SaveOrAsk() {
#ifdef PHARMACO_PDF
    const SimuManager* session = SimuManager::Instance().Get();
    StudentPrompt* prompt = _e.prompt.Get();
    if (session != nullptr && !session->studentAsked && prompt != nullptr) {
        // The answer comes later, when the screen or the session may be gone: the saver is held by
        // a Ref and the session is fetched anew, each checked before use. Empty answers count too,
        // as studentAsked is set whatever was typed, so the next save does not ask again.
        prompt->Ask(session->studentName, session->studentClass,
                    [saver = Ref<ReportSaver>(*this)](const std::string& firstName,
                                                      const std::string& className) {
                        if (SimuManager* s = SimuManager::Instance().Get()) {
                            s->studentName = Trimmed(firstName);
                            s->studentClass = Trimmed(className);
                            s->studentAsked = true;
                        }
                        if (ReportSaver* r = saver.Get()) {
                            r->Save();
                        }
                    });
        return;
    }
#endif
    Save();
}

// A text already on display is ignored, so messageChanged runs only when the message really
// changes. An empty text clears it.
void ReportSaver::Say(const std::string& text) {
    TextLabel* message = _e.message.Get();
    if (message == nullptr || message->Text() == text) {
        return;
    }
    message->SetText(text);
    if (messageChanged) {
        messageChanged();
    }
}

// Keeps the outcome of an earlier save from still being there when the screen comes back.
void ReportSaver::OnHide() {
    Say("");
}

// Adds the button, the message and the saver to the screen. The button and the message are created
// unplaced and returned with the saver, which leaves their position to the caller.
ReportSaverParts AddReportSaver(AppBuild& app, SceneObject& screen, TextLabel& verdict) {
    Button& button = AddButton(app, "SaveButton", screen, ScreenLayout::Unplaced(),
                               app.texts.Text("report.save"), 30);
    TextLabel& message =
        AddText(app, "SaveMessage", screen, ScreenLayout::Unplaced(), "", 22, AppStyle::Ink);
    message.verticalAlignment = TextVerticalAlign::Middle;
    // The values are given by position, so their order must follow the fields of
    // ReportSaver::Texts; a text added in the wrong place would shift the ones after it. The three
    // empty braces hold the places of the lists filled below.
    ReportSaver::Texts texts{
#ifdef __EMSCRIPTEN__
        // The page's folder lives in the tab's memory: the files are in the browser's downloads.
        app.texts.Text("report.downloaded"),
#else
        app.texts.Text("report.saved"),
#endif
        app.texts.Text("report.failed"),
        app.texts.Text("report.case"),
        app.texts.Text("report.errorAccess"),
        app.texts.Text("report.errorReadOnly"),
        app.texts.Text("report.errorFull"),
        app.texts.Text("report.errorMissing"),
        app.texts.Text("report.errorOther"),
        app.texts.Text("report.noFolder"),
        FigureTexts(app),
        {},
        app.texts.Text("simulation.percentOfDose"),
        app.texts.Text("simulation.hours"),
        app.texts.Text("report.compared"),
        {},
        {app.texts.Text("report.csvDrug"), app.texts.Text("report.csvForm"),
         app.texts.Text("report.csvDose"), app.texts.Text("report.csvWeight"),
         app.texts.Text("report.csvCase"), app.texts.Text("report.csvMinute"),
         app.texts.Text("report.csvReleased"), app.texts.Text("report.csvAbsorbed"),
         app.texts.Text("report.csvDegraded"), app.texts.Text("report.csvEliminated"),
         app.texts.Text("report.csvInBlood"), app.texts.Text("report.csvConcentration")},
        app.texts.Text("entry.free"),
        app.texts.Text("report.savedWithSheet"),
        {app.texts.Text("sheet.heading"), app.texts.Text("sheet.firstName"),
         app.texts.Text("sheet.className"), app.texts.Text("sheet.date"),
         app.texts.Text("sheet.choice"), app.texts.Text("sheet.verdict"),
         app.texts.Text("evaluation.explanationTitle"), app.texts.Text("figures.title"),
         app.texts.Text("sheet.reading")},
        {}};
    for (const Amount& amount : Amounts) {
        texts.legend[amount.state] = app.texts.Text(amount.textKey);
        // The same texts as in the cursor's readout, so a reading is worded alike on screen and on
        // the sheet.
        texts.reading[amount.state] = app.texts.Text("cursor." + std::string(amount.name));
    }

    // The order is kept because Content picks a title by the index of the session's objective.
    for (const AppCase& c : app.texts.cases) {
        texts.caseTitles.push_back(c.title);
    }
    ReportSaver::Elements e;
    e.texts = app.texts.table;
    e.message = Ref<TextLabel>(message);
    e.verdict = Ref<TextLabel>(verdict);
    // The explanation is searched for in the verdict's own card. If it is not found, e.why stays
    // empty and the sheet goes without it.
    if (const Transform* card = verdict.Object().GetTransform().Parent()) {
        if (const Transform* why = card->Find("Explanation/Text")) {
            e.why = Ref<TextLabel>(why->Object().GetComponent<TextLabel>());
        }
    }
    // Looked up once, so a cursor added to the screen later would not be seen and its pinned
    // minute would not reach the sheet.
    e.cursor = Ref<CurveCursor>(screen.GetComponentInChildren<CurveCursor>(true));
#ifdef PHARMACO_PDF
    e.prompt = Ref<StudentPrompt>(AddStudentPrompt(app));
#endif
    auto& saver = screen.AddComponent<ReportSaver>();
    saver.SetElements(e, texts);
    // The button holds a Ref rather than the saver itself, so a click after the saver is gone does
    // nothing.
    button.onClick.AddListener([saver = Ref<ReportSaver>(saver)] {
        if (ReportSaver* s = saver.Get()) {
            s->SaveOrAsk();
        }
    });
    return {saver, button, message};
}
