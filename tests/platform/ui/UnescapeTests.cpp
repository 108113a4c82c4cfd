/*
 * Checks how Unescape turns backslash sequences into text and which error it reports beside that
 * text. Two tables drive the first tests: one compares the text, the other the error message and
 * the text, which must come back as it was given. A further test mixes bad and good sequences in
 * one string, and the last feeds in random bytes and looks only at whether the output is valid
 * UTF-8.
 */
#include "platform/ui/Unescape.hpp"

#include "platform/ui/TextEncoding.hpp"

#include <gtest/gtest.h>

#include <random>

#include <string>

namespace platform {
namespace {

struct UnescapeCase {
    std::string input;
    std::string expected;
};

TEST(Unescape, TurnsSequencesIntoCharacters) {
    const UnescapeCase cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"é à ç", "é à ç"},
        {"a\\nb", "a\nb"},
        {"a\\tb\\rc\\fd\\ve", "a\tb\rc\fd\ve"},
        {"\\a\\b\\e", "\a\b\x1b"},
        {"\\u00e9t\\u00E9", "été"},
        {"\\u20ac", "€"},
        {"\\ud83d\\ude00", "\xF0\x9F\x98\x80"},
        {"\\x41\\x7a", "Az"},
        {"\\101\\60", "A0"},
        {"\\0", std::string(1, '\0')},
        {"\\cA\\cz", "\x01\x1a"},
        {"\\.\\,\\;\\:\\!\\?\\(\\)\\[\\]\\{\\}", ".,;:!?()[]{}"},
        {"\\\\", "\\"},
        {"\\ ", " "},
        {"\\\"\\'", "\"'"},
        {"\\/", "/"},
        {"\\é", "\\é"},
        {"end\\", "end"},
        {"a\\n\\nb", "a\n\nb"},
    };
    for (const auto& c : cases) {
        // The error is not looked at here, so a row may also report one: \é keeps its backslash in
        // this table and is an unrecognized sequence in the next.
        EXPECT_EQ(Unescape(c.input).text, c.expected) << "input: " << c.input;
    }
}

TEST(Unescape, ReportsUnknownOrIncompleteSequencesAndKeepsThemAsWritten) {
    // Here expected holds the error message, not the text.
    const UnescapeCase cases[] = {
        {"\\q", "Unrecognized escape sequence \\q"},
        {"\\u12", "Insufficient hexadecimal digits"},
        {"\\u12G4", "Insufficient hexadecimal digits"},
        {"\\x", "Insufficient hexadecimal digits"},
        {"\\c", "Missing control character"},
        {"\\c1", "Unrecognized control character"},
        {"\\é", "Unrecognized escape sequence \\é"},
    };
    for (const auto& c : cases) {
        const UnescapeResult result = Unescape(c.input);
        EXPECT_EQ(result.error, c.expected) << "input: " << c.input;
        EXPECT_EQ(result.text, c.input) << "input: " << c.input;
    }
    EXPECT_TRUE(Unescape("fine\\n").error.empty());
}

TEST(Unescape, KeepsTheFirstErrorAndGoesOnAfterIt) {
    const UnescapeResult result = Unescape("\\q then\\n\\z");
    EXPECT_EQ(result.text, "\\q then\n\\z");
    EXPECT_EQ(result.error, "Unrecognized escape sequence \\q");
}

TEST(Unescape, SurvivesRandomBackslashSequences) {
    // Three of the 22 bytes are backslashes, so sequences come up often. Bytes are drawn singly,
    // so é can be cut in half, and the lone \xC3 adds further malformed UTF-8.
    const std::string alphabet = "\\\\\\nutxc0179aAfF_ é.\xC3";
    std::mt19937 rng(7);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(rng); n > 0; --n) {
            text += alphabet[pick(rng)];
        }
        const UnescapeResult result = Unescape(text);
        // Whatever came in, what goes out is well-formed UTF-8.
        ASSERT_EQ(Utf16ToUtf8(Utf8ToUtf16(result.text)), result.text) << text;
    }
}

} // namespace
} // namespace platform
