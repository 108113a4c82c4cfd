// One French typography for every text the lesson writes: the typographic apostrophe; a narrow
// no-break space before ; ! ? and », and after «; one ordinary space before : (the text layout
// keeps it on the line of its word); a no-break space between a number and its unit, which never
// part; one name for one thing. The texts given word for word (the verdicts, the summary's dose
// sentence) keep their own characters. And the glossary: every entry linked from a text a
// learner reads, every link naming an entry.
#include "LessonContent.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::string_view NoBreakSpace = "\u00a0";
constexpr std::string_view NarrowNoBreakSpace = "\u202f";

// The texts given word for word, with their own apostrophes and spaces (AppContentTests checks
// them word for word).
bool IsGivenText(const std::string& where) {
    return where.starts_with("app.json/texts/verdict.") || where == "app.json/texts/summary.dose";
}

// The units a number is written with in the lesson.
const std::vector<std::string> Units{"mg",  "kg",      "%",      "heures",      "heure",
                                     "ans", "minutes", "minute", "milligrammes"};

// A name the lesson does not use, and the one it uses for the same thing.
const std::map<std::string, std::string> OtherNames{
    {"entrée libre", "accès libre"},
    {"patiente", "patient (the verdicts say \"Le patient\")"},
    {"comprimé gastrorésistant", "gélule gastrorésistante"},
    {"gastro-résistant", "gastrorésistant"},
    {"intra-veineuse", "intraveineuse"},
    {"Paracétamol", "Patarémacol"},
    {"paracétamol", "Patarémacol"},
    {"morphine", "Phormine"},
    {"Morphine", "Phormine"}};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// What is wrong with the text's typography, one line per fault; none for a text that keeps it.
std::vector<std::string> TypographyFaults(const std::string& raw) {
    const std::string text = lesson::Visible(raw);
    std::vector<std::string> faults;
    if (text.find('\'') != std::string::npos) {
        faults.push_back("a straight apostrophe instead of \u2019");
    }
    if (text.find("\u2018") != std::string::npos) {
        faults.push_back("an opening quote mark \u2018 instead of the apostrophe \u2019");
    }
    if (text.find("  ") != std::string::npos) {
        faults.push_back("a double space");
    }
    const auto narrowBefore = [&text](std::size_t i) {
        return i >= NarrowNoBreakSpace.size() + 1 &&
               text.compare(i - NarrowNoBreakSpace.size(), NarrowNoBreakSpace.size(),
                            NarrowNoBreakSpace) == 0;
    };
    // A mark alone is a symbol (the guided tour's "?" button), not the end of a sentence.
    const bool alone = text.size() == 1;
    for (std::size_t i = 0; i < text.size() && !alone; ++i) {
        const bool tall =
            text[i] == ';' || text[i] == '!' || text[i] == '?' || text.compare(i, 2, "\u00bb") == 0;
        if (tall && !narrowBefore(i)) {
            faults.push_back("no narrow no-break space before '" +
                             text.substr(i, text[i] == '\xc2' ? 2 : 1) + "' at " +
                             std::to_string(i));
        }
        if (text[i] == ':' && (i < 2 || text[i - 1] != ' ')) {
            faults.push_back("no ordinary space before ':' at " + std::to_string(i));
        }
        if (text.compare(i, 2, "\u00ab") == 0 &&
            text.compare(i + 2, NarrowNoBreakSpace.size(), NarrowNoBreakSpace) != 0) {
            faults.push_back("no narrow no-break space after \u00ab at " + std::to_string(i));
        }
        if (!IsDigit(text[i]) || (i + 1 < text.size() && IsDigit(text[i + 1]))) {
            continue;
        }
        // After a number's last digit: its unit, if any, must come after a no-break space.
        for (const std::string& unit : Units) {
            for (const std::string_view gap : {std::string_view(), std::string_view(" ")}) {
                const std::string written = std::string(gap) + unit;
                const std::size_t after = i + 1 + written.size();
                const bool wordEnds =
                    after >= text.size() || !std::isalpha(static_cast<unsigned char>(text[after]));
                if (text.compare(i + 1, written.size(), written) == 0 && wordEnds) {
                    faults.push_back("'" + text.substr(i, 1 + written.size()) +
                                     "': a no-break space between a number and its unit");
                }
            }
        }
    }
    for (const auto& [other, name] : OtherNames) {
        if (text.find(other) != std::string::npos) {
            faults.push_back("'" + other + "': the lesson says " + name);
        }
    }
    return faults;
}

