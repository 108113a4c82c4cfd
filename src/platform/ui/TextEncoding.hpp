#pragma once

#include <string>
#include <string_view>

namespace platform {

// Conversions between the engine's UTF-8 strings and UTF-16 code units, in which
// text positions are counted. Malformed UTF-8 bytes and lone surrogates become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace platform
