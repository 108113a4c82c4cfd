/*
 * Turns rich-text markup into placed glyphs for drawing, measuring and link hits. The markup is
 * parsed when first needed, made into styled runs at a pixel size and laid out in the label's
 * screen rectangle. The parse, the fit factor and the layout are cached, the last two under a
 * string key of their inputs. Drawing and hit tests share Layout, so a link is hit where it is
 * drawn. For a grouped label Layout asks the group, which asks its active members for FitFactor;
 * that never asks the group back, so there is no recursion.
 */
#include "platform/ui/TextLabel.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/OpacityGroup.hpp"
#include "platform/ui/TextGroup.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace platform {

namespace {

// Names must match exactly; an empty or unknown one gives the regular face. Bold lifts only a
// regular result, so bold words in an ExtraBold text stay ExtraBold.
FontFace FaceFor(std::string_view name, bool bold) {
    FontFace face = FontFace::Regular;
    if (name == FontAssets::ExtraBold) {
        face = FontFace::ExtraBold;
    } else if (name == FontAssets::Bold) {
        face = FontFace::Bold;
    } else if (!name.empty() && name != FontAssets::Regular) {
        Log::ErrorOnce("Unknown font asset '" + std::string(name) +
                       "': the regular face is used instead");
    }
    if (bold && face == FontFace::Regular) {
        face = FontFace::Bold;
    }
    return face;
}

// Splits 0xRRGGBB into channels from 0 to 1: 0xFF8000 gives red 1, green 128/255 (about 0.5) and
// blue 0. Alpha is not part of the number and comes from the caller.
Color FromHex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

// Whether the laid-out text stays inside its box (half a pixel of rounding allowed).
bool Holds(const TextLayout& layout, const UiRect& box) {
    return layout.bounds.width <= box.width + 0.5f && layout.bounds.height <= box.height + 0.5f;
}

} // namespace

float TextLabel::TextScale() const {
    return TextScaleOver(Object());
}

void TextLabel::SetText(std::string markup) {
    if (markup == _text) {
        return;
    }
    _text = std::move(markup);
    // Only the parse needs marking as stale: the layout and fit keys contain the markup, so they
    // stop matching by themselves.
    _parsedValid = false;
}

const RichText& TextLabel::Parsed() const {
    if (!_parsedValid) {
        _parsed = ParseRichText(_text);
        _parsedValid = true;
    }
    return _parsed;
}

std::string TextLabel::PlainText() const {
    return Parsed().plain;
}

std::string TextLabel::LayoutKey(const UiRect& box, float pixelSize, float textScale,
                                 Color base) const {
    std::ostringstream key;
    // An input that affects the layout must be in this key, or a change to it would go on showing
    // the old layout. The box's position counts as well as its size, because glyphs are placed in
    // screen pixels: a label that moves is laid out again.
    key << _text << '\x1f' << box.x << ',' << box.y << ',' << box.width << ',' << box.height << ','
        << pixelSize << ',' << base << ',' << fontName << ',' << static_cast<int>(alignment)
        << static_cast<int>(verticalAlignment) << wrap << ',' << lineSpacing << ',' << textScale
        << shrinkToFit;
    return key.str();
}

float TextLabel::FittingSize(const UiRect& box, float pixelSize, float textScale,
                             Color base) const {
    std::vector<TextRun> runs = Runs(pixelSize, base);
    const TextLayoutOptions options = Options();
    // Only the size differs between tries, so the runs are built once and resized in place.
    const auto holdsAt = [&](float size) {
        for (TextRun& run : runs) {
            run.style.size = size;
        }
        return Holds(LayOutText(FontLibrary::Shared(), runs,
                                ScreenRect{box.x, box.y, box.width, box.height}, options),
                     box);
    };
    if (!shrinkToFit || textScale <= 1.0f || holdsAt(pixelSize * textScale)) {
        return pixelSize * textScale;
    }
    // To a twentieth of the step; the unscaled size when none holds.
    float fits = pixelSize;
    float overflows = pixelSize * textScale;
    if (!holdsAt(fits)) {
        return fits;
    }
    // Bisection: fits is a size known to hold, overflows one known not to. For 20 px at scale 1.5
    // with room up to 26.5 px, the tries are 25 (holds), 27.5 (not), 26.25 (holds) and 26.875
    // (not); the gap is then under 1 px and 26.25 is returned.
    while (overflows - fits > pixelSize * 0.05f) {
        const float middle = (fits + overflows) / 2;
        (holdsAt(middle) ? fits : overflows) = middle;
    }
    return fits;
}

float TextLabel::FitFactor() const {
    const LayoutRect* rect = Rect();
    if (rect == nullptr) {
        return 1.0f;
    }
    const UiRect box = rect->ScreenRectangle();
    // The absolute value keeps the size positive under a mirrored scale.
    const float pixelSize = fontSize * std::abs(rect->Placement().scale.y);
    const float textScale = TextScale();
    if (pixelSize <= 0 || textScale <= 1.0f || !shrinkToFit) {
        return 1.0f;
    }
    Color base = color * CurrentTint();
    base.a *= OpacityGroup::EffectiveAlpha(Object());
    std::string key = LayoutKey(box, pixelSize, textScale, base);
    if (key != _fitKey) {
        // 26.25 px out of a scaled 30 gives 0.875. If not even the unscaled 20 px holds,
        // FittingSize still returns it and the factor is 20/30. The search is costly, so it runs
        // again only when the key changes.
        _fitFactor = FittingSize(box, pixelSize, textScale, base) / (pixelSize * textScale);
        _fitKey = std::move(key);
    }
    return _fitFactor;
}

