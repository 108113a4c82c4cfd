/*
 * Labels are taken in list order, and the boxes of those left uncovered are gathered as the walk
 * goes on. A label whose box meets a gathered one moves towards opacity 0, any other towards 1: in
 * one jump on showing, by a step each late frame. Opacities and base colours are kept by index
 * beside the list.
 */
#include "app/views/FadeOverlappingLabels.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"

#include <algorithm>

using namespace platform;

namespace {

bool Cover(const UiRect& a, const UiRect& b) {
    // Strict comparisons: boxes that only share an edge do not cover each other.
    return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

} // namespace

float FadeOverlappingLabels::Opacity(const TextLabel& label) const {
    for (std::size_t i = 0; i < labels.size() && i < _opacity.size(); ++i) {
        if (labels[i].Get() == &label) {
            return _opacity[i];
        }
    }
    return 1.0f;
}

void FadeOverlappingLabels::Apply(bool atOnce) {
    if (_opacity.size() != labels.size()) {
        _opacity.assign(labels.size(), 1.0f);
        // Base colours are read only when the list's size changes. Reading them again later would
        // take in the faded alpha and darken it further.
        _colour.clear();
        for (const auto& label : labels) {
            _colour.push_back(label ? label->GetColor() : Color::White());
        }
    }
    const float step = fadeSeconds > 0 ? Time::UnscaledDeltaTime() / fadeSeconds : 1.0f;
    std::vector<UiRect> kept;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        TextLabel* label = labels[i].Get();
        const LayoutRect* rect = label ? label->GetComponent<LayoutRect>() : nullptr;
        if (rect == nullptr) {
            continue;
        }
        const UiRect box = rect->ScreenRectangle();
        const bool covers =
            std::any_of(kept.begin(), kept.end(), [&](const UiRect& k) { return Cover(box, k); });
        const float target = covers ? 0.0f : 1.0f;
        float& opacity = _opacity[i];
        opacity = atOnce ? target
                         : (opacity < target ? std::min(target, opacity + step)
                                             : std::max(target, opacity - step));
        // A faded label's box is not kept, so it hides nothing after it.
        if (!covers) {
            kept.push_back(box);
        }
        Color colour = _colour[i];
        colour.a *= opacity;
        label->SetColor(colour);
    }
}
