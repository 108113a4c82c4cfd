// Sections of the page, in order: how to run a session; the cases with their answer key, and how
// a teacher writes a case file;
// each drug with its runs' figures, timed explanations and end narration; the curves and
// gauges; the model's limits; where the numbers come from; the glossary.
#include "TeacherGuide.hpp"

#include "app/AppContent.hpp"
#include "app/tools/RunFigures.hpp"
#include "pktable/DrugBloodContent.hpp"
#include "pktable/PkTable.hpp"
#include "platform/ui/RichTextMarkup.hpp"
#include "substance/ObjectiveCase.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <utility>

using Quillon::Substance::DrugType;
using Quillon::Substance::EnumName;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::Objective;
using Quillon::Substance::ObjectiveCase;

namespace {

// Milligrams per step of the board's dose slider, the smallest change of dose a learner makes.
int DoseStep(DrugType drug) {
    // Cases() takes this from the right dose, then adds it, for the "under" and "over" rows: a 500
    // mg answer for Patarémacol is tried at 400 and 600.
    return drug == DrugType::Patarémacol ? 100 : 10;
}

// Makes text fit for element content and for double-quoted attributes. Single quotes pass
// unchanged, so an attribute filled from here must use double quotes. Going byte by byte does not
// harm UTF-8, because bytes of multibyte characters never equal these four ASCII ones.
std::string Escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The words of the guide's texts, and the faults of a missing one.
class Words {
public:
    // Keeps a reference to the caller's error list, which must outlive this object.
    Words(std::map<std::string, std::string> texts, std::vector<std::string>& errors)
        : _texts(std::move(texts)), _errors(errors) {}

    // A missing key is added to the shared error list and gives an empty string, so the page goes
    // on being built and one pass reports the missing keys it meets. A key asked for twice, as
    // "guide.title" is in Head(), is reported twice. The method can be const because the list is
    // held by reference.
    std::string operator()(const std::string& key) const {
        const auto found = _texts.find(key);
        if (found == _texts.end()) {
            _errors.push_back("guide.json: \"" + key + "\" is missing");
            return {};
        }
        return found->second;
    }

private:
    std::map<std::string, std::string> _texts;
    std::vector<std::string>& _errors;
};

// The paragraphs of a text, one per line.
std::string Paragraphs(const std::string& text) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Blank lines only separate paragraphs in the source text; they give no empty <p>.
        if (!line.empty()) {
            out += "<p>" + LessonTextToHtml(line) + "</p>\n";
        }
    }
    return out;
}

// Returns the document only when it is a JSON object, since the later value() and find() calls
// look up keys in it. Each empty result comes with an entry in errors, and MakeTeacherGuide relies
// on that pairing before it dereferences the results.
std::optional<nlohmann::json> Parse(const std::string& text, const std::string& file,
                                    std::vector<std::string>& errors) {
    // The last argument turns exceptions off: malformed text gives a discarded value, tested next,
    // instead of a throw.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        errors.push_back(file + ": not a JSON object");
        return std::nullopt;
    }
    return document;
}

