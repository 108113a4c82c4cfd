/*
 * Checks a substring search over UTF-16 text that returns the start of each match, and its refusal
 * of an empty search value.
 */
#include "widgets/ui/ListExtensions.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ListExtensions, FindsEveryOccurrenceWithoutOverlap) {
    // The search goes on after the end of a match, so "aaaa" gives 0 and 2 but not 1.
    const struct {
        std::u16string_view str;
        std::u16string_view value;
        std::vector<int> expected;
    } cases[] = {
        {u"aaaa", u"aa", {0, 2}},
        {u"aaa", u"aa", {0}},
        {u"texte sans balise", u"</link>", {}},
        {u"", u"x", {}},
        {u"<link=a>x</link> y <link=b>z</link>", u"</link>", {9, 28}},
        // Positions count UTF-16 units: é is one, the emoji two.
        {u"é\U0001F600</b>", u"</b>", {3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListExtensions::AllIndexesOf(c.str, c.value), c.expected);
    }
}

TEST(ListExtensions, RejectsAnEmptyValue) {
    // If nothing is thrown, FAIL ends the test; an exception of another type is not caught here
    // and fails it too.
    try {
        ListExtensions::AllIndexesOf(u"abc", u"");
        FAIL() << "expected an argument error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("the string to find may not be empty"),
                  std::string::npos);
        EXPECT_NE(std::string(error.what()).find("value"), std::string::npos);
    }
}

} // namespace
