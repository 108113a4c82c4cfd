/*
 * Splits markup into plain text and runs of one style in a single forward pass. ParseRichText
 * looks for the next '<', copies the text before it, and hands the bracketed part to ReadTag,
 * which yields a tag or nothing. A tag only changes the style stacks; the run that shows the
 * change is opened later, once visible text follows. LinkAt answers from the finished runs and
 * needs no markup.
 */
#include "platform/ui/RichTextMarkup.hpp"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

// Tags longer than this are not tags: it keeps a stray '<' from scanning the whole text.
constexpr size_t MaxTagLength = 256;

enum class TagKind { Link, Font, Bold, Color };

struct Tag {
    TagKind kind;
    bool closing = false;
    std::string value;
    uint32_t color = 0;
};

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

// The size check keeps a lone quote from counting as both the opening and the closing one.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Takes exactly '#' and six hex digits, so the result fits in 24 bits. "#FF8000" gives 0xFF8000,
// each digit moving the earlier ones up by four bits.
std::optional<uint32_t> ParseHexColor(std::string_view value) {
    if (value.size() != 7 || value[0] != '#') {
        return std::nullopt;
    }
    uint32_t color = 0;
    for (const char c : value.substr(1)) {
        const char l = Lower(c);
        uint32_t d = 0;
        if (l >= '0' && l <= '9') {
            d = static_cast<uint32_t>(l - '0');
        } else if (l >= 'a' && l <= 'f') {
            d = static_cast<uint32_t>(l - 'a' + 10);
        } else {
            return std::nullopt;
        }
        color = color * 16 + d;
    }
    return color;
}

// `body` is what lies between '<' and '>'.
std::optional<Tag> ReadTag(std::string_view body) {
    Tag tag{};
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    // Only the first '=' splits, so a value may hold further ones. The name is not trimmed: "b "
    // with a trailing space is no tag and stays visible.
    const size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : body.substr(equals + 1);
    const bool hasValue = equals != std::string_view::npos;
    if (EqualsIgnoreCase(name, "b")) {
        tag.kind = TagKind::Bold;
    } else if (EqualsIgnoreCase(name, "link")) {
        tag.kind = TagKind::Link;
    } else if (EqualsIgnoreCase(name, "font")) {
        tag.kind = TagKind::Font;
    } else if (EqualsIgnoreCase(name, "color")) {
        tag.kind = TagKind::Color;
    } else {
        return std::nullopt;
    }
    if (tag.closing || tag.kind == TagKind::Bold) {
        // Closing tags and <b> take no value.
        if (hasValue) {
            return std::nullopt;
        }
        return tag;
    }
    if (!hasValue) {
        return std::nullopt;
    }
    tag.value = std::string(Unquote(value));
    if (tag.kind == TagKind::Color) {
        const auto color = ParseHexColor(tag.value);
        if (!color) {
            return std::nullopt;
        }
        tag.color = *color;
    }
    // A font needs a name, while an empty link identifier is accepted.
    if (tag.kind == TagKind::Font && tag.value.empty()) {
        return std::nullopt;
    }
    return tag;
}

// A stack per kind lets a closing tag bring back the enclosing value, and lets kinds overlap: a
// bold tag may close before a font that was opened inside it. Bold has no value to restore, so a
// depth is enough.
struct StyleState {
    std::vector<std::string> fonts;
    std::vector<uint32_t> colors;
    std::vector<int> links;
    int boldDepth = 0;
};

} // namespace

// Runs are in order, half-open and do not overlap, so a byte belongs to at most one of them. An
// offset equal to plain.size() gives -1.
int RichText::LinkAt(size_t offset) const {
    for (const RichTextRun& run : runs) {
        if (offset >= run.begin && offset < run.end) {
            return run.link;
        }
    }
    return -1;
}

RichText ParseRichText(std::string_view markup) {
    RichText result;
    StyleState state;
    bool styleChanged = true;

    auto appendVisible = [&](std::string_view text, size_t sourceOffset) {
        // Returning before a run is opened keeps empty runs out, as when one tag directly follows
        // another.
        if (text.empty()) {
            return;
        }
        // Within a run, plain text and markup advance byte for byte, so a visible offset maps back
        // to sourceBegin + (offset - begin).
        if (styleChanged || result.runs.empty()) {
            RichTextRun run;
            run.begin = result.plain.size();
            run.end = run.begin;
            run.sourceBegin = sourceOffset;
            run.font = state.fonts.empty() ? std::string{} : state.fonts.back();
            run.bold = state.boldDepth > 0;
            run.hasColor = !state.colors.empty();
            run.color = state.colors.empty() ? 0 : state.colors.back();
            run.link = state.links.empty() ? -1 : state.links.back();
            result.runs.push_back(std::move(run));
            styleChanged = false;
        }
        result.plain.append(text);
        result.runs.back().end = result.plain.size();
    };

    size_t pos = 0;
    while (pos < markup.size()) {
        const size_t open = markup.find('<', pos);
        if (open == std::string_view::npos) {
            appendVisible(markup.substr(pos), pos);
            break;
        }
        appendVisible(markup.substr(pos, open - pos), pos);
        // The search for '>' covers at most 256 bytes and stops at another '<', which may itself
        // start a tag. Quotes do not shield a '>' inside a value.
        const size_t limit = std::min(markup.size(), open + 1 + MaxTagLength);
        size_t close = std::string_view::npos;
        for (size_t i = open + 1; i < limit; ++i) {
            if (markup[i] == '>') {
                close = i;
                break;
            }
            if (markup[i] == '<') {
                break;
            }
        }
        const std::optional<Tag> tag = close == std::string_view::npos
                                           ? std::nullopt
                                           : ReadTag(markup.substr(open + 1, close - open - 1));
        // Only the '<' becomes text and reading resumes right after it, so a real tag further on
        // is still found. In "1<2" all three characters share one run, because styleChanged stays
        // false.
        if (!tag) {
            appendVisible(markup.substr(open, 1), open);
            pos = open + 1;
            continue;
        }
        pos = close + 1;
        // Set even for a closing tag that matches nothing: the skipped markup bytes would
        // otherwise break the current run's mapping to the source.
        styleChanged = true;
        switch (tag->kind) {
        case TagKind::Bold:
            if (!tag->closing) {
                ++state.boldDepth;
            } else if (state.boldDepth > 0) {
                --state.boldDepth;
            }
            break;
        case TagKind::Font:
            if (!tag->closing) {
                state.fonts.push_back(tag->value);
            } else if (!state.fonts.empty()) {
                state.fonts.pop_back();
            }
            break;
        case TagKind::Color:
            if (!tag->closing) {
                state.colors.push_back(tag->color);
            } else if (!state.colors.empty()) {
                state.colors.pop_back();
            }
            break;
        case TagKind::Link:
            if (!tag->closing) {
                // The size before the push is the index the new identifier gets. Identifiers are
                // not removed on closing, so indices in earlier runs stay valid.
                state.links.push_back(static_cast<int>(result.links.size()));
                result.links.push_back(tag->value);
            } else if (!state.links.empty()) {
                state.links.pop_back();
            }
            break;
        }
    }
    return result;
}

} // namespace platform
