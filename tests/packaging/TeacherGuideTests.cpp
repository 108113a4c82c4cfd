// The teacher's guide: every case with its answer key, every drug and form, every glossary entry
// in the page; the page the build wrote is the one the content makes today; the lesson's markup
// turned into HTML; faulty sources named and no page made.
#include "LessonContent.hpp"
#include "TeacherGuide.hpp"

#include "app/AppContent.hpp"
#include "substance/ObjectiveCase.hpp"

#include "BuiltInCases.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;

// Reads in binary mode, so bytes come back unchanged and the built page can be compared exactly. A
// file that cannot be opened gives an empty string, not an error, so a wrong path only shows
// later, in whatever uses the text.
std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The texts are matched to the fields of TeacherGuideSources by position, so this order must
// follow that type. Every call reads the files again and returns its own set, which lets a test
// spoil one source without touching the others.
TeacherGuideSources ContentSources() {
    const std::string dir = std::string(PHARMACO_CONTENT_DIR) + "/";
    return {FileText(dir + "app.json"),           FileText(dir + "glossary.json"),
            FileText(dir + "lesson_popups.json"), FileText(dir + "narration.json"),
            FileText(dir + "guide.json"),         FileText(dir + "cases.json"),
            FileText(dir + "case-example.json")};
}

// The page is made on the first call and kept for the rest of the process. Errors in the content
// are therefore reported in the test that asks first; later tests only see the html that came of
// it.
const std::string& Guide() {
    static const std::string html = [] {
        const TeacherGuide guide = MakeTeacherGuide(ContentSources());
        for (const std::string& error : guide.errors) {
            ADD_FAILURE() << error;
        }
        return guide.html;
    }();
    return html;
}

// The text goes through the same conversion as the page before the search: "a < b" is looked for
// as "a &lt; b". A match anywhere in the page counts, so a test that cares about the place must
// cut out its part first.
bool Holds(const std::string& text) {
    return Guide().find(LessonTextToHtml(text)) != std::string::npos;
}

TEST(TeacherGuideTest, EveryCaseDrugFormAndGlossaryEntryIsInTheGuide) {
    ASSERT_FALSE(Guide().empty());
    const AppContent app = ParseAppContent(ContentSources().app);
    ASSERT_TRUE(app.errors.empty()) << app.errors.front();
    for (const AppCase& lessonCase : BuiltInCases().cases) {
        EXPECT_TRUE(Holds(lessonCase.title)) << lessonCase.title;
        EXPECT_TRUE(Holds(lessonCase.description)) << lessonCase.title;
        // The answer key: every reason a verdict of the case is given.
        for (const auto& [key, explanation] : lessonCase.explanations) {
            EXPECT_TRUE(Holds(explanation)) << lessonCase.title << ", " << key;
        }
    }
    for (const DrugType drug : Quillon::Substance::DrugTypes) {
        EXPECT_TRUE(Holds(Quillon::Substance::Objective::GetDrugTypeName(drug)));
    }
    for (const GalenicForm form : Quillon::Substance::GalenicForms) {
        EXPECT_TRUE(Holds(Quillon::Substance::GalenicFormNameFromEnum::GetNameFromEnum(form)));
    }
    const nlohmann::json glossary = lesson::ReadContent("glossary.json");
    ASSERT_FALSE(glossary["entries"].empty());
    for (const auto& entry : glossary["entries"]) {
        const std::string key = entry["key"].get<std::string>();
        const std::string description = entry["description"].get<std::string>();
        EXPECT_NE(Guide().find("id=\"" + key + "\""), std::string::npos) << key;
        // A description reads "term : definition", and the halves are looked up apart, so the page
        // may put markup between them. The first " : " splits, and a later one stays in the
        // definition. In "Absorption : passage" it is found at 10, so the definition starts at 13,
        // past the three separator characters.
        const std::size_t colon = description.find(" : ");
        ASSERT_NE(colon, std::string::npos) << key;
        EXPECT_TRUE(Holds(description.substr(0, colon))) << key;
        EXPECT_TRUE(Holds(description.substr(colon + 3))) << key;
    }
}

