// The student's sheet: "Enregistrer" asks once a session for a first name and a class (typed
// through the text input, accents and input methods included, Tab, Return and Escape as a form
// takes them), then writes beside the report a one-page A4 PDF whose text reads back with
// pdftotext (the learner, the class, the date, the case, the choice, the verdict and its
// "Pourquoi ?", the legend, the compared runs, the key figures and the cursor's reading) and
// whose picture, drawn by pdftoppm, holds the curves in their colours.
#include "AppRun.hpp"
#include "app/AppContent.hpp"
#include "app/tools/CurveCursor.hpp"
#include "app/tools/ReportSaver.hpp"
#include "app/tools/RunFigures.hpp"
#include "app/tools/StudentSheet.hpp"
#include "app/tools/StudentSheetGraph.hpp"
#include "app/ui/TextField.hpp"

#include "platform/gfx/PngFile.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextInput.hpp"
#include "platform/ui/TextLabel.hpp"
#include "simulation/SimuManager.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace platform;
namespace fs = std::filesystem;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;

using AppPages::EndPage;
using AppPages::StudentPromptPage;
// Where the page's text must end: A4's height less a margin.
constexpr double PdfPageBottom = 841.89 - 30;

// A home folder of its own for each test, removed after it, and HOME pointing at it meanwhile.
class TempHome {
public:
    TempHome() {
        std::string pattern = (fs::temp_directory_path() / "pharmaco-sheet-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        if (const char* old = std::getenv("HOME")) {
            _old = old;
        }
        ::setenv("HOME", path.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    ~TempHome() {
        ::setenv("HOME", _old.c_str(), 1);
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(path)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    // The one file with that extension.
    fs::path Only(const std::string& extension) const {
        fs::path found;
        for (const std::string& name : Names()) {
            if (name.ends_with(extension)) {
                EXPECT_TRUE(found.empty()) << "two " << extension << " files";
                found = path / name;
            }
        }
        return found;
    }

    fs::path path;

private:
    std::string _old;
};

// What a program prints, run without a shell in between; empty when it fails.
std::string ToolOutput(const std::vector<std::string>& command) {
    int out[2];
    if (::pipe(out) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const std::string& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << command[0] << " failed";
        return {};
    }
    return text;
}

// Text as a reader takes it: no-break spaces as spaces, every run of spaces and line breaks one
// space (the sheet wraps its long lines).
std::string Words(const std::string& text) {
    std::string spaced;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "\u202f") == 0) {
            spaced += ' ';
            i += 2;
        } else if (text.compare(i, 2, "\u00a0") == 0) {
            spaced += ' ';
            i += 1;
        } else {
            spaced += text[i];
        }
    }
    std::string words;
    std::istringstream in(spaced);
    for (std::string word; in >> word;) {
        words += (words.empty() ? "" : " ") + word;
    }
    return words;
}

std::string Plain(const std::string& markup) {
    return ParseRichText(markup).plain;
}

class StudentSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppRun::Load(host);
        if (SimuManager* session = SimuManager::Instance().Get()) {
            session->studentName.clear();
            session->studentClass.clear();
            session->studentAsked = false;
        }
    }

    // A run from the board (or the entry screen for the first) to the end screen.
    void Run(DrugType drug, GalenicForm form, bool first = false) {
        if (!first) {
            ASSERT_TRUE(host.Click(EndPage::MainBoardButton));
            host.Step(0.1f, 3);
        }
        AppRun::StartRun(host, drug, form, first);
        AppRun::FinishRun(host);
    }

    bool PromptShown() const { return host.IsShown(StudentPromptPage::Root); }

    // "Enregistrer", then the prompt come to stand.
    void PressSave() {
        ASSERT_TRUE(host.Click(EndPage::SaveButton));
        host.Step(0.1f, 5);
    }

    // Typed into the focused field as the text input hands it, one frame.
    void Type(const std::string& text) {
        TextInput::FeedText(text);
        host.Step();
    }
    void EditKey(TextEditKey key) {
        TextInput::FeedEditKey(key);
        host.Step();
    }

    TextField& Field(const std::string& field) { return *host.FindComponent<TextField>(field); }

    UiTestHost host;
};

