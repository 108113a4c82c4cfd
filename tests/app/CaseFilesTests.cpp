// The case files: the built-in cases and their verdicts as the file gives them, what a teacher's
// faulty file is told, hiding a built-in case, and where the files are looked for.
#include "app/AppContent.hpp"
#include "app/files/CaseFiles.hpp"

#include "pktable/DrugBloodContent.hpp"
#include "screens/entry/ObjectiveSelection.hpp"
#include "screens/evaluation/ObjectiveEvaluation.hpp"
#include "substance/FormsAndDrugs.hpp"

#include "BuiltInCases.hpp"
#include "TestHome.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace Quillon::Substance;
namespace M = ObjectiveMessages;
namespace fs = std::filesystem;

// The ids keep the order of the list, so comparing the result checks the places of the cases as
// well as which ones are there.
std::vector<std::string> Ids(const CaseList& list) {
    std::vector<std::string> ids;
    for (const ObjectiveCase& c : list.cases) {
        ids.push_back(c.id);
    }
    return ids;
}

// The order matters: the tests below reach the built-in cases by index, 0 for urgences up to 3 for
// enfant-vomit, and an added case is expected from index 4 on.
const std::vector<std::string> BuiltInIds{"urgences", "maison", "traitement-maison",
                                          "enfant-vomit"};

