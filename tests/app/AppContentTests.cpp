/*
 * Checks the French texts of the app against what depends on them, and the parser that reads such
 * texts from JSON. Most tests take the content from FrenchAppContent and compare it with a second
 * source: fixed wording, the model's names, the key list, or the records of forms and drugs. One
 * test loads the scene in a test host and reads its labels instead. The malformed cases give
 * ParseAppContent short JSON strings and look for their faults in the errors list of the content
 * it returns.
 */
#include "app/AppContent.hpp"
#include "screens/entry/ChoiceRecall.hpp"
#include "screens/summary/NarrationClips.hpp"
#include "substance/FormsAndDrugs.hpp"

#include "platform/core/Scene.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiTestHost.hpp"

#include "AppRun.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The whole message must match, but its place in the list does not matter: one faulty JSON text
// may raise several errors, and a case looks for just one of them.
bool HasError(const AppContent& content, const std::string& error) {
    return std::find(content.errors.begin(), content.errors.end(), error) != content.errors.end();
}

TEST(AppContentTest, TheFrenchTextsAreCompleteWithFourCases) {
    const AppContent& content = FrenchAppContent();
    // The streamed message is evaluated only when the check fails, so front() is reached only with
    // at least one error in the list.
    EXPECT_TRUE(content.errors.empty()) << content.errors.front();
    for (const std::string& key : AppTextKeys()) {
        // A missing key comes back as its name in brackets, not as an empty string. This line
        // therefore catches texts that are present but blank, while missing ones show up in the
        // error check above.
        EXPECT_FALSE(content.Text(key).empty()) << key;
    }
    for (const AppCase& c : content.cases) {
        EXPECT_FALSE(c.title.empty());
        EXPECT_FALSE(c.description.empty());
    }
    EXPECT_EQ(content.Text("entry.class"), "En classe");
}