// Typed with accents, Tab to the class, Return: the three files, the sheet's words read back.
TEST_F(StudentSheetTest, TheSheetReadsBackWithTheLearnersWordsAndTheRun) {
    TempHome home;
    // Case 1 wants Phormine by injection: Patarémacol as a tablet fails it, with its "Pourquoi ?";
    // a suppository run before it is compared.
    Run(DrugType::Phormine, GalenicForm::Suppository, true);
    Run(DrugType::Patarémacol, GalenicForm::Tablet);
    host.ClickAt(*host.ScreenPoint(EndPage::Graph, {0.3f, 0.5f}));
    host.Unhover();
    const CurveCursor* cursor = host.FindComponent<CurveCursor>(EndPage::GraphCursor);
    ASSERT_NE(cursor, nullptr);
    ASSERT_TRUE(cursor->Pinned());
    const int minute = *cursor->Minute();

    PressSave();
    ASSERT_TRUE(PromptShown());
    EXPECT_TRUE(home.Names().empty()) << "written before the prompt was answered";
    EXPECT_EQ(host.SelectedName(), "FirstName");
    Type("Zoé");
    Type("-Amélie");
    host.PressKey(Key::Tab);
    EXPECT_EQ(host.SelectedName(), "ClassName");
    Type("2nde B – Lycée Émile-Zola");
    host.PressKey(Key::Return);
    host.Step(0.1f, 5);
    EXPECT_FALSE(PromptShown());
    ASSERT_EQ(home.Names().size(), 3u);
    const fs::path pdf = home.Only(".pdf");
    ASSERT_FALSE(pdf.empty());
    const std::string message = host.LabelText(EndPage::SaveMessage).value_or("");
    EXPECT_NE(message.find(pdf.stem().string()), std::string::npos) << message;

    // One A4 page, in the app's own embedded fonts.
    const std::string info = Words(ToolOutput({"pdfinfo", pdf.string()}));
    EXPECT_NE(info.find("Pages: 1 "), std::string::npos) << info;
    EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
    // Each face embedded (a subset) with its characters' Unicode map: text kept as text.
    std::istringstream fonts(ToolOutput({"pdffonts", pdf.string()}));
    std::set<std::string> faces;
    for (std::string line; std::getline(fonts, line);) {
        const std::size_t plus = line.find('+');
        if (plus != std::string::npos && line.find(" yes yes yes ") != std::string::npos) {
            faces.insert(line.substr(plus + 1, line.find(' ', plus) - plus - 1));
        }
    }
    EXPECT_EQ(faces, (std::set<std::string>{"OpenSans", "OpenSans-Bold"}));

    const std::string text = Words(ToolOutput({"pdftotext", "-enc", "UTF-8", pdf.string(), "-"}));
    const AppContent& texts = FrenchAppContent();
    const ReportSaver& saver = *host.FindComponent<ReportSaver>(EndPage::Root);
    const ReportContent content = saver.Content();
    ASSERT_EQ(content.compared.size(), 1u);
    const std::string why = host.Find(AppPages::EvaluationPage::ExplanationText)
                                ->GetComponent<TextLabel>()
                                ->PlainText();
    ASSERT_FALSE(why.empty());
    std::vector<std::string> expected{
        "Prénom : Zoé-Amélie",
        "Classe : 2nde B – Lycée Émile-Zola",
        "Le " + SheetDate(std::time(nullptr)) + " à",
        texts.cases[0].title,
        "Choix : " + content.run.title,
        Plain(texts.Text("sheet.verdict")),
        content.verdict,
        texts.Text("evaluation.explanationTitle") + " " + why,
        texts.Text("figures.title"),
        content.comparedHeading,
        content.compared[0].run.title,
        "Lecture du curseur à " + ClockText(minute) + " :",
    };
    for (const Amount& amount : Amounts) {
        expected.push_back(content.legend[amount.state]);
    }
    for (const std::string& figure : content.figures) {
        expected.push_back(figure);
    }
    for (const std::string& words : expected) {
        EXPECT_NE(text.find(Words(words)), std::string::npos)
            << "\"" << Words(words) << "\" not in the sheet: " << text;
    }

    // Drawn: the amounts' curves in their colours, the earlier run paler, all on the one page.
    const fs::path drawn = home.path / "drawn";
    ToolOutput({"pdftoppm", "-png", "-r", "72", "-singlefile", pdf.string(), drawn.string()});
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(ReadPng(drawn.string() + ".png", image, error)) << error;
    EXPECT_NEAR(image.width, 595, 1);
    EXPECT_NEAR(image.height, 842, 1);
    for (const Amount& amount : Amounts) {
        int found = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.At(x, y);
                found += std::abs(p[0] - amount.paperColor.r * 255) < 30 &&
                         std::abs(p[1] - amount.paperColor.g * 255) < 30 &&
                         std::abs(p[2] - amount.paperColor.b * 255) < 30;
            }
        }
        EXPECT_GT(found, 60) << amount.name << " not drawn";
    }
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// Asked once a session: the second save writes at once with the same words, and so does a save
// after "Nouveau choix"; the words are nowhere on disk but in the sheets. "Recommencer", the next
// learner's start, forgets them: the next save asks again, its fields empty.
TEST_F(StudentSheetTest, TheSessionAsksOnceAndKeepsTheWords) {
    TempHome home;
    Run(DrugType::Phormine, GalenicForm::Intravenous_Injection, true);
    PressSave();
    ASSERT_TRUE(PromptShown());
    Type("Léa");
    ASSERT_TRUE(host.Click(StudentPromptPage::ConfirmButton));
    host.Step(0.1f, 5);
    ASSERT_EQ(home.Names().size(), 3u);
    EXPECT_EQ(SimuManager::Instance()->studentName, "Léa");
    EXPECT_EQ(SimuManager::Instance()->studentClass, "");

    PressSave();
    EXPECT_FALSE(PromptShown());
    ASSERT_EQ(home.Names().size(), 6u);

    ASSERT_TRUE(host.Click(EndPage::MainBoardButton));
    host.Step(0.1f, 3);
    AppRun::StartRun(host, DrugType::Phormine, GalenicForm::Tablet, false);
    AppRun::FinishRun(host);
    PressSave();
    EXPECT_FALSE(PromptShown());
    std::size_t sheets = 0;
    for (const std::string& name : home.Names()) {
        if (name.ends_with(".pdf")) {
            ++sheets;
            const std::string text =
                ToolOutput({"pdftotext", "-enc", "UTF-8", (home.path / name).string(), "-"});
            EXPECT_NE(Words(text).find("Prénom : Léa"), std::string::npos) << name;
        }
    }
    EXPECT_EQ(sheets, 3u);

    ASSERT_TRUE(host.Click(EndPage::RestartButton));
    host.Step(0.1f, 3);
    AppRun::StartRun(host, DrugType::Phormine, GalenicForm::Tablet);
    AppRun::FinishRun(host);
    PressSave();
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(SimuManager::Instance()->studentName, "");
    EXPECT_EQ(home.Names().size(), 9u);
}

