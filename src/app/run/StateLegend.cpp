/*
 * Builds the legend of states and lets a tap pin one row's highlight. The builder marks the rows
 * whose names match an amount, gives each row a tap component linked to its siblings, then creates
 * the sentence and line samples, which a reflow callback places. Pinning works by calling the
 * entry's own pointer enter and exit handlers, so a tap and a resting pointer share one highlight.
 * Across the linked rows a tap releases the others' pins before setting its own.
 */
#include "app/run/StateLegend.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/ui/Icons.hpp"
#include "app/ui/Reflow.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "particles/ShowOnlyParticleOfState.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "simulation/Amounts.hpp"

#include <string>
#include <tuple>

using namespace platform;

namespace {

// The colours' sentence holds on one line from this width on, else on two.
constexpr float OneLineWidth = 1000;
constexpr float StyleWordsWidth = 330;
constexpr float StyleLineHeight = 30;
// A row's mark, the shape and colour of its particles, at the right end of its name's cell.
constexpr float MarkSize = 28;
constexpr float MarkInset = 16;

// At a width of 1000 this gives 32, at 999 it gives 62.
float SentenceHeight(float width) {
    return width >= OneLineWidth ? 32.0f : 62.0f;
}

} // namespace

// An entry that still counts as hovered gets an exit first, so the enter that follows starts from
// the unhovered state.
void HighlightByTap::Reapply(PointerEventData& eventData) {
    if (ShowOnlyParticleOfState* e = entry.Get()) {
        if (e->IsHovered()) {
            e->OnPointerExit(eventData);
        }
        e->OnPointerEnter(eventData);
    }
}

// Calls the entry's exit directly, not this class's OnPointerExit, which would also reapply other
// pins.
void HighlightByTap::LetGo(PointerEventData& eventData) {
    _pinned = false;
    if (ShowOnlyParticleOfState* e = entry.Get(); e != nullptr && e->IsHovered()) {
        e->OnPointerExit(eventData);
    }
}

// Other pins go first and this row's highlight comes last, so their exits cannot undo it. With A
// pinned, a tap on B releases A, then pins and shows B; a second tap on B only drops the pin.
void HighlightByTap::OnPointerClick(PointerEventData& eventData) {
    for (const Ref<HighlightByTap>& other : others) {
        if (other && other->_pinned) {
            other->LetGo(eventData);
        }
    }
    if (_pinned) {
        // Let go, but the pointer still rests here: its own highlight stays until it leaves.
        _pinned = false;
        return;
    }
    _pinned = true;
    Reapply(eventData);
}

// A pinned row shows itself again when the pointer leaves it. Leaving an unpinned row hands the
// view back to the pinned one: with A pinned, leaving B reapplies A.
void HighlightByTap::OnPointerExit(PointerEventData& eventData) {
    if (_pinned) {
        Reapply(eventData);
        return;
    }
    for (const Ref<HighlightByTap>& other : others) {
        if (other && other->_pinned) {
            other->Reapply(eventData);
        }
    }
}

// Only the pin is dropped, so a row comes back unpinned; the entry gets no exit call from here.
void HighlightByTap::OnHide() {
    _pinned = false;
}

// Must agree with the reflow below, which cuts the same sentence height and two style lines: 32 +
// 60 = 92 at a width of 1000.
float StateLegendHeight(float width) {
    return SentenceHeight(width) + 2 * StyleLineHeight;
}