// A key the content lacks would show in brackets: none does on any screen the scene builds.
TEST(AppContentTest, NoScreenShowsAKeyInsteadOfItsText) {
    platform::UiTestHost host;
    AppRun::Load(host);
    for (const platform::TextLabel* label : host.GetScene().FindAll<platform::TextLabel>(true)) {
        const std::string& text = label->Text();
        // Both ends are tested, so a label that merely begins with a bracket passes, as does an
        // empty one; "[entry.free]" would fail.
        EXPECT_FALSE(text.starts_with('[') && text.ends_with(']')) << text;
    }
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// The texts the lesson quotes word for word: the verdicts, the names and the value formats.
TEST(AppContentTest, TheFixedTextsKeepTheirExactWords) {
    // The comparison is exact down to the apostrophes, and the two kinds are mixed: "n'est" has
    // the straight one, "d’éliminer" in the diarrhoea and vomiting verdicts the curly one. An
    // editor that unifies quotes would break the test. The numbered braces are part of the
    // expected words, as the stored text is the pattern before any value is filled in.
    const struct {
        const char* key;
        const char* words;
    } fixed[] = {
        {"verdict.drug",
         "L'objectif n'est pas atteint : le PA n'est pas celui indiqué pour cette situation."},
        {"verdict.under",
         "L'objectif n'est pas atteint : une dose de PA insuffisante est arrivée dans la "
         "circulation sanguine. Elle se trouve en dessous du seuil thérapeutique et ne permet pas "
         "d'avoir un effet pharmacologique."},
        {"verdict.success", "L'objectif est atteint ! Le patient est soulagé de son mal de tête."},
        {"verdict.over",
         "L'objectif n'est pas atteint : un surdosage de PA a été administré. Lorsqu'un patient "
         "prend une quantité supérieure à celle recommandée, il y a un surdosage. Cet excès de PA "
         "peut alors devenir dangereux et entraîner des effets indésirables chez le patient."},
        {"verdict.immediate", "L'objectif n'est pas atteint : la dose de PA doit arriver "
                              "immédiatement dans la circulation sanguine."},
        {"verdict.faster", "L'objectif n'est pas atteint : la dose de PA doit arriver plus "
                           "rapidement dans la circulation sanguine."},
        {"verdict.skills", "L'objectif n'est pas atteint : le patient n'a pas les compétences "
                           "requises pour s'administrer le PA sous cette forme galénique."},
        {"verdict.gastric", "L'objectif n'est pas atteint : le PA est entièrement détruit par les "
                            "sucs gastriques et n'est pas absorbé par l'organisme."},
        {"verdict.diarrhoea",
         "L'objectif n'est pas atteint : la forme galénique choisie est contre-indiquée dans cette "
         "situation. En effet, le patient est pris de diarrhées et risque d’éliminer le PA "
         "avant qu’il arrive dans la circulation sanguine et ait un effet pharmacologique."},
        {"verdict.vomiting",
         "L'objectif n'est pas atteint : la forme galénique choisie est contre-indiquée dans cette "
         "situation. En effet, le patient est pris de vomissements et risque d’éliminer le PA "
         "avant qu’il arrive dans la circulation sanguine et ait un effet pharmacologique."},
        {"run.title", "{0} {1} mg ({2})"},
        {"simulation.drugQuantity", "{0} mg ({1})"},
        {"simulation.maxValue", "{0}mg"},
        {"simulation.liberatedValue", "{0} % du PA libéré"},
        {"simulation.absorbedValue", "{0} mg du PA distribué dans la circulation"},
        {"simulation.eliminatedValue", "{0} % du PA éliminé"},
        {"simulation.degradedValue", "{0} mg du PA dégradé"},
        {"board.doseValue", "{0}mg"},
        {"board.concentrationValue", "{0} mg/L"},
        {"summary.dose", "J'ai choisi une dose de principe actif de {0} mg."},
        {"name.Patarémacol", "Patarémacol"},
        {"name.Phormine", "Phormine"},
        {"name.Tablet", "comprimé"},
        {"name.Gastro_Resistant_Tablet", "gélule gastrorésistante"},
        {"name.Suppository", "suppositoire"},
        {"name.Intravenous_Injection", "injection intraveineuse"},
    };
    const AppContent& content = FrenchAppContent();
    for (const auto& text : fixed) {
        // Looks in the map itself, without the bracketed fallback of Text(). The assertion ends
        // the test at a missing key, because at() on the next line would throw.
        ASSERT_TRUE(content.texts.contains(text.key)) << text.key;
        EXPECT_EQ(content.texts.at(text.key), text.words) << text.key;
    }
}

// The names the screens show are the ones the model gives, for every drug and form.
TEST(AppContentTest, TheScreensNamesAreTheModelsNames) {
    using namespace Quillon::Substance;
    const TextTable& texts = FrenchAppContent().table;
    // Drugs here and forms below are listed by hand, so a new enum value is checked only once it
    // is added to its list.
    for (const DrugType drug : {DrugType::Patarémacol, DrugType::Phormine}) {
        EXPECT_EQ(DrugName(texts, drug), Objective::GetDrugTypeName(drug));
    }
    for (const GalenicForm form : {GalenicForm::Tablet, GalenicForm::Gastro_Resistant_Tablet,
                                   GalenicForm::Suppository, GalenicForm::Intravenous_Injection}) {
        EXPECT_EQ(FormName(texts, form), GalenicFormNameFromEnum::GetNameFromEnum(form));
    }
    // Follows the "run.title" pattern "{0} {1} mg ({2})": the drug's name, then 700, then the
    // form's name. The 3 does not appear in the title.
    EXPECT_EQ(RunTitle(texts, {DrugType::Patarémacol, GalenicForm::Suppository, 3, 700}),
              "Patarémacol 700 mg (suppositoire)");
}

// Every key of the French texts is required of another content, the new ones too.
TEST(AppContentTest, TheKeysAreThoseOfTheFrenchTexts) {
    std::vector<std::string> keys;
    for (const auto& [key, text] : FrenchAppContent().texts) {
        keys.push_back(key);
    }
    // Comparing vectors makes order count too: the key list must follow the iteration order of the
    // texts and hold no key twice.
    EXPECT_EQ(AppTextKeys(), keys);
}

struct Malformed {
    const char* json;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Malformed. It makes a failing case show its expected message instead of raw bytes.
void PrintTo(const Malformed& c, std::ostream* out) {
    *out << c.error;
}

class AppContentMalformedTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(AppContentMalformedTest, EachFaultIsNamed) {
    const AppContent content = ParseAppContent(GetParam().json);
    // This check can fail with no errors at all, hence the test for an empty list before front()
    // is called.
    EXPECT_TRUE(HasError(content, GetParam().error))
        << (content.errors.empty() ? "no error" : content.errors.front());
}

// The cases go from the outside in: broken JSON, wrong top level, no "texts" object, missing keys,
// wrong value types. The empty "texts" object appears three times with different messages, which
// requires the parser to report the missing keys together and not stop at the first.
INSTANTIATE_TEST_SUITE_P(
    Faults, AppContentMalformedTest,
    ::testing::Values(Malformed{"{\"texts\": ", "App texts: the text is not valid JSON"},
                      Malformed{"[1, 2]", "App texts: expected an object with \"texts\""},
                      Malformed{"{\"cases\": []}", "App texts: expected a \"texts\" object"},
                      Malformed{"{\"texts\": {}}", "App texts: \"entry.class\" is missing"},
                      Malformed{"{\"texts\": {}}", "App texts: \"verdict.success\" is missing"},
                      Malformed{"{\"texts\": {}}", "App texts: \"name.Patarémacol\" is missing"},
                      Malformed{"{\"texts\": {\"entry.class\": 3}}",
                                "App texts: \"entry.class\" must be a string or an object with a "
                                "\"text\" string"},
                      Malformed{"{\"texts\": {\"entry.class\": {\"claims\": []}}}",
                                "App texts: \"entry.class\" must be a string or an object with a "
                                "\"text\" string"}));

TEST(AppContentTest, AMissingTextShowsItsKeyAndTheRestIsKept) {
    // "entry.free" is present but holds a number, so it must be treated like a missing key. The
    // many other absent keys must not cost the one good text.
    const AppContent content =
        ParseAppContent(R"({"texts": {"entry.class": "En classe", "entry.free": 1}})");
    EXPECT_EQ(content.Text("entry.class"), "En classe");
    EXPECT_EQ(content.Text("entry.free"), "[entry.free]");
}

// Every content key and narration clip the records of the forms and drugs name is in the
// content: a record misspelt would show a key in brackets or say nothing.
TEST(AppContentTest, TheFormsAndDrugsRecordsNameTextsAndClipsTheContentHas) {
    using namespace Quillon::Substance;
    const AppContent& content = FrenchAppContent();
    const std::vector<std::string>& keys = AppTextKeys();
    const std::vector<std::string> clips = NarrationClips::Ids();
    const auto has = [](const std::vector<std::string>& list, const std::string& id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    for (const FormRecord& form : FormRecords) {
        // The label is converted because a braced list in a range-for needs elements of one single
        // type.
        for (const std::string& key : {form.SummaryKey(), form.HowKey(), std::string(form.label)}) {
            EXPECT_TRUE(has(keys, key)) << key;
            EXPECT_FALSE(content.Text(key).empty()) << key;
        }
        EXPECT_TRUE(has(clips, std::string("form.") + form.clip)) << form.clip;
        for (const DrugRecord& drug : DrugRecords) {
            // One closing clip is needed for each pair of drug and form: a drug word A and a form
            // clip B give "end.A.B". A new form or drug record therefore needs clips for all its
            // pairings.
            const std::string end = std::string("end.") + drug.word + "." + form.clip;
            EXPECT_TRUE(has(clips, end)) << end;
        }
    }
    for (const DrugRecord& drug : DrugRecords) {
        for (const std::string& key :
             {drug.SummaryKey(), drug.InfoKey(), std::string(drug.label)}) {
            EXPECT_TRUE(has(keys, key)) << key;
        }
        // A drug's label serves twice, as a text key in the loop above and, unprefixed, as a clip
        // id here. Renaming it means changing both.
        EXPECT_TRUE(has(clips, drug.label)) << drug.label;
        // Only the dose of exactly one step is looked up: a step of 100 with the word A gives
        // "dose.A.100". Clips for higher doses are not covered here.
        const std::string firstDose =
            std::string("dose.") + drug.word + "." + std::to_string(drug.doseStep);
        EXPECT_TRUE(has(clips, firstDose)) << firstDose;
    }
}

} // namespace