// Escape, or "Annuler", cancels the save: nothing written, nothing kept, asked again next time
// with empty fields. A name left empty is saved without one, a line left to write it by hand.
TEST_F(StudentSheetTest, EscapeCancelsTheSaveAndEmptyFieldsSaveWithoutAName) {
    TempHome home;
    Run(DrugType::Phormine, GalenicForm::Intravenous_Injection, true);
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Annuler");
        PressSave();
        ASSERT_TRUE(PromptShown());
        EXPECT_EQ(Field(StudentPromptPage::FirstName).Text(), "");
        Type("Noé");
        if (byEscape) {
            host.PressKey(Key::Escape);
        } else {
            ASSERT_TRUE(host.Click(StudentPromptPage::CloseButton));
        }
        host.Step(0.1f, 5);
        EXPECT_FALSE(PromptShown());
        EXPECT_TRUE(home.Names().empty());
        EXPECT_FALSE(SimuManager::Instance()->studentAsked);
        EXPECT_EQ(SimuManager::Instance()->studentName, "");
        // The end screen keeps its own Escape: it was the prompt's.
        EXPECT_TRUE(host.Find(EndPage::Root)->ActiveInHierarchy());
    }
    PressSave();
    ASSERT_TRUE(PromptShown());
    host.PressKey(Key::Return);
    host.Step(0.1f, 5);
    const fs::path pdf = home.Only(".pdf");
    ASSERT_FALSE(pdf.empty());
    const std::string text = Words(ToolOutput({"pdftotext", "-enc", "UTF-8", pdf.string(), "-"}));
    EXPECT_NE(text.find("Prénom : Classe :"), std::string::npos) << text;
    EXPECT_TRUE(SimuManager::Instance()->studentAsked);
}

