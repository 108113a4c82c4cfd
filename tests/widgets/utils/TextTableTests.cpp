/*
 * Checks a text table that finds a template by key and fills its numbered placeholders, and that
 * answers an unknown key with the key in brackets and one logged error.
 */
#include "widgets/utils/TextTable.hpp"

#include "platform/core/Log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by the tests below. A missing key is reported only the first time, so a further test that
// expects an error needs a key not asked for before.
const TextTable Texts({{"title", "{0} {1} mg ({2})"},
                       {"value", "{0} % du PA libéré"},
                       {"odd", "{x} {} {0 {12} {1}"},
                       {"plain", "Fermer"}});

TEST(TextTable, FormatPutsEachArgumentInItsPlace) {
    const struct {
        const char* key;
        std::vector<std::string> args;
        const char* shown;
    } cases[] = {
        {"title", {"Patarémacol", "1000", "comprimé"}, "Patarémacol 1000 mg (comprimé)"},
        {"value", {"12"}, "12 % du PA libéré"},
        // A placeholder without its argument, or that is no number, stays as written.
        {"title", {"Phormine"}, "Phormine {1} mg ({2})"},
        {"odd", {"a", "b"}, "{x} {} {0 {12} b"},
        {"plain", {"a"}, "Fermer"},
        // An argument is put in as it is, braces and all.
        {"value", {"{1}"}, "{1} % du PA libéré"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The arguments are passed as a braced list, whose length is fixed where it is written, so
        // each count has its own call. A row needs one to three arguments, as the default case
        // reads three.
        switch (c.args.size()) {
        case 1:
            EXPECT_EQ(Texts.Format(c.key, {c.args[0]}), c.shown);
            break;
        case 2:
            EXPECT_EQ(Texts.Format(c.key, {c.args[0], c.args[1]}), c.shown);
            break;
        default:
            EXPECT_EQ(Texts.Format(c.key, {c.args[0], c.args[1], c.args[2]}), c.shown);
        }
    }
}

TEST(TextTable, AMissingKeyShowsInBracketsAndIsNamedOnce) {
    platform::LogCapture log;
    EXPECT_EQ(Texts.Text("plain"), "Fermer");
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(Texts.Text("verdict.success"), "[verdict.success]");
    EXPECT_EQ(Texts.Format("summary.dose", {"100"}), "[summary.dose]");
    EXPECT_EQ(Texts.Text("verdict.success"), "[verdict.success]");
    // Three lookups failed but two lines are expected, in the order in which the keys were first
    // missed.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Texts: no text \"verdict.success\" in the content",
                                        "Texts: no text \"summary.dose\" in the content"}));
    EXPECT_EQ(TextTable().Text("plain"), "[plain]");
}

} // namespace
