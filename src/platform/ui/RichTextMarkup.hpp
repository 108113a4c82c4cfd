#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A stretch of visible text with one style. `begin`/`end` are byte offsets into
// `RichText::plain`; `sourceBegin` is the byte offset of the stretch's first character
// in the markup it was read from.
struct RichTextRun {
    size_t begin = 0;
    size_t end = 0;
    size_t sourceBegin = 0;
    std::string font; // empty: the label's own font
    bool bold = false;
    bool hasColor = false;
    uint32_t color = 0; // 0xRRGGBB when hasColor
    int link = -1;      // index into RichText::links, -1 outside any link
};

// The markup of a rich-text label, read into visible text and styled runs.
struct RichText {
    std::string plain;
    std::vector<RichTextRun> runs;
    std::vector<std::string> links; // identifier of each <link=...> opened, in text order

    // Index of the link holding the visible byte at `offset`, or -1.
    int LinkAt(size_t offset) const;
};

// Reads <link=ID>, <font="NAME">, <b>, <color=#RRGGBB> and their closing tags (names in any
// letter case, values with or without double quotes). Anything that is not one of these
// tags, including a '<' with no '>' after it, stays as visible text; a closing tag with
// nothing open is dropped. Runs in time linear in the markup's length.
RichText ParseRichText(std::string_view markup);

} // namespace platform
