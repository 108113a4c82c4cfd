#pragma once

#include <string>
#include <string_view>

namespace platform {

struct UnescapeResult {
    std::string text;
    // Empty when every sequence was understood; otherwise what was wrong with the first
    // bad one, which is kept in the text as written.
    std::string error;
};

// The regular-expression style unescape of backslash sequences: \n \t \r \f \v \a \b \e,
// \xHH, \uHHHH, \cX (control character), up to three octal digits, and a backslash before
// any other character that is not a letter, digit or underscore gives that character.
// A trailing lone backslash is dropped; malformed UTF-8 bytes become U+FFFD.
UnescapeResult Unescape(std::string_view text);

} // namespace platform
