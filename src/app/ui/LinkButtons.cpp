/*
 * Lays clear buttons over the links of the label on the same object. Update runs on show and in
 * each late frame: it reads the label's link identifiers, rebuilds the buttons when that list has
 * changed, then moves each button onto its words. Word positions come from the laid-out glyphs on
 * screen and are converted to the label's local frame. A link that wraps has its button on the
 * first line and child parts on the others, which are made and destroyed as the line count
 * changes.
 */
#include "app/ui/LinkButtons.hpp"

#include "app/ui/KeyboardFocus.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/TextLayout.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/glossary/DefinitionController.hpp"
#include "widgets/ui/SelectableTextButton.hpp"

#include <algorithm>
#include <optional>
#include <string>

using namespace platform;

namespace {

// The link identifiers of the text, each once, in the order they come.
std::vector<std::string> Identifiers(const TextLabel& label) {
    std::vector<std::string> identifiers;
    for (const std::string& link : label.Parsed().links) {
        // A link that comes twice is listed once, so both places share one button. The order
        // matters too, as Update compares whole lists to notice a change.
        if (std::find(identifiers.begin(), identifiers.end(), link) == identifiers.end()) {
            identifiers.push_back(link);
        }
    }
    return identifiers;
}

// On screen, the words of the link on each line that holds some of them, in reading order.
std::vector<UiRect> LinkRectangles(const TextLabel& label, const std::string& identifier) {
    std::vector<UiRect> rectangles;
    const auto layout = label.Layout();
    // Without a layout there are no rectangles, and Update then leaves the button where it was.
    if (!layout) {
        return rectangles;
    }
    const RichText& parsed = label.Parsed();
    for (const TextLine& line : layout->lines) {
        std::optional<UiRect> found;
        for (const LaidGlyph& glyph : line.glyphs) {
            if (glyph.run < 0 || glyph.run >= static_cast<int>(parsed.runs.size())) {
                continue;
            }
            const int link = parsed.runs[static_cast<std::size_t>(glyph.run)].link;
            // Compared by identifier and not by link index, since several links of the text may
            // carry the same one.
            if (link < 0 || parsed.links[static_cast<std::size_t>(link)] != identifier) {
                continue;
            }
            if (!found) {
                found = UiRect{glyph.penX, line.top, 0, line.height};
            }
            // The width runs from the first glyph to the end of the furthest: glyphs at 10 with
            // advance 5 and at 15 with advance 6 give 21 - 10 = 11.
            found->width = std::max(found->width, glyph.penX + glyph.advance - found->x);
        }
        if (found) {
            rectangles.push_back(*found);
        }
    }
    return rectangles;
}

// The rectangle's placement in the label's local frame, anchored at the label's pivot.
std::optional<RectLayout> PlacedIn(const LayoutRect& labelRect, const UiRect& words) {
    Vector2 min, max;
    if (!labelRect.ScreenPointToLocalPoint(words.Min(), min) ||
        !labelRect.ScreenPointToLocalPoint(words.Max(), max)) {
        return std::nullopt;
    }
    RectLayout placed;
    // Local points are measured from the label's pivot, so anchoring there lets them serve
    // directly as positions.
    placed.anchorMin = placed.anchorMax = labelRect.Pivot();
    placed.pivot = {0, 0};
    // The smaller coordinates and absolute sizes give a proper lower corner and a positive size,
    // even where the screen's and the label's vertical axes run opposite ways.
    placed.anchoredPosition = {std::min(min.x, max.x), std::min(min.y, max.y)};
    placed.sizeDelta = {std::abs(max.x - min.x), std::abs(max.y - min.y)};
    return placed;
}

void Place(LayoutRect& rect, const RectLayout& placed) {
    // Called in each late frame, so the rectangle is configured again only when the words have
    // moved or changed size.
    if (rect.AnchorMin() != placed.anchorMin ||
        rect.AnchoredPosition() != placed.anchoredPosition ||
        rect.SizeDelta() != placed.sizeDelta) {
        rect.Configure(placed);
    }
}

std::string LineName(std::size_t line) {
    return "Line" + std::to_string(line + 1);
}

} // namespace

std::string LinkButtons::ButtonName(std::string identifier) {
    // A slash would read as a step of an object's path.
    std::replace(identifier.begin(), identifier.end(), '/', '_');
    return "Link." + identifier;
}

void LinkButtons::OnShow() {
    Update();
}

