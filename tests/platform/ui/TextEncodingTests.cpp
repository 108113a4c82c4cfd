/*
 * Checks conversion between UTF-8 and UTF-16 in both directions, including replacement of
 * malformed input by U+FFFD.
 */
#include "platform/ui/TextEncoding.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TextEncoding, RoundTripsThroughUtf16) {
    const std::string texts[] = {"", "abc", "définition", "€", "\xF0\x9F\x98\x80 ok"};
    for (const auto& text : texts) {
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
    }
    EXPECT_EQ(Utf8ToUtf16("é€").size(), 2u);
    // A character beyond U+FFFF becomes a surrogate pair, so four bytes give two units.
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);
}

TEST(TextEncoding, ReplacesMalformedInput) {
    // The literal is split because b is a hex digit and would otherwise join the escape.
    EXPECT_EQ(Utf8ToUtf16("a\xFF"
                          "b"),
              u"a\uFFFDb");
    EXPECT_EQ(Utf8ToUtf16("\xC3"), u"\uFFFD");
    // An overlong form is invalid, and each of its two bytes is replaced separately.
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

} // namespace
} // namespace platform