std::shared_ptr<const TextLayout> TextLabel::Layout() const {
    const LayoutRect* rect = Rect();
    if (rect == nullptr) {
        return nullptr;
    }
    const UiRect box = rect->ScreenRectangle();
    const float pixelSize = fontSize * std::abs(rect->Placement().scale.y);
    const float textScale = TextScale();
    Color base = color * CurrentTint();
    base.a *= OpacityGroup::EffectiveAlpha(Object());

    // A member of a group is drawn at the group's share of its scaled size, never below its own.
    const float factor = group ? group->Factor() : 1.0f;
    // The factor depends on other labels, which this label's own key cannot show, so it is added
    // here.
    std::string key = LayoutKey(box, pixelSize, textScale, base) + '\x1f' + std::to_string(factor);
    if (_layout && key == _layoutKey) {
        return _layout;
    }
    // In a group, 20 px at scale 1.5 and factor 0.8 is drawn at 24 px; a factor of 0.6 would give
    // 18 and is held at 20.
    const float size = group ? std::max(pixelSize, pixelSize * textScale * factor)
                             : FittingSize(box, pixelSize, textScale, base);
    std::vector<TextRun> runs = Runs(size, base);
    // A new object is made each time, so a caller still holding the earlier layout keeps it
    // intact.
    _layout = std::make_shared<const TextLayout>(LayOutText(
        FontLibrary::Shared(), runs, ScreenRect{box.x, box.y, box.width, box.height}, Options()));
    _layoutKey = std::move(key);
    return _layout;
}

std::vector<TextRun> TextLabel::Runs(float pixelSize, Color base) const {
    const RichText& parsed = Parsed();
    std::vector<TextRun> runs;
    runs.reserve(parsed.runs.size());
    // Makes one text run per parsed run, in the same order: FindIntersectingLink uses a run index
    // from the layout to look up the parsed runs.
    for (const RichTextRun& run : parsed.runs) {
        TextRun textRun;
        textRun.text = parsed.plain.substr(run.begin, run.end - run.begin);
        textRun.style.face =
            FaceFor(run.font.empty() ? std::string_view(fontName) : run.font, run.bold);
        textRun.style.size = pixelSize;
        // A tagged colour replaces the tinted label colour but keeps its alpha, so the words still
        // fade with the label.
        textRun.style.color = run.hasColor ? FromHex(run.color, base.a) : base;
        runs.push_back(std::move(textRun));
    }
    return runs;
}

TextLayoutOptions TextLabel::Options() const {
    TextLayoutOptions options;
    options.align = alignment;
    options.verticalAlign = verticalAlignment;
    options.wrap = wrap;
    options.lineSpacing = lineSpacing;
    return options;
}

TextLabel::Extent TextLabel::MeasureAt(float width) const {
    return MeasureAt(width, TextScale());
}

TextLabel::Extent TextLabel::MeasureAt(float width, float textScale) const {
    // Laid out in screen pixels, as drawn: glyphs come at whole pixel sizes, so a layout in the
    // label's units could wrap elsewhere.
    float scale = 1.0f;
    if (const LayoutRect* rect = Rect()) {
        scale = std::abs(rect->Placement().scale.y);
    }
    // No text takes no room, though it lays out as an empty line.
    if (scale <= 0 || Parsed().plain.empty()) {
        return {};
    }
    TextLayoutOptions options = Options();
    options.verticalAlign = TextVerticalAlign::Top;
    // The label's colour goes in without tint or opacity, since only the bounds and the line count
    // are read from this layout.
    const std::vector<TextRun> runs = Runs(fontSize * scale * textScale, color);
    const TextLayout layout =
        LayOutText(FontLibrary::Shared(), runs, ScreenRect{0, 0, width * scale, 1e6f}, options);
    // Back from pixels to label units: at scale 2 a width of 300 is laid out in 600 px, and a
    // height of 90 px returns as 45.
    return {layout.bounds.height / scale, static_cast<int>(layout.lines.size())};
}

int TextLabel::FindIntersectingLink(Vector2 screenPoint) const {
    const auto layout = Layout();
    if (!layout) {
        return -1;
    }
    const int run = layout->RunAt(screenPoint.x, screenPoint.y);
    const RichText& parsed = Parsed();
    if (run < 0 || run >= static_cast<int>(parsed.runs.size())) {
        return -1;
    }
    return parsed.runs[static_cast<size_t>(run)].link;
}

std::string TextLabel::LinkId(int linkIndex) const {
    const RichText& parsed = Parsed();
    if (linkIndex < 0 || linkIndex >= static_cast<int>(parsed.links.size())) {
        return {};
    }
    return parsed.links[static_cast<size_t>(linkIndex)];
}

void TextLabel::Populate(DrawList2D& list) const {
    // Without a layout rectangle there is no layout, and nothing is drawn.
    if (const auto layout = Layout()) {
        list.AddText(*layout);
    }
}

} // namespace platform