// Gives the form as the pktable commands in Numbers() spell it: the enum's name in lower case.
std::string FormWord(GalenicForm form) {
    std::string word = EnumName(form);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

// Spells the drug without its accent, for command lines and narration ids. A drug other than
// Patarémacol comes out as "phormine", so a third one would need its own case here.
std::string DrugWord(DrugType drug) {
    return drug == DrugType::Patarémacol ? "pataremacol" : "phormine";
}

// Builds the id RunTexts() looks for among the narration clips: Patarémacol with the form of value
// 0 gives "end.pataremacol.tablet". The array is indexed by the enum's value, so its order and
// length must follow GalenicForm.
std::string NarrationId(DrugType drug, GalenicForm form) {
    const char* forms[] = {"tablet", "tablet_gr", "suppository", "injection"};
    return "end." + DrugWord(drug) + "." + forms[static_cast<int>(form)];
}

// A scenario with the minute its run ends. The scenario can be null, so users test it before
// reading amounts, and the duration stays 0 when the pair has no run parameters.
struct Run {
    std::unique_ptr<Quillon::Substance::GalenicScenario> scenario;
    int duration = 0;
};

// The scenario and the parameters are looked up separately, so one can be present without the
// other. A fractional maximum duration is cut to whole minutes.
Run MakeRun(GalenicForm form, DrugType drug) {
    Run run;
    run.scenario = Quillon::Substance::MakeScenario(form, drug);
    if (const auto parameters = Quillon::Substance::RunParametersFor(form, drug)) {
        run.duration = static_cast<int>(parameters->maxDuration);
    }
    return run;
}

// Builds the whole HTML page in one stream, to which each section method appends. Apart from the
// case example, which it copies, it holds references only, so the content, words and JSON
// documents must outlive it.
class Page {
public:
    Page(const AppContent& app, const Words& words, const nlohmann::json& glossary,
         const nlohmann::json& popups, const nlohmann::json& narration, std::string caseExample)
        : _app(app), _words(words), _glossary(glossary), _popups(popups), _narration(narration),
          _caseExample(std::move(caseExample)) {}

    // The order of the calls is the order of the page, and the contents list in Head() has to
    // match it. Head() leaves <main> and <body> open for the closing tags here. The stream is not
    // emptied, so a second call would append a second page to the first.
    std::string Make() {
        Head();
        Session();
        Cases();
        OwnCases();
        Drugs();
        Curves();
        Limits();
        Numbers();
        Glossary();
        _out << "</main>\n</body>\n</html>\n";
        return _out.str();
    }

private:
    // Names come from the app's own texts and are returned unescaped; the callers escape them once
    // they are set in a sentence or heading.
    std::string Name(DrugType drug) const { return _app.Text("name." + EnumName(drug)); }
    std::string Name(GalenicForm form) const { return _app.Text("name." + EnumName(form)); }
    // Markup is stripped before escaping: in the other order the tags would already be "&lt;b&gt;"
    // and would show as text.
    std::string Label(const std::string& key) const { return Escape(VisibleOf(_app.Text(key))); }

    static std::string VisibleOf(const std::string& text) {
        return platform::ParseRichText(text).plain;
    }

    // The text is escaped, so markup in it would be printed as it stands; callers with marked-up
    // text pass it through VisibleOf() first. The id is written as it is and must suit an
    // attribute. An empty id leaves the attribute out.
    void Heading(int level, const std::string& id, const std::string& text) {
        _out << "<h" << level << (id.empty() ? "" : " id=\"" + id + "\"") << ">" << Escape(text)
             << "</h" << level << ">\n";
    }

    // Writes everything from the doctype to the contents list. The style sheet is inline, so the
    // page needs no file beside it, and its print rules hide the contents list and start each <h2>
    // on a new page.
    void Head() {
        _out << R"(<!DOCTYPE html>
<html lang="fr">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)" << Escape(_app.Text("app.title") + " \u2013 " + _words("guide.title"))
             << R"(</title>
<style>
body { font-family: "Open Sans", "DejaVu Sans", sans-serif; line-height: 1.45; color: #1d2733;
       max-width: 60em; margin: 0 auto; padding: 1em 1.5em; }
h1 { color: #1F5FA8; margin-bottom: 0.2em; }
h2 { color: #1F5FA8; border-bottom: 2px solid #1F5FA8; margin-top: 1.6em; }
h3 { margin-bottom: 0.3em; }
.case { border-left: 4px solid #1F5FA8; padding-left: 0.8em; font-style: italic; }
.answer { font-weight: bold; }
table { border-collapse: collapse; width: 100%; margin: 0.6em 0 1em; font-size: 0.92em; }
th, td { border: 1px solid #9aa7b4; padding: 0.3em 0.45em; text-align: left; vertical-align: top; }
th { background: #e6eef7; }
tr.success td { background: #eaf6ea; }
dt { font-weight: bold; margin-top: 0.6em; }
dd { margin-left: 1.2em; }
code { font-family: "DejaVu Sans Mono", monospace; font-size: 0.9em; }
pre { white-space: pre-wrap; background: #f3f6fa; border: 1px solid #9aa7b4; padding: 0.6em; }
@page { size: A4; margin: 16mm 15mm 18mm; }
@media print {
  body { max-width: none; padding: 0; font-size: 10pt; }
  nav { display: none; }
  h2 { break-before: page; }
  h2, h3 { break-after: avoid; }
  tr, dt, dd, .case { break-inside: avoid; }
  a { color: inherit; text-decoration: none; }
}
</style>
</head>
<body>
<main>
)";
        Heading(1, "", _app.Text("app.title") + " \u2013 " + _words("guide.title"));
        _out << Paragraphs(_words("guide.intro"));
        _out << "<nav>\n<h2>" << Escape(_words("guide.contents")) << "</h2>\n<ol>\n";
        // Each id must equal the one its section passes to Heading(), or the link leads nowhere.
        // The titles use the same keys as the sections, so both change together.
        for (const auto& [id, key] :
             {std::pair{"seance", "guide.sessionTitle"}, std::pair{"cas", "guide.casesTitle"},
              std::pair{"vos-cas", "guide.ownCasesTitle"},
              std::pair{"medicaments", "guide.drugsTitle"},
              std::pair{"courbes", "guide.curvesTitle"}, std::pair{"limites", "guide.limitsTitle"},
              std::pair{"nombres", "guide.numbersTitle"},
              std::pair{"glossaire", "guide.glossaryTitle"}}) {
            _out << "<li><a href=\"#" << id << "\">" << Escape(_words(key)) << "</a></li>\n";
        }
        _out << "</ol>\n</nav>\n";
    }

    // The two subheadings are the app's own entry texts, so the guide keeps the wording a teacher
    // sees in the app.
    void Session() {
        Heading(2, "seance", _words("guide.sessionTitle"));
        Heading(3, "", VisibleOf(_app.Text("entry.class")));
        _out << Paragraphs(_words("guide.classSession"));
        Heading(3, "", VisibleOf(_app.Text("entry.free")));
        _out << Paragraphs(_words("guide.freeSession"));
        _out << Paragraphs(_words("guide.sessionTools"));
    }

    // One row of the answer key: a choice, the verdict the app gives it and the case's reason.
    void VerdictRow(const ObjectiveCase& lessonCase, const Objective& choice,
                    const std::string& label) {
        // Both lookups can give null, in which case the cell is left empty and the row keeps its
        // three columns.
        const std::string* verdict = VerdictText(lessonCase, choice, choice.dosePA);
        const std::string* why = VerdictExplanation(lessonCase, choice, choice.dosePA);
        // The highlight follows the verdict key, not the row's place in the table: a row is marked
        // wherever the app's rule counts its choice as a success.
        const bool success =
            Quillon::Substance::VerdictKey(lessonCase.answer, choice, choice.dosePA) ==
            Quillon::Substance::SuccessKey;
        _out << "<tr" << (success ? " class=\"success\"" : "") << "><td>" << Escape(label)
             << "</td><td>" << (verdict != nullptr ? LessonTextToHtml(*verdict) : "") << "</td><td>"
             << (why != nullptr ? LessonTextToHtml(*why) : "") << "</td></tr>\n";
    }

    // Where a teacher's or a school's case files go, and one in full.
    void OwnCases() {
        Heading(2, "vos-cas", _words("guide.ownCasesTitle"));
        _out << Paragraphs(_words("guide.ownCases"));
        // The same text that MakeTeacherGuide() has already read as a teacher's file, so the
        // example shown is one the reader accepts.
        _out << "<pre><code>" << Escape(_caseExample) << "</code></pre>\n";
        _out << Paragraphs(_words("guide.ownCasesFields"));
        _out << Paragraphs(_words("guide.hideCase"));
        _out << "<pre><code>" << Escape(R"([{"hide": "enfant-vomit"}])") << "</code></pre>\n";
        _out << Paragraphs(_words("guide.caseFaults"));
    }

    // Writes each case's description, its answer, the reasoning when there is one, and a table
    // that tries the answer and its near misses. The verdicts are computed through VerdictRow(),
    // so the key follows the app's rules without being written by hand.
    void Cases() {
        Heading(2, "cas", _words("guide.casesTitle"));
        for (const ObjectiveCase& text : _app.cases) {
            const Objective& objective = text.answer;
            // The index counts from 0 and the anchor from 1: the case of index 0 gets the id
            // "cas1".
            Heading(3, "cas" + std::to_string(objective.index + 1), text.title);
            _out << "<p class=\"case\">" << LessonTextToHtml(text.description) << "</p>\n";
            _out << "<p class=\"answer\">"
                 << Escape(Fill(_words("guide.answer"),
                                {Name(objective.drugType), Name(objective.galenicForm),
                                 std::to_string(objective.dosePA)}))
                 << "</p>\n";
            const auto success = text.explanations.find("success");
            // A case without a "success" explanation loses the heading as well as the paragraph.
            if (success != text.explanations.end()) {
                Heading(4, "", _words("guide.reasoning"));
                _out << "<p>" << LessonTextToHtml(success->second) << "</p>\n";
            }
            Heading(4, "", _words("guide.verdicts"));
            _out << "<table>\n<tr><th>" << Escape(_words("guide.choiceColumn")) << "</th><th>"
                 << Escape(_words("guide.verdictColumn")) << "</th><th>"
                 << Escape(_words("guide.whyColumn")) << "</th></tr>\n";
            const std::string drug = Name(objective.drugType);
            const std::string form = Name(objective.galenicForm);
            const std::string dose = std::to_string(objective.dosePA);
            // Each row changes one thing from the right answer, so its verdict shows the effect of
            // that mistake alone.
            Objective choice = objective;
            VerdictRow(text, choice, Fill(_words("guide.rowAnswer"), {drug, form, dose}));
            choice.dosePA = objective.dosePA - DoseStep(objective.drugType);
            // The label still receives the right dose, while the verdict is worked out for the
            // lowered one held in choice.
            VerdictRow(text, choice, Fill(_words("guide.rowUnder"), {drug, form, dose}));
            // Starts again from the answer's dose: adding to choice.dosePA would only bring back
            // the right dose.
            choice.dosePA = objective.dosePA + DoseStep(objective.drugType);
            VerdictRow(text, choice, Fill(_words("guide.rowOver"), {drug, form, dose}));
            for (const GalenicForm other : Quillon::Substance::GalenicForms) {
                if (other != objective.galenicForm) {
                    // Copying the answer afresh drops the raised dose of the row above, and the
                    // form of the previous turn.
                    choice = objective;
                    choice.galenicForm = other;
                    VerdictRow(text, choice,
                               Fill(_words("guide.rowOtherForm"), {drug, Name(other)}));
                }
            }
            for (const DrugType other : Quillon::Substance::DrugTypes) {
                if (other != objective.drugType) {
                    // The reset also restores the right form, which the loop above has left
                    // changed.
                    choice = objective;
                    choice.drugType = other;
                    VerdictRow(text, choice, Fill(_words("guide.rowOtherDrug"), {Name(other)}));
                }
            }
            _out << "</table>\n";
        }
    }

    // For each drug, two texts taken from the app come first, then the figures of its runs, then
    // the explanations and narration form by form. The texts are chosen by testing for
    // Patarémacol, so another drug would get phormine's.
    void Drugs() {
        Heading(2, "medicaments", _words("guide.drugsTitle"));
        _out << Paragraphs(_words("guide.figuresIntro"));
        for (const DrugType drug : Quillon::Substance::DrugTypes) {
            Heading(3, "", Name(drug));
            _out << Paragraphs(_app.Text(drug == DrugType::Patarémacol ? "board.infoPataremacol"
                                                                       : "board.infoPhormine"));
            _out << Paragraphs(_app.Text(drug == DrugType::Patarémacol ? "summary.drugPataremacol"
                                                                       : "summary.drugPhormine"));
            FiguresTable(drug);
            for (const GalenicForm form : Quillon::Substance::GalenicForms) {
                RunTexts(drug, form);
            }
        }
    }

    // Runs each form's scenario and writes one row from the results. The cells below must stay in
    // the order of these seven column titles, as nothing else ties them together.
    void FiguresTable(DrugType drug) {
        _out << "<table>\n<tr>";
        for (const char* column :
             {"guide.formColumn", "guide.durationColumn", "guide.absorbedColumn",
              "guide.halfReleasedColumn", "guide.halfEliminatedColumn", "guide.degradedColumn",
              "guide.sharesColumn"}) {
            _out << "<th>" << Escape(_words(column)) << "</th>";
        }
        _out << "</tr>\n";
        // Escaped once here because clock() returns finished HTML in both of its branches.
        const std::string never = Escape(_words("guide.never"));
        // An empty minute means the half mark has no time in this run, and the cell then shows the
        // "never" wording.
        const auto clock = [&never](const std::optional<int>& minute) {
            return minute ? Escape(ClockText(*minute)) : never;
        };
        for (const GalenicForm form : Quillon::Substance::GalenicForms) {
            const Run run = MakeRun(form, drug);
            // A form the drug has no scenario for gets no row.
            if (!run.scenario) {
                continue;
            }
            const RunFigures figures = FiguresOf(*run.scenario, run.duration);
            // Read at the run's last minute, so the column shows the share degraded by the end,
            // not a peak.
            const int degraded =
                Quillon::Substance::RoundedAmountsAt(*run.scenario, run.duration).degraded;
            _out << "<tr><td>" << Escape(Name(form)) << "</td><td>"
                 << Escape(ClockText(run.duration)) << "</td><td>"
                 << (figures.peakAbsorbed > 0
                         ? Escape(Fill(_words("guide.absorbedValue"),
                                       {std::to_string(figures.peakAbsorbed),
                                        ClockText(figures.peakAbsorbedMinute)}))
                         : "0\u00a0%")
                 << "</td><td>" << clock(figures.halfReleasedMinute) << "</td><td>"
                 << clock(figures.halfEliminatedMinute) << "</td><td>" << degraded
                 << "\u00a0%</td><td>" << figures.urinaryPercent << "\u00a0% / "
                 << figures.fecalPercent << "\u00a0%</td></tr>\n";
        }
        _out << "</table>\n";
    }

    // Lists the timed popups of one run, then its end narration. Both are looked up in the JSON by
    // drug and form, and a run with no match keeps its heading above an empty list. The label
    // array is indexed by the enum's value and must follow its order.
    void RunTexts(DrugType drug, GalenicForm form) {
        const char* formLabels[] = {"form.tablet", "form.tabletGr", "form.suppository",
                                    "form.injection"};
        Heading(4, "",
                Fill(_words("guide.popupsTitle"), {_app.Text(formLabels[static_cast<int>(form)])}));
        _out << "<ul>\n";
        for (const auto& sequence : _popups.value("sequences", nlohmann::json::array())) {
            // The names must equal EnumName() exactly, case included. A sequence lacking either
            // field reads as "" and is passed over.
            if (sequence.value("drug", "") != EnumName(drug) ||
                sequence.value("form", "") != EnumName(form)) {
                continue;
            }
            for (const auto& popup : sequence.value("popups", nlohmann::json::array())) {
                // Time codes are in minutes and the fraction is dropped: 90.5 is shown as minute
                // 90.
                const int minute = static_cast<int>(popup.value("timeCode", 0.0));
                _out << "<li><strong>" << Escape(ClockText(minute)) << "</strong> \u2013 "
                     << LessonTextToHtml(popup.value("description", "")) << "</li>\n";
            }
        }
        _out << "</ul>\n";
        for (const auto& clip : _narration.value("clips", nlohmann::json::array())) {
            // The whole list is searched without stopping, so clips sharing this id would all be
            // printed.
            if (clip.value("id", "") == NarrationId(drug, form)) {
                _out << "<p><em>" << Escape(_words("guide.narrationTitle"))
                     << "</em> : " << LessonTextToHtml(clip.value("text", "")) << "</p>\n";
            }
        }
    }

    void Curves() {
        Heading(2, "courbes", _words("guide.curvesTitle"));
        _out << Paragraphs(_words("guide.curvesIntro"));
        _out << "<dl>\n";
        // The first key is the label the app shows, the second the guide's explanation of it, so
        // the terms here match the simulation's.
        for (const auto& [label, key] :
             {std::pair{"simulation.liberated", "guide.curveLiberated"},
              std::pair{"simulation.absorbed", "guide.curveAbsorbed"},
              std::pair{"simulation.degraded", "guide.curveDegraded"},
              std::pair{"simulation.eliminated", "guide.curveEliminated"}}) {
            _out << "<dt>" << Label(label) << "</dt><dd>" << LessonTextToHtml(_words(key))
                 << "</dd>\n";
        }
        _out << "</dl>\n<p>" << Label("legend.solid") << " ; " << Label("legend.dashed")
             << ".</p>\n";
        _out << Paragraphs(_words("guide.particles"));
    }

    // The figures quoted in these limits are computed from the scenarios, so the sentences stay
    // true when the model changes. The wording around them is fixed in the guide's texts.
    void Limits() {
        Heading(2, "limites", _words("guide.limitsTitle"));
        _out << Paragraphs(_words("guide.limitsIntro"));
        const Run suppository = MakeRun(GalenicForm::Suppository, DrugType::Patarémacol);
        const Run tablet = MakeRun(GalenicForm::Tablet, DrugType::Patarémacol);
        const Run capsule = MakeRun(GalenicForm::Gastro_Resistant_Tablet, DrugType::Phormine);
        const Run phormineSuppository = MakeRun(GalenicForm::Suppository, DrugType::Phormine);
        // The four runs are needed together. Leaving here keeps the heading and introduction, and
        // since no list is open yet the HTML stays balanced.
        if (!suppository.scenario || !tablet.scenario || !capsule.scenario ||
            !phormineSuppository.scenario) {
            return;
        }
        using Quillon::Substance::RoundedAmountsAt;
        _out << "<ol>\n<li>"
             << LessonTextToHtml(
                    Fill(_words("guide.limitSuppository"),
                         {std::to_string(RoundedAmountsAt(*suppository.scenario, 60).absorbed),
                          std::to_string(RoundedAmountsAt(*tablet.scenario, 60).absorbed)}))
             << "</li>\n<li>" << LessonTextToHtml(_words("guide.limitFaeces")) << "</li>\n<li>"
             << LessonTextToHtml(
                    Fill(_words("guide.limitSameDose"),
                         {std::to_string(
                             RoundedAmountsAt(*capsule.scenario, capsule.duration).absorbed)}))
             << "</li>\n</ol>\n";
        _out << Paragraphs(_words("guide.otherLimits"));
        _out << "<ul>\n<li>" << LessonTextToHtml(_words("guide.limitInjection")) << "</li>\n";
        // The first minute the two gauges, as the cursor reads them, add up past the dose.
        for (int minute = 0; minute <= phormineSuppository.duration; ++minute) {
            const auto amounts = RoundedAmountsAt(*phormineSuppository.scenario, minute);
            // Rounded percentages are added, so 60 and 41 count as past the dose but 60 and 40 do
            // not. Only the first such minute is reported; if there is none, the item is left out.
            if (amounts.absorbed + amounts.degraded > 100) {
                _out << "<li>"
                     << LessonTextToHtml(Fill(_words("guide.limitOverHundred"),
                                              {std::to_string(minute), ClockText(minute)}))
                     << "</li>\n";
                break;
            }
        }
        _out << "<li>" << LessonTextToHtml(_words("guide.limitCumulative")) << "</li>\n<li>"
             << LessonTextToHtml(_words("guide.limitPatient")) << "</li>\n</ul>\n";
    }

    // Prints, for each drug and form, the pktable commands that give its curves and blood values,
    // so that a reader can reproduce the figures. MG and KG stay as words for the reader to
    // replace.
    void Numbers() {
        Heading(2, "nombres", _words("guide.numbersTitle"));
        _out << Paragraphs(_words("guide.numbers"));
        _out << "<ul>\n";
        for (const DrugType drug : Quillon::Substance::DrugTypes) {
            for (const GalenicForm form : Quillon::Substance::GalenicForms) {
                _out << "<li>" << Escape(Name(drug) + ", " + Name(form))
                     << " : <code>pktable curves " << FormWord(form) << " " << DrugWord(drug)
                     << "</code></li>\n";
                _out << "<li>" << Escape(Name(drug) + ", " + Name(form))
                     << " : <code>pktable blood " << FormWord(form) << " " << DrugWord(drug)
                     << " --dose MG --weight KG</code></li>\n";
            }
        }
        _out << "<li><code>pktable summary</code></li>\n</ul>\n";
        _out << Paragraphs(_words("guide.doses"));
        // Where each drug's blood values come from, and why the lesson's differ from the real ones.
        _out << Paragraphs(_words("guide.bloodValues")) << "<ul>\n";
        const auto& blood = Quillon::Substance::BuiltInBloodContent();
        for (const DrugType drug : Quillon::Substance::DrugTypes) {
            // The sources are indexed by the drug's enum value, so their order must be that of
            // DrugType.
            const auto& notes = blood.sources[static_cast<std::size_t>(drug)];
            // Pointers let the loop go through the three notes without copying the strings.
            for (const std::string* note : {&notes.vd, &notes.therapeutic, &notes.toxic}) {
                _out << "<li>" << Escape(Name(drug)) << " : " << LessonTextToHtml(*note)
                     << "</li>\n";
            }
        }
        _out << "</ul>\n";
    }

    void Glossary() {
        Heading(2, "glossaire", _words("guide.glossaryTitle"));
        _out << "<dl>\n";
        for (const auto& entry : _glossary.value("entries", nlohmann::json::array())) {
            const std::string description = entry.value("description", "");
            // "Term : definition", as the definition popup shows it.
            const std::size_t colon = description.find(" : ");
            // "Dose : quantité" splits at position 4 into "Dose" and, 3 characters further on,
            // "quantité". Without the separator the entry's key stands as the term and the whole
            // description as its definition. Only plain spaces around the colon match.
            const std::string term =
                colon != std::string::npos ? description.substr(0, colon) : entry.value("key", "");
            const std::string definition =
                colon != std::string::npos ? description.substr(colon + 3) : description;
            _out << "<dt id=\"" << Escape(entry.value("key", "")) << "\">" << LessonTextToHtml(term)
                 << "</dt><dd>" << LessonTextToHtml(definition) << "</dd>\n";
        }
        _out << "</dl>\n";
    }

    const AppContent& _app;
    const Words& _words;
    const nlohmann::json& _glossary;
    const nlohmann::json& _popups;
    const nlohmann::json& _narration;
    std::string _caseExample;
    std::ostringstream _out;
};

} // namespace

// Turns lesson markup into HTML in one pass: bold becomes <strong>, link, color and font tags
// vanish but keep their content, and the rest is escaped. "<b>Dose</b> < 5" gives
// "<strong>Dose</strong> &lt; 5". Tags are converted one at a time without pairing, so the text
// must close its own.
std::string LessonTextToHtml(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') {
            const std::size_t end = text.find('>', i);
            // With no '>' left in the text the tag is empty, matches none of the names below, and
            // the '<' is printed as a character.
            const std::string_view tag = end == std::string_view::npos
                                             ? std::string_view()
                                             : text.substr(i + 1, end - i - 1);
            const auto named = [&tag](std::string_view name) {
                // Accepts the bare name or the name followed by '=', so "color=red" matches but
                // "colors" does not.
                return tag == name || (tag.size() > name.size() && tag.starts_with(name) &&
                                       tag[name.size()] == '=');
            };
            if (tag == "b" || tag == "/b") {
                out += tag == "b" ? "<strong>" : "</strong>";
                // Moves to the '>'; the loop's own increment then steps past it.
                i = end;
                continue;
            }
            if (named("link") || named("/link") || named("color") || named("/color") ||
                named("font") || named("/font")) {
                i = end;
                continue;
            }
            // Only the '<' is used up here. What follows is read as ordinary text, so "<5 mg>"
            // comes out as "&lt;5 mg&gt;".
            out += "&lt;";
        } else if (c == '\n') {
            out += "<br>";
        } else if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += "<br>";
            ++i;
        } else {
            out += Escape(std::string_view(&text[i], 1));
        }
    }
    return out;
}

// Reads all the sources first and gathers their faults, so one run reports them together, then
// builds the page. The result has either its HTML or a list of errors: html stays empty as soon as
// one fault is found, here or while the page is being written.
TeacherGuide MakeTeacherGuide(const TeacherGuideSources& sources) {
    TeacherGuide guide;
    // An alias of the result's own list, so what Words adds during Make() reaches the caller too.
    std::vector<std::string>& errors = guide.errors;
    AppContent app = ParseAppContent(sources.app);
    for (const std::string& error : app.errors) {
        errors.push_back("app.json: " + error);
    }
    const CaseFile builtIn{"cases.json", sources.cases};
    // The app's texts must be parsed by now, because the standard verdicts given to each case come
    // from them.
    CaseList cases = ReadCases(builtIn, {}, StandardVerdictTexts(app));
    // The example is read as the app reads a teacher's file: it must give its case.
    const CaseList example =
        ReadCases(builtIn, {{"case-example.json", sources.caseExample}}, StandardVerdictTexts(app));
    // as_const gives both pointers the same type, which the braced list needs for its element type
    // to be deduced.
    for (const CaseList* list : {&std::as_const(cases), &example}) {
        for (const CaseFileFault& fault : list->faults) {
            errors.push_back(CaseFaultLine(fault));
        }
    }
    // Moved only now, after the loop above has read the faults through a pointer to this list.
    app.cases = std::move(cases.cases);
    const auto glossary = Parse(sources.glossary, "glossary.json", errors);
    const auto popups = Parse(sources.popups, "lesson_popups.json", errors);
    const auto narration = Parse(sources.narration, "narration.json", errors);
    const auto guideTexts = Parse(sources.guide, "guide.json", errors);
    // A missing "entries" reads as null and fails the array test too. The first condition avoids a
    // second message for a file Parse() has already reported.
    if (glossary && !glossary->value("entries", nlohmann::json()).is_array()) {
        errors.push_back("glossary.json: expected an \"entries\" array");
    }
    std::map<std::string, std::string> words;
    if (guideTexts) {
        const auto texts = guideTexts->find("texts");
        if (texts == guideTexts->end() || !texts->is_object()) {
            errors.push_back("guide.json: expected a \"texts\" object");
        } else {
            for (const auto& [key, value] : texts->items()) {
                if (!value.is_string()) {
                    // The loop goes on after a bad value, so each text that is not a string gets
                    // its own message.
                    errors.push_back("guide.json: \"" + key + "\" must be a string");
                } else {
                    words.emplace(key, value.get<std::string>());
                }
            }
        }
    }
    // The dereferences below depend on this return: Parse() reports each document it cannot give,
    // so an empty list means that all of them are present.
    if (!errors.empty()) {
        return guide;
    }
    const Words lookUp(std::move(words), errors);
    std::string html =
        Page(app, lookUp, *glossary, *popups, *narration, sources.caseExample).Make();
    // Tested again because the page's lookups may have added missing keys. A page with gaps in its
    // text is dropped, not returned.
    if (errors.empty()) {
        guide.html = std::move(html);
    }
    return guide;
}