// The field's keys, from an empty field each time: accents come whole through the text input,
// Backspace and Delete take one character (a code point, "é" whole), the arrows, Home and End
// move the caret by characters, an input method's composition shows at the caret until
// committed, and what a name never holds is refused.
TEST_F(StudentSheetTest, TheFieldEditsByCharacter) {
    Run(DrugType::Phormine, GalenicForm::Intravenous_Injection, true);
    PressSave();
    ASSERT_TRUE(PromptShown());
    TextField& field = Field(StudentPromptPage::FirstName);
    ASSERT_EQ(host.SelectedName(), "FirstName");
    struct Step {
        std::string text;
        std::optional<TextEditKey> key;
        std::optional<std::string> composition;
    };
    const auto text = [](std::string typed) { return Step{std::move(typed), {}, {}}; };
    const auto key = [](TextEditKey k) { return Step{{}, k, {}}; };
    const auto compose = [](std::string c) { return Step{{}, {}, std::move(c)}; };
    const std::string forty(40, 'a');
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::string text;
        std::size_t caret;
        std::string shown;
    } cases[] = {
        {"accents", {text("é"), text("à"), text("ç"), text("Œ")}, "éàçŒ", 4, "éàçŒ"},
        {"Backspace over é", {text("Zoé"), key(TextEditKey::Backspace)}, "Zo", 2, "Zo"},
        {"Backspace at the start",
         {text("Zoé"), key(TextEditKey::Home), key(TextEditKey::Backspace)},
         "Zoé",
         0,
         "Zoé"},
        {"arrows by character",
         {text("Éloïse"), key(TextEditKey::Left), key(TextEditKey::Left),
          key(TextEditKey::Backspace)},
         "Élose",
         3,
         "Élose"},
        {"Home, Delete, End",
         {text("èab"), key(TextEditKey::Home), key(TextEditKey::Delete), key(TextEditKey::End),
          text("ü")},
         "abü",
         3,
         "abü"},
        {"Right past the end", {text("a"), key(TextEditKey::Right), text("b")}, "ab", 2, "ab"},
        {"a composition under way", {text("a"), compose("ni")}, "a", 1, "ani"},
        {"a composition committed", {compose("ni"), text("に")}, "に", 1, "に"},
        {"refused characters", {text("a\tb<c>\n")}, "abc", 3, "abc"},
        {"no more than forty", {text(forty), text("bc")}, forty, 40, forty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field.SetText("");
        host.Step();
        for (const Step& step : c.steps) {
            if (step.key) {
                EditKey(*step.key);
            } else if (step.composition) {
                TextInput::FeedComposition(*step.composition);
                host.Step();
            } else {
                Type(step.text);
            }
        }
        EXPECT_EQ(field.Text(), c.text);
        EXPECT_EQ(field.Caret(), c.caret);
        EXPECT_EQ(host.FindComponent<TextLabel>(
                          StudentPromptPage::FieldText(StudentPromptPage::FirstName))
                      ->PlainText(),
                  c.shown);
        TextInput::FeedComposition("");
        host.Step();
    }
    // The caret stands after the text typed, goes back with it, and to the start with Home.
    const auto* caret =
        host.FindComponent<LayoutRect>(StudentPromptPage::FieldCaret(StudentPromptPage::FirstName));
    ASSERT_NE(caret, nullptr);
    field.SetText("");
    host.Step();
    const float empty = caret->AnchoredPosition().x;
    Type("Zoé");
    EXPECT_TRUE(caret->Object().ActiveSelf());
    const float typed = caret->AnchoredPosition().x;
    EXPECT_GT(typed, empty + 30);
    EditKey(TextEditKey::Backspace);
    EXPECT_LT(caret->AnchoredPosition().x, typed);
    EditKey(TextEditKey::Home);
    EXPECT_FLOAT_EQ(caret->AnchoredPosition().x, empty);
    // The arrow keys as the event system takes them keep the focus in the field.
    host.PressKey(Key::Left);
    host.PressKey(Key::Right);
    EXPECT_EQ(host.SelectedName(), "FirstName");
    // Tab goes on to the class, then to the buttons; text goes where the focus is.
    host.PressKey(Key::Tab);
    Type("1re");
    EXPECT_EQ(Field(StudentPromptPage::ClassName).Text(), "1re");
    host.PressKey(Key::Tab);
    EXPECT_EQ(host.SelectedName(), "ConfirmButton");
    Type("x");
    EXPECT_EQ(Field(StudentPromptPage::ClassName).Text(), "1re");
    EXPECT_FALSE(TextInput::Active());
}

