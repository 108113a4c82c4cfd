/*
 * Looks up texts and fills their numbered placeholders. Format gets its pattern through Text, so a
 * missing key yields the bracketed key there too. It copies the pattern in one pass, so braces
 * inside an argument are not expanded.
 */
#include "widgets/utils/TextTable.hpp"

#include "platform/core/Log.hpp"

#include <cstddef>

std::string TextTable::Text(std::string_view key) const {
    const auto found = _texts->find(key);
    if (found == _texts->end()) {
        platform::Log::ErrorOnce("Texts: no text \"" + std::string(key) + "\" in the content");
        return "[" + std::string(key) + "]";
    }
    return found->second;
}

std::string TextTable::Format(std::string_view key,
                              std::initializer_list<std::string_view> args) const {
    const std::string pattern = Text(key);
    std::string text;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        const std::size_t close = open == std::string::npos ? open : pattern.find('}', open);
        // Without a complete pair of braces left, the append after the loop copies the rest
        // unchanged.
        if (close == std::string::npos) {
            break;
        }
        text.append(pattern, at, open - at);
        const std::string_view index(pattern.data() + open + 1, close - open - 1);
        std::size_t n = 0;
        // One or two digits count as an index: {12} may be replaced, {123} stays as written.
        bool number = !index.empty() && index.size() <= 2;
        for (const char c : index) {
            number = number && c >= '0' && c <= '9';
            // A non-digit makes n meaningless, but number is false by then and is tested first.
            n = n * 10 + static_cast<std::size_t>(c - '0');
        }
        if (number && n < args.size()) {
            text.append(*(args.begin() + n));
        } else {
            text.append(pattern, open, close - open + 1);
        }
        at = close + 1;
    }
    text.append(pattern, at);
    return text;
}
