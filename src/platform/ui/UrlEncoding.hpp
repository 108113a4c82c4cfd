#pragma once

#include <string>
#include <string_view>

namespace platform {

// The platform's URL encoder, byte by byte over the UTF-8 text: a blank becomes '+';
// bytes below 0x20 or above 0x7E and the characters @&;:<=>?"'/\!#%+$,{}|^[]` become a
// percent sign and two lower-case hexadecimal digits; every other byte is kept.
std::string EscapeUrl(std::string_view text);

} // namespace platform
