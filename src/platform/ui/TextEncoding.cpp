/*
 * Converts text both ways between UTF-8 and UTF-16 by way of whole code points; the surrogate
 * arithmetic is done here and the byte handling is left to DecodeUtf8 and EncodeUtf8.
 */
#include "platform/ui/TextEncoding.hpp"

#include "platform/gfx/Utf8.hpp"

namespace platform {

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char32_t cp : DecodeUtf8(text)) {
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600: its top ten bits, 0x3D, give 0xD83D and its low ten, 0x200,
            // give 0xDE00.
            const char32_t v = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    // Pairs of surrogates make one code point; a lone one becomes U+FFFD when encoded.
    std::u32string codePoints;
    codePoints.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // The reverse sum: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            codePoints += 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                          (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            ++i;
        } else {
            codePoints += unit;
        }
    }
    return EncodeUtf8(codePoints);
}

} // namespace platform