void LinkButtons::OnLateFrame() {
    Update();
}

void LinkButtons::Update() {
    const TextLabel* label = GetComponent<TextLabel>();
    if (label == nullptr) {
        return;
    }
    std::vector<std::string> identifiers = Identifiers(*label);
    // Buttons are kept while the links stay the same; a change elsewhere in the text only moves
    // them.
    if (identifiers != _identifiers) {
        Rebuild(identifiers);
    }
    const LayoutRect* labelRect = GetComponent<LayoutRect>();
    for (const Ref<SelectableTextButton>& ref : _buttons) {
        SelectableTextButton* button = ref.Get();
        if (button == nullptr || labelRect == nullptr) {
            continue;
        }
        std::vector<RectLayout> lines;
        for (const UiRect& words : LinkRectangles(*label, button->TagInText())) {
            if (const std::optional<RectLayout> placed = PlacedIn(*labelRect, words)) {
                lines.push_back(*placed);
            }
        }
        // No words are laid out for this link at the moment, so the button and its parts keep
        // their last placement.
        if (lines.empty()) {
            continue;
        }
        // The button lies over the first line; each further line of a wrapped link gets a part
        // of its own under the button, so the pointer and the focus frame find the link on every
        // line.
        Place(*button->GetComponent<LayoutRect>(), lines.front());
        const Transform& object = button->GetTransform();
        const auto partOf = [&object](std::size_t line) -> SceneObject* {
            // A part already marked for destruction may still be found by name; it is treated as
            // missing so that it is not placed again.
            const Transform* found = object.Find(LineName(line));
            return found != nullptr && !found->Object().IsBeingDestroyed() ? &found->Object()
                                                                           : nullptr;
        };
        // Runs on past the current lines while older parts remain. When a link shrinks from three
        // lines to two, "Line2" is placed, "Line3" is destroyed, and the search for "Line4" ends
        // the loop.
        for (std::size_t line = 1; line < lines.size() || partOf(line) != nullptr; ++line) {
            SceneObject* part = partOf(line);
            if (line >= lines.size()) {
                GetScene().Destroy(*part);
                continue;
            }
            if (part == nullptr) {
                part = &UiFactory::CreateImage(GetScene(), LineName(line), object.Object(),
                                               UiFactory::At({0, 0}, {0, 0}), Color(0, 0, 0, 0))
                            .Object();
                // The frame looks upwards for its control and finds the button, so the frames on
                // all the lines show together.
                AddFocusFrame(GetScene(), *part);
            }
            // Placed from the button's own corner: the button is its parent.
            RectLayout placed = lines[line];
            placed.anchorMin = placed.anchorMax = {0, 0};
            // If the first line starts at (120, -20) and the second at (0, -44), the part sits at
            // (-120, -24) from the button.
            placed.anchoredPosition = lines[line].anchoredPosition - lines.front().anchoredPosition;
            Place(*part->GetComponent<LayoutRect>(), placed);
        }
    }
}

void LinkButtons::Rebuild(const std::vector<std::string>& identifiers) {
    for (const Ref<SelectableTextButton>& button : _buttons) {
        if (button) {
            // The old button takes its bold tag off the label's text first; once it is destroyed,
            // it could no longer do so.
            button->RemoveBoldTagOnText();
            GetScene().Destroy(button->Object());
        }
    }
    _buttons.clear();
    // Remembered so that the next Update sees the same list and does not rebuild.
    _identifiers = identifiers;
    TextLabel* label = GetComponent<TextLabel>();
    for (const std::string& identifier : identifiers) {
        // Drawn clear: only the words' emphasis and the focus frame show.
        Image& surface = UiFactory::CreateImage(GetScene(), ButtonName(identifier), Object(),
                                                UiFactory::At({0, 0}, {0, 0}), Color(0, 0, 0, 0));
        auto& button = surface.Object().AddComponent<SelectableTextButton>();
        button.transition = SelectableTransition::None;
        button.SetTargetText(label);
        button.SetTagInText(identifier);
        button.SetDefinitionOpener(definitions.Get());
        if (action) {
            // The action and identifier are copied into the button, which outlives this loop. An
            // action or definition opener set later reaches only buttons made after it.
            button.SetClickAction([act = action, identifier] { act(identifier); });
        }
        AddFocusFrame(GetScene(), button);
        _buttons.emplace_back(button);
    }
}
