/*
 * Turns backslash sequences into characters by working on UTF-16 units: the text is converted
 * once, scanned, and converted back at the end. Unescape copies plain units and, at a backslash,
 * points the Scanner at the unit after it. On success it resumes where the scanner stopped. On
 * failure it ignores that position and resumes just after the backslash, so the bad sequence comes
 * out as ordinary text.
 */
#include "platform/ui/Unescape.hpp"

#include "platform/ui/TextEncoding.hpp"

#include <optional>

namespace platform {

namespace {

// Returns -1 for anything that is not a hexadecimal digit, which ScanHex treats like the end of
// the text.
int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

// Letters, digits and the underscore cannot be escaped: an escape of one of them is
// unknown. Characters past ASCII count as letters unless they are punctuation or symbols
// of the Latin-1 and general punctuation blocks.
bool IsWordChar(char16_t c) {
    if (c < 0x80) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
               c == u'_';
    }
    if ((c >= 0x80 && c <= 0xBF) || c == 0xD7 || c == 0xF7) {
        return false;
    }
    // Of this punctuation block only the zero-width non-joiner and joiner count as word
    // characters, so a backslash before them is an error.
    if (c >= 0x2000 && c <= 0x206F) {
        return c == 0x200C || c == 0x200D;
    }
    return true;
}

class Scanner {
public:
    explicit Scanner(std::u16string_view text) : _text(text) {}

    // Reads the escape that follows a backslash at `_pos - 1`; returns the character or
    // an error message, leaving `_pos` after what was consumed.
    std::optional<char16_t> ScanEscape(std::string& error) {
        // Reads without a bounds check: the caller must make sure that a unit follows the
        // backslash.
        const char16_t c = _text[_pos++];
        if (c >= u'0' && c <= u'7') {
            // The first digit is part of the number, so it is handed back for ScanOctal to count
            // among its three.
            --_pos;
            return ScanOctal();
        }
        switch (c) {
        case u'x':
            return ScanHex(2, error);
        case u'u':
            return ScanHex(4, error);
        case u'a':
            return u'\a';
        case u'b':
            return u'\b';
        case u'e':
            return char16_t{0x1B};
        case u'f':
            return u'\f';
        case u'n':
            return u'\n';
        case u'r':
            return u'\r';
        case u't':
            return u'\t';
        case u'v':
            return u'\v';
        case u'c':
            return ScanControl(error);
        default:
            if (IsWordChar(c)) {
                error = "Unrecognized escape sequence \\" + Utf16ToUtf8(std::u16string(1, c));
                return std::nullopt;
            }
            return c;
        }
    }

    size_t pos() const { return _pos; }
    void Seek(size_t pos) { _pos = pos; }

private:
    char16_t ScanOctal() {
        int value = 0;
        for (int count = 0; count < 3 && _pos < _text.size(); ++count) {
            const char16_t d = _text[_pos];
            if (d < u'0' || d > u'7') {
                break;
            }
            value = value * 8 + (d - u'0');
            ++_pos;
        }
        // Three digits can exceed a byte and only the low eight bits are kept: \101 gives 65,
        // while \777 is 511 and gives 255.
        return static_cast<char16_t>(value & 0xFF);
    }

    std::optional<char16_t> ScanHex(int digits, std::string& error) {
        int value = 0;
        for (int i = 0; i < digits; ++i) {
            const int d = _pos < _text.size() ? HexValue(_text[_pos]) : -1;
            if (d < 0) {
                error = "Insufficient hexadecimal digits";
                return std::nullopt;
            }
            value = value * 16 + d;
            ++_pos;
        }
        return static_cast<char16_t>(value);
    }

    std::optional<char16_t> ScanControl(std::string& error) {
        if (_pos >= _text.size()) {
            error = "Missing control character";
            return std::nullopt;
        }
        char16_t c = _text[_pos++];
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - (u'a' - u'A'));
        }
        // Accepts '@' to '_' and maps them to 0 to 31: \cA and \ca both give 1, \c[ gives 27.
        if (c >= u'@' && c - u'@' < 0x20) {
            return static_cast<char16_t>(c - u'@');
        }
        error = "Unrecognized control character";
        return std::nullopt;
    }

    std::u16string_view _text;
    size_t _pos = 0;
};

} // namespace

UnescapeResult Unescape(std::string_view text) {
    UnescapeResult result;
    const std::u16string units = Utf8ToUtf16(text);
    std::u16string out;
    out.reserve(units.size());
    Scanner scanner(units);
    size_t i = 0;
    while (i < units.size()) {
        if (units[i] != u'\\') {
            out += units[i++];
            continue;
        }
        if (i + 1 >= units.size()) {
            break;
        }
        scanner.Seek(i + 1);
        std::string error;
        if (const auto c = scanner.ScanEscape(error)) {
            out += *c;
            i = scanner.pos();
        } else {
            // Only the first message is kept; scanning goes on, so later valid sequences are still
            // replaced.
            if (result.error.empty()) {
                result.error = error;
            }
            out += units[i++];
        }
    }
    result.text = Utf16ToUtf8(out);
    return result;
}

} // namespace platform