TEST(ContentTypographyTest, TheRuleFindsEachFault) {
    const struct {
        const char* text;
        bool faulty;
    } samples[] = {
        {"L\u2019objectif est atteint\u202f! Une question\u202f? Oui : non\u202f; "
         "\u00ab\u202fDégradé\u202f\u00bb.",
         false},
        {"500\u00a0mg, 30\u00a0%, 2\u00a0heures, 12\u00a0ans, Cas 1 : x, ×1.", false},
        {"<link=https://ansm.sante.fr/>ANSM</link> et <b>x</b>.", false},
        {"L'objectif", true},
        {"L\u2018objectif", true},
        {"atteint\u202f!", false},
        {"atteint !", true},
        {"atteint\u00a0!", true},
        {"atteint!", true},
        {"Pourquoi\u202f?", false},
        {"Pourquoi ?", true},
        {"un\u202f; deux", false},
        {"un ; deux", true},
        {"?", false},
        {"\u202f? x", true},
        {"Oui : non", false},
        {"atteint\u00a0:", true},
        {"atteint\u202f:", true},
        {"atteint:", true},
        {"\u00ab Dégradé\u202f\u00bb", true},
        {"\u00ab\u202fDégradé \u00bb", true},
        {"\u00abDégradé\u202f\u00bb", true},
        {"500mg", true},
        {"500 mg", true},
        {"30%", true},
        {"deux  espaces", true},
        {"en entrée libre", true},
        {"Une patiente", true},
        {"50\u00a0mgs", false},
    };
    for (const auto& sample : samples) {
        EXPECT_EQ(!TypographyFaults(sample.text).empty(), sample.faulty) << sample.text;
    }
}

TEST(ContentTypographyTest, EveryTextOfTheLessonKeepsTheRule) {
    for (const std::string& name : lesson::ContentFiles()) {
        const nlohmann::json document = lesson::ReadContent(name);
        ASSERT_FALSE(document.is_discarded()) << name;
        lesson::ForEachText(document, name, [](const std::string& where, const std::string& text) {
            if (IsGivenText(where)) {
                return;
            }
            for (const std::string& fault : TypographyFaults(text)) {
                ADD_FAILURE() << where << ": " << fault << "\n  in: " << text;
            }
        });
    }
}

// A name the texts quote between « » is the very label a screen shows: "the « Dégradé » gauge"
// names the gauge as its row does.
TEST(ContentTypographyTest, EveryQuotedNameIsALabelOfTheScreens) {
    const nlohmann::json app = lesson::ReadContent("app.json");
    ASSERT_FALSE(app.is_discarded());
    std::set<std::string> labels;
    lesson::ForEachText(app["texts"], "texts",
                        [&labels](const std::string&, const std::string& text) {
                            labels.insert(lesson::Visible(text));
                        });
    int quoted = 0;
    for (const std::string& name : lesson::ContentFiles()) {
        lesson::ForEachText(lesson::ReadContent(name), name,
                            [&](const std::string& where, const std::string& text) {
                                const std::string visible = lesson::Visible(text);
                                const std::string open = "\u00ab\u202f";
                                for (std::size_t at = visible.find(open); at != std::string::npos;
                                     at = visible.find(open, at + 1)) {
                                    const std::size_t end = visible.find("\u202f\u00bb", at);
                                    ASSERT_NE(end, std::string::npos)
                                        << where << ": \u00ab without \u00bb";
                                    const std::string label =
                                        visible.substr(at + open.size(), end - at - open.size());
                                    EXPECT_TRUE(labels.contains(label))
                                        << where << ": \u00ab " << label
                                        << " \u00bb is no label of the screens";
                                    ++quoted;
                                }
                            });
    }
    EXPECT_GT(quoted, 0);
}

// The link ids of a text: <link=ID>.
std::vector<std::string> Links(const std::string& text) {
    std::vector<std::string> links;
    for (std::size_t at = text.find("<link="); at != std::string::npos;
         at = text.find("<link=", at + 1)) {
        const std::size_t end = text.find('>', at);
        links.push_back(text.substr(at + 6, end - at - 6));
    }
    return links;
}

TEST(ContentGlossaryTest, EveryEntryIsLinkedAndEveryLinkNamesAnEntry) {
    const nlohmann::json glossary = lesson::ReadContent("glossary.json");
    ASSERT_FALSE(glossary.is_discarded());
    std::set<std::string> entries;
    for (const auto& entry : glossary["entries"]) {
        entries.insert(entry["key"].get<std::string>());
    }
    ASSERT_FALSE(entries.empty());
    std::set<std::string> linked;
    for (const std::string& name : lesson::ContentFiles()) {
        lesson::ForEachText(lesson::ReadContent(name), name,
                            [&](const std::string& where, const std::string& text) {
                                for (const std::string& link : Links(text)) {
                                    // Web pages and the contact address open elsewhere.
                                    if (link.find("://") != std::string::npos ||
                                        link.find('@') != std::string::npos ||
                                        link == "{address}") {
                                        continue;
                                    }
                                    EXPECT_TRUE(entries.contains(link))
                                        << where << " links to '" << link
                                        << "', which the glossary lacks";
                                    linked.insert(link);
                                }
                            });
    }
    for (const std::string& entry : entries) {
        EXPECT_TRUE(linked.contains(entry))
            << "no text links to the glossary entry '" << entry << "'";
    }
}

} // namespace
