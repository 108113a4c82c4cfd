#pragma once

#include "platform/gfx/TextLayout.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/LayoutMath.hpp"
#include "platform/ui/RichTextMarkup.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TextGroup;

// Font assets that font tags and labels name.
struct FontAssets {
    static constexpr std::string_view Regular = "OpenSans-Regular SDF";
    static constexpr std::string_view Bold = "OpenSans-Bold SDF";
    static constexpr std::string_view ExtraBold = "OpenSans-ExtraBold SDF";
};

// A rich-text label: UTF-8 markup with <link=ID>, <font="NAME">, <b> and <color=#RRGGBB>
// (see RichTextMarkup.hpp), wrapped and aligned in its layout rectangle. A colour tag
// replaces the label's colour for its words; the opacity groups above still apply.
class TextLabel : public Cloneable<TextLabel, Graphic> {
public:
    std::string fontName{FontAssets::Regular};
    float fontSize = 36.0f; // canvas units
    TextAlign alignment = TextAlign::Left;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Under a canvas whose textScale is above 1 the text is drawn that much larger; a text its
    // box would then not hold is drawn as large as the box holds, never below its own size.
    // Off for a label that measures text at the scaled size (a popup's pages).
    bool shrinkToFit = true;
    // The set the text is drawn with at one size (see TextGroup.hpp); none by itself.
    std::shared_ptr<TextGroup> group;

    const std::string& Text() const { return _text; }
    void SetText(std::string markup);
    // The text as shown, tags taken out.
    std::string PlainText() const;
    const RichText& Parsed() const;

    // Index of the link whose characters hold the screen point, or -1.
    int FindIntersectingLink(Vector2 screenPoint) const;
    // Identifier of a link by index (empty for an index out of range).
    std::string LinkId(int linkIndex) const;
    // The textScale of the canvas above, 1 without one.
    float TextScale() const;
    // The laid-out glyphs in screen pixels, as drawn this frame.
    std::shared_ptr<const TextLayout> Layout() const;
    // What the text takes laid out in a box of this width and no limit of height, in the label's
    // own units, at the size it is drawn at where it stands (the canvas's textScale included, not
    // shrunk), or at another text scale: for a layout that gives the text the room it needs. An
    // empty text takes none.
    struct Extent {
        float height = 0;
        int lines = 0;
    };
    Extent MeasureAt(float width) const;
    Extent MeasureAt(float width, float textScale) const;
    // The share of its scaled size the text needs to fit its box by itself (1 when it fits, the
    // unscaled size's share when not even that does); 1 where it does not shrink.
    float FitFactor() const;

    void Populate(DrawList2D& list) const override;

private:
    // The parsed runs at the given pixel size.
    std::vector<TextRun> Runs(float pixelSize, Color base) const;
    // What a layout depends on but the group, and the largest size between the unscaled and
    // the scaled one that the box holds.
    std::string LayoutKey(const UiRect& box, float pixelSize, float textScale, Color base) const;
    float FittingSize(const UiRect& box, float pixelSize, float textScale, Color base) const;
    TextLayoutOptions Options() const;

    std::string _text;
    mutable bool _parsedValid = false;
    mutable RichText _parsed;
    mutable std::shared_ptr<const TextLayout> _layout;
    mutable std::string _layoutKey;
    mutable float _fitFactor = 1.0f;
    mutable std::string _fitKey;
};

} // namespace platform
