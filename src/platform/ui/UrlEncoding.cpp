/*
 * Percent-encodes text for use in a URL, one byte at a time.
 */
#include "platform/ui/UrlEncoding.hpp"

namespace platform {

namespace {

constexpr std::string_view Reserved = "@&;:<=>?\"'/\\!#%+$,{}|^[]`";

} // namespace

std::string EscapeUrl(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and give a wrong table index;
        // as unsigned, 0xC3 becomes %c3.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            out += '+';
        } else if (byte < 0x20 || byte > 0x7E || Reserved.find(c) != std::string_view::npos) {
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace platform
