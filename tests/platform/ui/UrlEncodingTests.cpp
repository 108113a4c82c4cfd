/*
 * Checks EscapeUrl against fixed pairs, then one printable ASCII character at a time: a space
 * becomes +, reserved, control and non-ASCII bytes become % and two lowercase hex digits, the rest
 * stay.
 */
#include "platform/ui/UrlEncoding.hpp"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

struct EscapeCase {
    std::string input;
    std::string expected;
};

TEST(EscapeUrl, EncodesByteByByte) {
    const EscapeCase cases[] = {
        {"", ""},
        {"abcXYZ019-_.~*()", "abcXYZ019-_.~*()"},
        {"Formulaire de contact", "Formulaire+de+contact"},
        {"a/b", "a%2fb"},
        {"é", "%c3%a9"},
        {"+", "%2b"},
        {"%", "%25"},
        {"\n\t\x7f", "%0a%09%7f"},
        {"@&;:<=>?\"'/\\!#%+$,{}|^[]`",
         "%40%26%3b%3a%3c%3d%3e%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeUrl(c.input), c.expected) << "input: " << c.input;
    }
}

TEST(EscapeUrl, KeepsEveryOtherPrintableAsciiByte) {
    // The trailing space belongs here because it turns into +. The loop ends before 0x7F, which
    // the table above expects as %7f.
    const std::string reserved = "@&;:<=>?\"'/\\!#%+$,{}|^[]` ";
    for (char c = 0x20; c < 0x7F; ++c) {
        if (reserved.find(c) == std::string::npos) {
            EXPECT_EQ(EscapeUrl(std::string(1, c)), std::string(1, c)) << "byte " << int(c);
        }
    }
}

} // namespace
} // namespace platform