// Each case's table gives, for the answer, one step under and over its dose, every other form
// and the other drug, the verdict the evaluation gives that choice.
TEST(TeacherGuideTest, TheAnswerKeyIsTheEvaluationsOwnVerdicts) {
    for (const AppCase& lessonCase : BuiltInCases().cases) {
        const Quillon::Substance::Objective& objective = lessonCase.answer;
        // The index counts from 0 and the page's ids from 1: index 3 is looked up as "cas4". The
        // closing quote in the search keeps "cas1" from matching "cas10".
        const std::size_t start =
            Guide().find("id=\"cas" + std::to_string(objective.index + 1) + "\"");
        ASSERT_NE(start, std::string::npos) << objective.index;
        const std::size_t end = Guide().find("</table>", start);
        // Only this case's table is searched, since another case may give the same verdict and
        // would hide a missing one here.
        const std::string table = Guide().substr(start, end - start);
        // The dose step depends on the drug: a Patarémacol answer of 300 is tried at 200 and 400,
        // while the other drug moves by 10.
        const int step = objective.drugType == DrugType::Patarémacol ? 100 : 10;
        std::vector<Quillon::Substance::Objective> choices{objective};
        for (const int dose : {objective.dosePA - step, objective.dosePA + step}) {
            // Each choice starts as a copy of the answer and has one field changed, so its verdict
            // comes from that field alone.
            choices.push_back(objective);
            choices.back().dosePA = dose;
        }
        // The answer's own form is in this loop too, as its drug is in the next. These repeats do
        // no harm: they look up the answer's verdict again, and the rows are counted from the
        // table, not from the choices.
        for (const GalenicForm form : Quillon::Substance::GalenicForms) {
            choices.push_back(objective);
            choices.back().galenicForm = form;
        }
        for (const DrugType drug : Quillon::Substance::DrugTypes) {
            choices.push_back(objective);
            choices.back().drugType = drug;
        }
        int rows = 0;
        for (const auto& choice : choices) {
            // The choice's own dose is passed, so the under and over choices are judged at their
            // changed dose, not at the answer's.
            const std::string* verdict = VerdictText(lessonCase, choice, choice.dosePA);
            ASSERT_NE(verdict, nullptr);
            EXPECT_NE(table.find(LessonTextToHtml(*verdict)), std::string::npos)
                << "case " << objective.index + 1 << ": " << *verdict;
        }
        // Searching on from at + 1 steps past the row just found. "<tr" matches an opening tag
        // with or without attributes, but not "</tr>".
        for (std::size_t at = table.find("<tr"); at != std::string::npos;
             at = table.find("<tr", at + 1)) {
            ++rows;
        }
        // The heading row, the answer, under, over, three other forms, the other drug.
        EXPECT_EQ(rows, 8) << "case " << objective.index + 1;
        EXPECT_NE(table.find("class=\"success\""), std::string::npos);
    }
}

// How a teacher adds a case: the folders, the example file in full, hiding a built-in case.
TEST(TeacherGuideTest, TheGuideShowsACompleteCaseFile) {
    const std::size_t section = Guide().find("id=\"vos-cas\"");
    ASSERT_NE(section, std::string::npos);
    const std::string rest = Guide().substr(section);
    // These strings are written as they stand in the page, quotes already escaped, so they are
    // searched directly and not through Holds, which would escape them twice.
    for (const char* shown :
         {"~/.config/pharmaco/cases/", "/etc/xdg/pharmaco/cases/",
          "&quot;id&quot;: &quot;enfant-fievre&quot;", "&quot;doseMg&quot;: 300",
          "&quot;Intravenous_Injection&quot;: &quot;verdict.skills&quot;",
          "[{&quot;hide&quot;: &quot;enfant-vomit&quot;}]"}) {
        EXPECT_NE(rest.find(shown), std::string::npos) << shown;
    }
}