// The example of the README and the teacher's guide, with one text replaced.
std::string Example(std::string_view from = {}, std::string_view to = {}) {
    std::string text = ContentText("case-example.json");
    if (!from.empty()) {
        const std::size_t at = text.find(from);
        // This is an EXPECT because an ASSERT cannot be used in a function that returns a value. A
        // text no longer found in the example is recorded as a failure and the example goes on
        // unchanged, so a table row whose replacement has gone stale is noticed.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) {
            // The first occurrence alone is replaced. A caller must pass enough of the line around
            // a word, such as its quotes or its key, to reach the right place.
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

// The example with its lines from first to last (from 1) replaced.
std::string ExampleLines(int first, int last, std::string_view replacement = {}) {
    const std::string text = ContentText("case-example.json");
    std::size_t begin = 0;
    // begin moves to the first character of line first: each pass steps just past one line end.
    // For first = 1 the loop does not run and begin stays at 0.
    for (int line = 1; line < first; ++line) {
        begin = text.find('\n', begin) + 1;
    }
    std::size_t end = begin;
    for (int line = first; line <= last; ++line) {
        end = text.find('\n', end) + 1;
    }
    return text.substr(0, begin) + std::string(replacement) + text.substr(end);
}

// The texts are handed over in memory, so the file names are mere labels that come back in the
// faults. The order of the files counts: an id belongs to the first file that takes it.
CaseList WithFiles(const std::vector<CaseFile>& files) {
    return ReadCases(BuiltInCaseFile(), files, FrenchStandardVerdicts());
}

TEST(BuiltInCases, TheFileReadsWithoutFaultAndIsTheOneEmbedded) {
    const CaseList list = BuiltInCases();
    // The message after << is evaluated only when the check fails, but the choice keeps faults[0]
    // from being read on an empty list in any case.
    EXPECT_TRUE(list.faults.empty()) << (list.faults.empty() ? "" : CaseFaultLine(list.faults[0]));
    EXPECT_EQ(Ids(list), BuiltInIds);
    EXPECT_EQ(FrenchCasesJson(), ContentText("cases.json"));
}

// The answers are the four objectives of the case screen's handlers, in order, and the patients'
// weights those of the blood content.
TEST(BuiltInCases, TheirAnswersAndWeightsAreTheLessons) {
    const CaseList list = BuiltInCases();
    // ASSERT rather than EXPECT: the loop indexes up to 3 and must not run on a shorter list.
    ASSERT_EQ(list.cases.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(list.cases[i].id);
        EXPECT_EQ(list.cases[i].answer, ObjectiveSelection::Objectives()[i]);
        // The weights of the blood content are matched to the cases by position alone, so
        // reordering or inserting a case on one side without the other fails here.
        EXPECT_EQ(list.cases[i].weightKg, BuiltInBloodContent().caseWeightsKg[i]);
    }
}

// The verdict of every case against every form of its drug at its dose, as the file gives it.
TEST(BuiltInCases, EveryCaseAgainstEveryFormOfItsDrugGivesItsFixedVerdict) {
    using G = GalenicForm;
    const CaseList list = BuiltInCases();
    ASSERT_EQ(list.cases.size(), 4u);
    const StandardVerdicts standard = FrenchStandardVerdicts();
    // Each row gives a case by its index, a form, and the key of the standard verdict expected.
    // The Success row of a case shows its right form: injection for 0, tablet for 1,
    // gastro-resistant tablet for 2, suppository for 3.
    const struct {
        std::size_t lessonCase;
        GalenicForm form;
        std::string_view message;
    } cases[] = {
        {0, G::Tablet, M::Immediate},      {0, G::Gastro_Resistant_Tablet, M::Immediate},
        {0, G::Suppository, M::Immediate}, {0, G::Intravenous_Injection, M::Success},
        {1, G::Tablet, M::Success},        {1, G::Gastro_Resistant_Tablet, M::Faster},
        {1, G::Suppository, M::Faster},    {1, G::Intravenous_Injection, M::Skills},
        {2, G::Tablet, M::Gastric},        {2, G::Gastro_Resistant_Tablet, M::Success},
        {2, G::Suppository, M::Diarrhoea}, {2, G::Intravenous_Injection, M::Skills},
        {3, G::Tablet, M::Vomiting},       {3, G::Gastro_Resistant_Tablet, M::Vomiting},
        {3, G::Suppository, M::Success},   {3, G::Intravenous_Injection, M::Skills},
    };
    for (const auto& c : cases) {
        const ObjectiveCase& lessonCase = list.cases[c.lessonCase];
        SCOPED_TRACE(lessonCase.id + " as " + EnumName(c.form));
        // The choice has the right drug and the right dose, so the form alone decides the verdict.
        // The third argument is the place in the list; it is 0 for all the cases, whatever their
        // own place.
        const Objective choice(lessonCase.answer.drugType, c.form, 0, lessonCase.answer.dosePA);
        const std::string* verdict = VerdictText(lessonCase, choice, choice.dosePA);
        // The verdict comes back as a pointer, so a null must end the test before the next line
        // reads through it.
        ASSERT_NE(verdict, nullptr);
        // The case holds the text of the verdict, not its key, so the expected key is first turned
        // into its text through the standard verdicts.
        EXPECT_EQ(*verdict, standard.at(std::string(c.message)));
        EXPECT_NE(VerdictExplanation(lessonCase, choice, choice.dosePA), nullptr);
    }
}

TEST(BuiltInCases, TheWrongDrugWinsAndTheDoseMustBeExact) {
    const StandardVerdicts standard = FrenchStandardVerdicts();
    // Naming the data member directly in the loop keeps the whole list alive until the loop ends,
    // even when it is returned as a temporary.
    for (const ObjectiveCase& lessonCase : BuiltInCases().cases) {
        const Objective& answer = lessonCase.answer;
        const DrugType other =
            answer.drugType == DrugType::Phormine ? DrugType::Patarémacol : DrugType::Phormine;
        for (const GalenicForm form : GalenicForms) {
            // A dose far below, the right one and one far above, each with every form: the wrong
            // drug must be told first, even when the form and the dose are wrong as well.
            for (const int dose : {10, answer.dosePA, 2000}) {
                EXPECT_EQ(*VerdictText(lessonCase, Objective(other, form, 0, dose), dose),
                          standard.at(std::string(M::WrongDrug)))
                    << lessonCase.id << " " << EnumName(form) << " " << dose;
            }
        }
        // The under-dose is one step of the board below the answer, while the over-dose is a
        // single milligram above it. For an answer of 1000 mg with a step of 100 the doses tried
        // are 900, 1000 and 1001, so no tolerance or rounding to a step can pass.
        const int step = Record(answer.drugType).doseStep;
        for (const auto& [dose, message] :
             {std::pair{answer.dosePA - step, M::UnderDose}, std::pair{answer.dosePA, M::Success},
              std::pair{answer.dosePA + 1, M::OverDose}}) {
            // The objective passed is the answer itself, still holding the right dose. It is the
            // separate dose argument that must decide between under, success and over.
            EXPECT_EQ(*VerdictText(lessonCase, answer, dose), standard.at(std::string(message)))
                << lessonCase.id << " at " << dose;
        }
    }
}

// A faulty file is skipped as a whole with one fault naming its file, line and field; the
// built-in cases stay as they are.
TEST(CaseFiles, AFaultyFileIsSkippedWithItsFileLineAndField) {
    const struct {
        const char* what;
        std::string text;
        int line;
        // A nested field is given by its path, as in verdicts.Tablet. It is empty when the fault
        // concerns the whole file or an entry rather than a field.
        const char* field;
        CaseFault fault;
    } cases[] = {
        {"not JSON", Example("\"weightKg\": 20,", "\"weightKg\": 20"), 6, "", CaseFault::NotJson},
        {"empty", "", 1, "", CaseFault::NotJson},
        {"an empty list", "[]", 1, "", CaseFault::NoCase},
        {"a number", "[\n  12\n]", 2, "", CaseFault::NotAnEntry},
        {"no title", Example("  \"title\": \"Cas 5 : une fillette fiévreuse\",\n"), 1, "title",
         CaseFault::Missing},
        {"a title of a number", Example("\"Cas 5 : une fillette fiévreuse\"", "5"), 3, "title",
         CaseFault::NotText},
        {"an empty text", ExampleLines(4, 4, "  \"text\": \"\",\n"), 4, "text", CaseFault::NotText},
        {"an unknown field", Example("\"weightKg\": 20,", "\"weightKg\": 20, \"poids\": 20,"), 5,
         "poids", CaseFault::UnknownField},
        {"an unknown drug", Example("\"Patarémacol\",", "\"Aspirine\","), 6, "drug",
         CaseFault::UnknownDrug},
        {"a form in French", Example("\"Tablet\",", "\"comprimé\","), 7, "form",
         CaseFault::UnknownForm},
        {"a dose off the board's steps", Example("\"doseMg\": 300", "\"doseMg\": 350"), 8, "doseMg",
         CaseFault::DoseOutOfRange},
        {"a dose over the board's", Example("\"doseMg\": 300", "\"doseMg\": 2100"), 8, "doseMg",
         CaseFault::DoseOutOfRange},
        {"a dose of a fraction", Example("\"doseMg\": 300", "\"doseMg\": 300.5"), 8, "doseMg",
         CaseFault::NotWholeNumber},
        {"a weight too low", Example("\"weightKg\": 20", "\"weightKg\": 5"), 5, "weightKg",
         CaseFault::WeightOutOfRange},
        {"a title too long for its card",
         Example("Cas 5 : une fillette fiévreuse", "Cas 5 : une fillette très fiévreuse"), 3,
         "title", CaseFault::TooLong},
        {"a text too long for its card", Example("depuis ce matin.", std::string(33, 'x') + "."), 4,
         "text", CaseFault::TooLong},
        {"a verdict for the right form",
         Example("\"verdicts\": {", "\"verdicts\": {\n    \"Tablet\": \"verdict.faster\","), 10,
         "verdicts.Tablet", CaseFault::UnknownField},
        {"a wrong form's verdict missing",
         Example("    \"Gastro_Resistant_Tablet\": \"verdict.faster\",\n"), 9,
         "verdicts.Gastro_Resistant_Tablet", CaseFault::Missing},
        {"an unknown standard verdict", Example("\"verdict.faster\"", "\"verdict.slower\""), 10,
         "verdicts.Gastro_Resistant_Tablet", CaseFault::UnknownVerdict},
        {"an explanation under another name",
         Example("\"under\": \"Pour un enfant", "\"sous\": \"Pour un enfant"), 17,
         "explanations.sous", CaseFault::UnknownField},
        {"an explanation missing", ExampleLines(16, 16), 14, "explanations.drug",
         CaseFault::Missing},
        {"explanations not an object", ExampleLines(14, 22, "  \"explanations\": 3\n"), 14,
         "explanations", CaseFault::NotObject},
        {"an id with capitals", Example("\"enfant-fievre\"", "\"Enfant-Fievre\""), 2, "id",
         CaseFault::BadId},
        {"an id already built in", Example("\"enfant-fievre\"", "\"maison\""), 2, "id",
         CaseFault::TakenId},
        {"a hidden case not built in", "[\n  {\"hide\": \"maison\"},\n  {\"hide\": \"inconnu\"}\n]",
         3, "hide", CaseFault::NotBuiltIn},
        {"a second case faulty after a good one",
         "[\n" + Example() + ",\n" +
             Example("\"enfant-fievre\"", "\"autre\"").replace(0, 1, "{\"x\": 1,") + "]",
         26, "x", CaseFault::UnknownField},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CaseList list = WithFiles({{"/ecole/cas.json", c.text}});
        // Nothing of a faulty file may take effect, even what was read before the fault: maison
        // stays although its hide entry comes before the unknown id, and the good case ahead of a
        // faulty one is not added.
        EXPECT_EQ(Ids(list), BuiltInIds);
        // One fault at most is told for a file. Renaming under to sous leaves both an unknown
        // field and a missing one, and the unknown field is the one reported.
        ASSERT_EQ(list.faults.size(), 1u);
        const CaseFileFault& fault = list.faults[0];
        EXPECT_EQ(fault.file, "/ecole/cas.json");
        EXPECT_EQ(fault.line, c.line) << CaseFaultLine(fault);
        EXPECT_EQ(fault.field, c.field) << CaseFaultLine(fault);
        EXPECT_EQ(fault.fault, c.fault) << CaseFaultLine(fault);
    }
}

TEST(CaseFiles, TheLogAndTheScreenNameTheFileTheLineAndTheField) {
    // 350 lies within 100 to 2000 but between two steps of 100, so the messages must give the step
    // as well as the range.
    const CaseList list =
        WithFiles({{"/ecole/cas.json", Example("\"doseMg\": 300", "\"doseMg\": 350")}});
    ASSERT_EQ(list.faults.size(), 1u);
    EXPECT_EQ(CaseFaultLine(list.faults[0]),
              "Case file /ecole/cas.json, line 8, field \"doseMg\": 350 mg is not a dose of the "
              "board for Patarémacol (100 to 2000 mg by 100 mg); the file is skipped");
    // The notice is compared byte for byte. The no-break spaces between a number and its unit are
    // written as escapes because they would look like plain spaces here.
    EXPECT_EQ(CaseFaultNotice(FrenchAppContent(), list.faults[0]),
              "Fichier de cas ignoré : /ecole/cas.json, ligne 8, champ “doseMg” : 350\u00a0mg "
              "n’est pas une dose de Patarémacol du tableau de bord (de 100 à 2000\u00a0mg, par "
              "pas de 100\u00a0mg).");
    const CaseFileFault unreadable{"/ecole/illisible.json", 0, "", CaseFault::Unreadable, {}};
    EXPECT_EQ(CaseFaultLine(unreadable),
              "Case file /ecole/illisible.json: the file cannot be read; the file is skipped");
    EXPECT_EQ(CaseFaultNotice(FrenchAppContent(), unreadable),
              "Fichier de cas ignoré : /ecole/illisible.json : le fichier ne peut pas être lu.");
    // Every fault has its French reason in the content.
    for (int fault = 0; fault <= static_cast<int>(CaseFault::NotBuiltIn); ++fault) {
        const std::string_view key = CaseFaultKey(static_cast<CaseFault>(fault));
        EXPECT_TRUE(FrenchAppContent().table.Contains(key)) << key;
    }
}

// The example of the README and the guide reads as it is, its standard verdicts named by key
// and its four verdicts of the right form left to the app's.
TEST(CaseFiles, TheExampleAddsItsCaseAfterTheBuiltInOnes) {
    const CaseList list = WithFiles({{"/ecole/cas.json", Example()}});
    ASSERT_TRUE(list.faults.empty()) << CaseFaultLine(list.faults[0]);
    ASSERT_EQ(list.cases.size(), 5u);
    const ObjectiveCase& added = list.cases[4];
    EXPECT_EQ(added.id, "enfant-fievre");
    // The 4 is the place of the case in the list, right after the four built-in ones at 0 to 3.
    EXPECT_EQ(added.answer, Objective(DrugType::Patarémacol, GalenicForm::Tablet, 4, 300));
    EXPECT_EQ(added.weightKg, 20.0f);
    const StandardVerdicts standard = FrenchStandardVerdicts();
    // The file gives the key verdict.faster and the case ends up with the text behind it, so
    // whatever shows a verdict needs no further lookup.
    EXPECT_EQ(added.verdicts.at("Gastro_Resistant_Tablet"), standard.at("verdict.faster"));
    EXPECT_EQ(added.verdicts.at("success"), standard.at("verdict.success"));
    EXPECT_EQ(added.verdicts.at("over"), standard.at("verdict.over"));
    // This verdict is written out in the file itself, and is kept as its own text rather than
    // taken for a key.
    EXPECT_TRUE(added.verdicts.at("Suppository").starts_with("L’objectif n’est pas atteint"));
    EXPECT_EQ(added.explanations.size(), 7u);
}

// The longest title and text a card shows whole are read; one character more is a fault (the
// table above). Characters are counted, not bytes.
TEST(CaseFiles, TheLongestTitleAndTextACardShowsAreRead) {
    // The parsed text is searched for in the raw JSON, which works as long as the example writes
    // it without escapes.
    const std::string text = nlohmann::json::parse(Example())["text"].get<std::string>();
    // MaxTextLength - 1 letters and one é make exactly MaxTextLength characters in one byte more.
    // A limit counted in bytes would refuse this text.
    std::string longestText = Example(text, std::string(MaxTextLength - 1, 'x') + "\u00e9");
    // Both files come from the same example, so without another id the second would be skipped for
    // a taken id. 13 is the length of enfant-fievre.
    longestText.replace(longestText.find("enfant-fievre"), 13, "autre");
    const CaseList list = WithFiles({{"/a.json", Example("Cas 5 : une fillette fiévreuse",
                                                         "Cas 5 : une fillette fiévreuse ici")},
                                     {"/b.json", longestText}});
    ASSERT_TRUE(list.faults.empty()) << CaseFaultLine(list.faults.at(0));
    ASSERT_EQ(list.cases.size(), 6u);
    // The title has 30 characters in the example and 34 with the added word, which is the limit;
    // its é makes that 35 bytes. The table above adds a word one letter longer and is refused at
    // 35 characters.
    EXPECT_EQ(list.cases[4].title.size(), MaxTitleLength + 1) << "é is two bytes";
    EXPECT_EQ(list.cases[5].description.size(), MaxTextLength + 1) << "é is two bytes";
}

TEST(CaseFiles, TheReadmeShowsTheExampleAsItIs) {
    std::ifstream file(std::string(PHARMACO_CONTENT_DIR) + "/../../README.md");
    std::stringstream readme;
    readme << file.rdbuf();
    // The example must stand in the README in one piece, down to its spaces and line ends. A
    // README that cannot be opened gives an empty text and fails here too.
    EXPECT_NE(readme.str().find(Example()), std::string::npos);
    // And the limits as the reader has them.
    EXPECT_NE(readme.str().find("`title` (at most " + std::to_string(MaxTitleLength) +
                                " characters) and `text` (at most " +
                                std::to_string(MaxTextLength) + ")"),
              std::string::npos);
    const std::string guide = lesson::ReadContent("guide.json")["texts"]["guide.ownCasesFields"];
    EXPECT_NE(guide.find("(" + std::to_string(MaxTitleLength) + " caractères au plus) et “text” (" +
                         std::to_string(MaxTextLength) + " au plus)"),
              std::string::npos);
}

// A file saved by an editor of another system: a byte-order mark, lines ended by CR LF.
TEST(CaseFiles, AByteOrderMarkAndWindowsLineEndsReadAlike) {
    const auto windows = [](std::string text) {
        // The insertion pushes the line end one place on, to at + 1, so the search resumes at at +
        // 2. Starting any earlier would find the same line end again and never finish.
        for (std::size_t at = text.find('\n'); at != std::string::npos;
             at = text.find('\n', at + 2)) {
            text.insert(at, "\r");
        }
        return "\xEF\xBB\xBF" + text;
    };
    const CaseList good = WithFiles({{"/a.json", windows(Example())}});
    EXPECT_TRUE(good.faults.empty()) << CaseFaultLine(good.faults.at(0));
    EXPECT_EQ(good.cases.size(), 5u);
    const CaseList faulty =
        WithFiles({{"/a.json", windows(Example("\"Patarémacol\",", "\"Aspirine\","))}});
    ASSERT_EQ(faulty.faults.size(), 1u);
    EXPECT_EQ(faulty.faults[0].line, 6);
    EXPECT_EQ(faulty.faults[0].field, "drug");
}

// A file hides built-in cases by their ids; the others keep their order and the list its places.
TEST(CaseFiles, AFileHidesBuiltInCases) {
    // The first file is a lone entry and the second a list that mixes a case with hide entries;
    // both shapes are read. Hiding maison twice, from two files, is no fault.
    const CaseList list = WithFiles(
        {{"/a.json", "{\"hide\": \"maison\"}"},
         {"/b.json", "[" + Example() + ", {\"hide\": \"urgences\"}, {\"hide\": \"maison\"}]"}});
    ASSERT_TRUE(list.faults.empty()) << CaseFaultLine(list.faults[0]);
    // The extra parentheses keep the commas of the braces from being taken by the macro for
    // separate arguments.
    EXPECT_EQ(Ids(list),
              (std::vector<std::string>{"traitement-maison", "enfant-vomit", "enfant-fievre"}));
    for (std::size_t i = 0; i < list.cases.size(); ++i) {
        // The places are given anew once the hidden cases are gone: enfant-vomit, fourth of the
        // built-in cases, must carry 1 here, and the added case 2.
        EXPECT_EQ(list.cases[i].answer.index, static_cast<std::int32_t>(i));
    }
}

// Two files with the same id: the later is skipped, naming the line of its id.
TEST(CaseFiles, AnIdTakenByAnEarlierFileSkipsTheLaterOne) {
    const CaseList list = WithFiles({{"/a.json", Example()}, {"/b.json", "[\n" + Example() + "]"}});
    EXPECT_EQ(Ids(list).size(), 5u);
    ASSERT_EQ(list.faults.size(), 1u);
    EXPECT_EQ(list.faults[0].file, "/b.json");
    EXPECT_EQ(list.faults[0].line, 3);
    EXPECT_EQ(list.faults[0].fault, CaseFault::TakenId);
}

TEST(CaseFolders, TheUsersFolderThenEachMachineWideOne) {
    // The arguments are the user's configuration folder, the home folder and the machine-wide
    // folders separated by colons. An absolute configuration folder is taken before the home, and
    // a relative entry in the list is dropped.
    EXPECT_EQ(CaseFolders("/home/prof/.cfg", "/home/prof", "/etc/ecole:relative:/etc/xdg"),
              (std::vector<fs::path>{"/home/prof/.cfg/pharmaco/cases", "/etc/ecole/pharmaco/cases",
                                     "/etc/xdg/pharmaco/cases"}));
    // Without a configuration folder the user's is .config under the home, and without a list the
    // machine-wide one is /etc/xdg.
    EXPECT_EQ(
        CaseFolders(nullptr, "/home/prof", nullptr),
        (std::vector<fs::path>{"/home/prof/.config/pharmaco/cases", "/etc/xdg/pharmaco/cases"}));
    // A relative configuration folder counts as none, and with no home to fall back on there is no
    // user's folder at all. An empty list is treated like an absent one.
    EXPECT_EQ(CaseFolders("relative", nullptr, ""),
              (std::vector<fs::path>{"/etc/xdg/pharmaco/cases"}));
}

// A folder's .json files in the order of their names; other files and absent folders are
// passed by.
TEST(CaseFolders, TheJsonFilesOfEachFolderInTheOrderOfTheirNames) {
    const TestHome home;
    const fs::path user = home.path / "user";
    const fs::path school = home.path / "school";
    fs::create_directories(user);
    fs::create_directories(school);
    // b.json is written before a.json so that the order expected below cannot come from the order
    // of creation.
    for (const auto& [path, text] :
         {std::pair{user / "b.json", "B"}, std::pair{user / "a.json", "A"},
          std::pair{user / "notes.txt", "N"}, std::pair{school / "c.json", "C"}}) {
        // The stream is a temporary closed at the end of the statement, so the text is on the disk
        // before the folders are read.
        std::ofstream(path) << text;
    }
    // A folder whose name ends in .json is neither read nor reported as an unreadable file.
    fs::create_directories(user / "dossier.json");
    std::vector<CaseFileFault> faults;
    // The names are sorted within each folder, and the folders keep the order given. Since the
    // first file to take an id keeps it, a user's case comes before a machine-wide one of the same
    // id.
    const std::vector<CaseFile> files = ReadCaseFiles({user, home.path / "absent", school}, faults);
    EXPECT_TRUE(faults.empty());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].name, (user / "a.json").string());
    EXPECT_EQ(files[0].text, "A");
    EXPECT_EQ(files[1].text, "B");
    EXPECT_EQ(files[2].name, (school / "c.json").string());
}

} // namespace
