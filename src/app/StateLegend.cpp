/*
 * Pins the highlight of one row on a click, and builds the legend with its two line samples. Each
 * row gets a HighlightByTap that passes enter and exit events to its ShowOnlyParticleOfState and
 * holds refs to the taps of the other rows. A click releases those before it pins its own row, so
 * at most one row is pinned at a time. When the pointer leaves a row, the pinned one is entered
 * again.
 */
#include "app/StateLegend.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"

#include "particles/ShowOnlyParticleOfState.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "simulation/Amounts.hpp"

#include <string>
#include <tuple>

using namespace platform;

void HighlightByTap::Reapply(PointerEventData& eventData) {
    if (ShowOnlyParticleOfState* e = entry.Get()) {
        // An entry still hovered is exited first, so that it gets a fresh enter rather than a
        // second one in a row.
        if (e->IsHovered()) {
            e->OnPointerExit(eventData);
        }
        e->OnPointerEnter(eventData);
    }
}

void HighlightByTap::LetGo(PointerEventData& eventData) {
    _pinned = false;
    if (ShowOnlyParticleOfState* e = entry.Get(); e != nullptr && e->IsHovered()) {
        e->OnPointerExit(eventData);
    }
}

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

void HighlightByTap::OnPointerExit(PointerEventData& eventData) {
    if (_pinned) {
        Reapply(eventData);
        return;
    }
    // The row just left may have replaced the pinned row's highlight while it was hovered, so the
    // pinned one is applied again.
    for (const Ref<HighlightByTap>& other : others) {
        if (other && other->_pinned) {
            other->Reapply(eventData);
        }
    }
}

void HighlightByTap::OnHide() {
    // Only the flag is dropped here; no exit event is sent to the entry.
    _pinned = false;
}

void AddStateLegend(AppBuild& app, SceneObject& panel,
                    const std::vector<ShowOnlyParticleOfState*>& rows, float y) {
    std::vector<HighlightByTap*> taps;
    for (ShowOnlyParticleOfState* row : rows) {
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
    // This takes a second pass because every tap must exist before the refs between them can be
    // made; with three rows, each tap gets two others.
    for (HighlightByTap* tap : taps) {
        for (HighlightByTap* other : taps) {
            if (other != tap) {
                tap->others.emplace_back(*other);
            }
        }
    }

    SceneObject& legend =
        UiFactory::CreateElement(app.scene, "StateLegend", panel, Box(20, y, 760, 84));
    AddText(app, "Particles", legend, Box(0, 0, 760, 26), app.texts.Text("legend.particles"), 17,
            AppStyle::Muted);
    // The line styles, beside the graph's unit: a sample, then its words.
    float top = 38;
    for (const auto& [style, name, key] :
         {std::tuple{CurveStyle::Solid, "Solid", "legend.solid"},
          std::tuple{CurveStyle::Dashed, "Dashed", "legend.dashed"}}) {
        const bool dashed = style == CurveStyle::Dashed;
        // A dashed sample gets pieces 8 wide at 0, 14 and 28; the solid one gets a single piece of
        // 40, since its step ends the loop.
        for (float dx = 0; dx < 40; dx += dashed ? 14 : 40) {
            Image& piece =
                UiFactory::CreateImage(app.scene, std::string(name) + "Sample", legend,
                                       Box(480 + dx, top + 9, dashed ? 8 : 40, 4), AppStyle::Ink);
            piece.raycastTarget = false;
        }
        AddText(app, name, legend, Box(528, top, 232, 24), app.texts.Text(key), 17,
                AppStyle::Muted);
        // The lines start at 38 and 60; the second, 24 tall, ends at 84, the legend's height.
        top += 22;
    }
}