TEST(TeacherGuideTest, ThePageIsFrenchAndPrintsOnA4) {
    EXPECT_NE(Guide().find("<html lang=\"fr\">"), std::string::npos);
    EXPECT_NE(Guide().find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(Guide().find("@page { size: A4;"), std::string::npos);
    EXPECT_NE(Guide().find("@media print"), std::string::npos);
}

// The page the build wrote, and installs, is the one the content makes now.
TEST(TeacherGuideTest, TheBuiltPageIsTheContentsPage) {
    // The comparison is byte for byte, so a page built before the content last changed fails here
    // until it is built again.
    EXPECT_EQ(FileText(PHARMACO_TEACHER_GUIDE), Guide());
}

TEST(TeacherGuideTest, LessonMarkupBecomesHtml) {
    // Bold becomes strong, while link, color and font tags go and their text stays. Other angle
    // brackets are escaped, and "<linked>" shows that a tag's whole name must match. A backslash
    // followed by n breaks the line just as a real newline does.
    for (const auto& [text, html] :
         {std::pair{"<b>Gras</b> & <link=absorption><color=#1F5FA8>absorbé</color></link>",
                    "<strong>Gras</strong> &amp; absorbé"},
          std::pair{"a < b > c \"d\"", "a &lt; b &gt; c &quot;d&quot;"},
          std::pair{"un\\ndeux\ntrois", "un<br>deux<br>trois"},
          std::pair{"<script>x</script>", "&lt;script&gt;x&lt;/script&gt;"},
          std::pair{"<font=\"Bold\">x</font>", "x"}, std::pair{"<linked>", "&lt;linked&gt;"}}) {
        EXPECT_EQ(LessonTextToHtml(text), html) << text;
    }
}

TEST(TeacherGuideTest, FaultySourcesAreNamedAndMakeNoPage) {
    const struct {
        const char* what;
        void (*spoil)(TeacherGuideSources&);
        const char* error;
    } faults[] = {
        {"glossary not JSON", [](TeacherGuideSources& s) { s.glossary = "{"; },
         "glossary.json: not a JSON object"},
        {"glossary without entries", [](TeacherGuideSources& s) { s.glossary = "{}"; },
         "glossary.json: expected an \"entries\" array"},
        {"guide without texts", [](TeacherGuideSources& s) { s.guide = "{}"; },
         "guide.json: expected a \"texts\" object"},
        {"a guide text missing",
         [](TeacherGuideSources& s) { s.guide = "{\"texts\": {\"guide.title\": \"Guide\"}}"; },
         "guide.json: \"guide.intro\" is missing"},
        {"a guide text not a string",
         [](TeacherGuideSources& s) { s.guide = "{\"texts\": {\"guide.title\": 1}}"; },
         "guide.json: \"guide.title\" must be a string"},
        {"app texts not JSON", [](TeacherGuideSources& s) { s.app = "["; },
         "app.json: App texts: the text is not valid JSON"},
        {"a faulty example", [](TeacherGuideSources& s) { s.caseExample = "{\"id\": \"x\"}"; },
         "Case file case-example.json, line 1, field \"title\": the field is missing; the file is "
         "skipped"},
        {"built-in cases not JSON", [](TeacherGuideSources& s) { s.cases = "["; },
         "Case file cases.json, line 1: the text is not valid JSON; the file is skipped"},
    };
    for (const auto& fault : faults) {
        // Fresh sources for each fault, so the one spoiled before does not carry over and the
        // error comes from this row alone.
        TeacherGuideSources sources = ContentSources();
        fault.spoil(sources);
        const TeacherGuide guide = MakeTeacherGuide(sources);
        EXPECT_TRUE(guide.html.empty()) << fault.what;
        // The whole message must match one entry of the list, wherever it stands; other errors
        // beside it are allowed, as one fault can bring several.
        EXPECT_NE(std::find(guide.errors.begin(), guide.errors.end(), fault.error),
                  guide.errors.end())
            << fault.what << ": " << (guide.errors.empty() ? "no error" : guide.errors.front());
    }
}

} // namespace