// The pointers in `rows` must not be null. A row matching no amount gets no mark but can still be
// tapped.
SceneObject& AddStateLegend(AppBuild& app, SceneObject& panel,
                            const std::vector<ShowOnlyParticleOfState*>& rows) {
    std::vector<HighlightByTap*> taps;
    for (ShowOnlyParticleOfState* row : rows) {
        for (const Amount& amount : Amounts) {
            const std::string name(amount.name);
            // Rows are matched by object name: for an amount named Liberated, "LiberatedLegend"
            // holds the child "LiberatedName", which receives "LiberatedMark".
            if (row->Object().Name() != name + "Legend") {
                continue;
            }
            if (Transform* label = row->Object().GetTransform().Find(name + "Name")) {
                Image& mark = UiFactory::CreateImage(
                    app.scene, name + "Mark", label->Object(),
                    UiFactory::At({1, 0.5f}, {MarkSize, MarkSize}, {-MarkInset, 0}),
                    Color::White());
                mark.sprite = Icons::StateMark(amount);
                mark.raycastTarget = false;
            }
        }
        auto& tap = row->Object().AddComponent<HighlightByTap>();
        tap.entry = Ref<ShowOnlyParticleOfState>(*row);
        taps.push_back(&tap);
        // The gauge is read, not moved: a tap on it is a tap on its row.
        for (Slider* gauge : row->Object().GetComponentsInChildren<Slider>(true)) {
            for (Image* part : gauge->Object().GetComponentsInChildren<Image>(true)) {
                part->raycastTarget = false;
            }
        }
    }
    // A second pass, since every component must exist before they can be linked. A row stays out
    // of its own list: otherwise a second tap would clear its pin in the first loop of
    // OnPointerClick and then pin it again.
    for (HighlightByTap* tap : taps) {
        for (HighlightByTap* other : taps) {
            if (other != tap) {
                tap->others.emplace_back(*other);
            }
        }
    }

    SceneObject& legend =
        UiFactory::CreateElement(app.scene, "StateLegend", panel, ScreenLayout::Unplaced());
    const Ref<SceneObject> particles(AddText(app, "Particles", legend, ScreenLayout::Unplaced(),
                                             app.texts.Text("legend.particles"), 22,
                                             AppStyle::Muted)
                                         .Object());
    // The line styles, each a sample and its words.
    struct Style {
        std::vector<Ref<SceneObject>> pieces;
        Ref<SceneObject> words;
    };
    // The order here is the order of the lines on screen, as the reflow pairs styles[i] with
    // lines[i].
    std::vector<Style> styles;
    for (const auto& [style, name, key] :
         {std::tuple{CurveStyle::Solid, "Solid", "legend.solid"},
          std::tuple{CurveStyle::Dashed, "Dashed", "legend.dashed"}}) {
        Style shown;
        const int pieces = style == CurveStyle::Dashed ? 3 : 1;
        for (int i = 0; i < pieces; ++i) {
            Image& piece = UiFactory::CreateImage(app.scene, std::string(name) + "Sample", legend,
                                                  ScreenLayout::Unplaced(), AppStyle::Ink);
            piece.raycastTarget = false;
            shown.pieces.emplace_back(piece.Object());
        }
        shown.words = Ref<SceneObject>(AddText(app, name, legend, ScreenLayout::Unplaced(),
                                               app.texts.Text(key), 22, AppStyle::Muted)
                                           .Object());
        styles.push_back(std::move(shown));
    }
    // The colours' sentence along the top; under it, at the right, one line per style.
    AddReflow(legend, [particles, styles](const UiRect& area) {
        using namespace ScreenLayout;
        // A copy, because CutTop takes its strip off `rest` and leaves the remainder for the style
        // lines.
        UiRect rest = area;
        Place(particles, CutTop(rest, SentenceHeight(area.width)));
        // One cell per style: a third style needs another entry here and another line in
        // StateLegendHeight.
        const std::vector<UiRect> lines =
            Column(rest, {Fixed(StyleLineHeight), Fixed(StyleLineHeight)});
        for (std::size_t i = 0; i < styles.size(); ++i) {
            // The first cell stays empty and takes the spare width, which pushes the sample and
            // its words to the right.
            const std::vector<UiRect> cells =
                Row(lines[i], {Share(), Fixed(40), Fixed(StyleWordsWidth)}, 8);
            Place(styles[i].words, cells[2]);
            // Three dashes in a sample 40 wide with gaps of 8 get (40 - 2 * 8) / 3 = 8 each; a
            // single piece takes the full 40.
            const std::size_t count = styles[i].pieces.size();
            // One piece draws a solid line; a dashed one is pieces with gaps between them.
            const std::vector<UiRect> dashes =
                EqualRow(Anchor(cells[1], {0, 0.5f}, {40, 4}), static_cast<int>(count),
                         count > 1 ? 8.0f : 0.0f);
            for (std::size_t d = 0; d < count; ++d) {
                Place(styles[i].pieces[d], dashes[d]);
            }
        }
    });
    return legend;
}