// The longest sheet the lesson makes stays on its one page: the longest verdict and explanation,
// three earlier runs, names as long as the fields take, a reading and many figures; the graph
// gives up room for them, every word inside the page's margins.
TEST(StudentSheetLayoutTest, TheLongestSheetStaysOnItsPage) {
    const AppContent& texts = FrenchAppContent();
    const StudentSheetTexts words{texts.Text("sheet.heading"),
                                  texts.Text("sheet.firstName"),
                                  texts.Text("sheet.className"),
                                  texts.Text("sheet.date"),
                                  texts.Text("sheet.choice"),
                                  texts.Text("sheet.verdict"),
                                  texts.Text("evaluation.explanationTitle"),
                                  texts.Text("figures.title"),
                                  texts.Text("sheet.reading")};
    const auto longest = [](const std::vector<std::string>& all) {
        return *std::max_element(all.begin(), all.end(),
                                 [](const auto& a, const auto& b) { return a.size() < b.size(); });
    };
    std::vector<std::string> verdicts, whys, titles;
    for (const auto& [key, text] : texts.texts) {
        if (key.starts_with("verdict.")) {
            verdicts.push_back(text);
        }
    }
    for (const AppCase& c : texts.cases) {
        titles.push_back(c.title);
        for (const auto& [key, text] : c.explanations) {
            whys.push_back(text);
        }
    }
    const auto scenario =
        Quillon::Substance::MakeScenario(GalenicForm::Gastro_Resistant_Tablet, DrugType::Phormine);
    StudentSheet sheet;
    sheet.firstName = "Marie-Élisabeth-Joséphine de Saint-Ours";
    sheet.className = "Terminale ST2S – groupe B, lycée Émile";
    sheet.when = 0;
    ReportContent& report = sheet.report;
    report.run = {"Phormine 1000 mg (gélule gastrorésistante)", scenario.get(), 1439};
    report.caseLine = longest(titles);
    report.verdict = longest(verdicts);
    sheet.why = longest(whys);
    for (const Amount& amount : Amounts) {
        report.legend[amount.state] = Plain(texts.Text(amount.textKey));
    }
    report.percentUnit = texts.Text("simulation.percentOfDose");
    report.hoursUnit = texts.Text("simulation.hours");
    report.comparedHeading = "Prises précédentes, Absorbé :";
    for (int i = 0; i < 3; ++i) {
        report.compared.push_back(
            {{"Patarémacol 1000 mg (injection intraveineuse)", scenario.get(), 1439},
             "Injection 1000 mg",
             LinePattern::LongDash});
    }
    for (int i = 0; i < 9; ++i) {
        report.figures.push_back("Pour ce patient de 80 kg, la concentration dans le sang culmine "
                                 "à 1,5 mg/L (Cmax) à 2 h 24 (tmax), repère " +
                                 std::to_string(i) + ".");
    }
    sheet.readingTime = "23 h 59";
    sheet.readingValues = "Libéré : 100 %, Absorbé : 80 %, Dégradé : 20 %, Éliminé : 100 %";
    std::string pdf;
    std::string error;
    ASSERT_TRUE(DrawStudentSheet(words, sheet, pdf, error)) << error;

    TempHome home;
    const fs::path file = home.path / "long.pdf";
    std::ofstream(file, std::ios::binary) << pdf;
    EXPECT_NE(Words(ToolOutput({"pdfinfo", file.string()})).find("Pages: 1 "), std::string::npos);
    const std::string boxes = ToolOutput({"pdftotext", "-bbox", file.string(), "-"});
    int count = 0;
    for (std::size_t at = boxes.find("yMax=\""); at != std::string::npos;
         at = boxes.find("yMax=\"", at + 1)) {
        const double yMax = std::stod(boxes.substr(at + 6));
        EXPECT_LT(yMax, PdfPageBottom) << boxes.substr(at, 40);
        ++count;
    }
    EXPECT_GT(count, 300);
    EXPECT_NE(Words(ToolOutput({"pdftotext", file.string(), "-"})).find("repère 8."),
              std::string::npos);
}

// The earlier runs' dashes tell them apart as the report's patterns do: none solid, none the
// amounts' own, none twice.
TEST(StudentSheetGraphTest, EachComparedRunHasItsOwnDashes) {
    std::set<std::vector<float>> seen{{6, 3}};
    for (std::size_t run = 0; run < 3; ++run) {
        const std::vector<float> dashes = SheetDashes(ComparedPattern(run));
        EXPECT_GE(dashes.size(), 2u) << run;
        EXPECT_TRUE(seen.insert(dashes).second) << "run " << run << " dashed as another";
    }
}

} // namespace
