/*
 * Lays out the labels at the ends of a graph's curves as one set, because moving one can push the
 * others. SetLabels stores them and lays them out at once. OnLateFrame then compares the frame's
 * size and the text scale with those LayOutNow last recorded, and lays out again when either
 * differs. Without a LayoutRect on the object, nothing is placed.
 */
#include "app/tools/RunComparisonLabels.hpp"

#include "app/tools/RunComparisonLines.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"

#include <algorithm>

using namespace platform;

namespace {

// Between a label and its curve, between two labels and from the frame's edges.
constexpr float Clearance = 4;

} // namespace

void CurveEndLabels::SetLabels(std::vector<Label> labels) {
    _labels = std::move(labels);
    LayOutNow();
}

void CurveEndLabels::OnLateFrame() {
    const LayoutRect* frame = Object().GetComponent<LayoutRect>();
    if (frame == nullptr) {
        return;
    }
    float scale = 1;
    for (const Label& label : _labels) {
        if (const TextLabel* text = label.text.Get()) {
            scale = text->TextScale();
            break;
        }
    }
    if (frame->Rect().Size() != _laidSize || scale != _laidScale) {
        LayOutNow();
    }
}

void CurveEndLabels::LayOutNow() {
    const LayoutRect* frame = Object().GetComponent<LayoutRect>();
    if (frame == nullptr) {
        return;
    }
    const Vector2 size = frame->Rect().Size();
    _laidSize = size;
    const float width = std::max(size.x - 2 * Clearance, 0.0f);
    std::vector<TextLabel*> shown;
    std::vector<Vector2> ends;
    float height = 0;
    for (const Label& label : _labels) {
        TextLabel* text = label.text.Get();
        if (text == nullptr) {
            continue;
        }
        _laidScale = text->TextScale();
        text->Object().SetActive(!text->Text().empty());
        if (text->Text().empty()) {
            continue;
        }
        text->wrap = true;
        // StackLabels takes a single height, so the tallest label, wrapped at the plot's width,
        // sets it for all of them.
        height = std::max(height, text->MeasureAt(width).height);
        shown.push_back(text);
        ends.push_back({std::clamp(label.end.x, 0.0f, 1.0f) * size.x,
                        (1 - std::clamp(label.end.y, 0.0f, 1.0f)) * size.y});
    }
    std::vector<float> wanted;
    for (const Vector2 end : ends) {
        // With a height of 20, a curve ending at y 50 wants its label's top at 26. One ending at y
        // 20 would want -4, above the frame's clearance, so it goes under the point, at 24.
        const float above = end.y - Clearance - height;
        wanted.push_back(above >= Clearance ? above : end.y + Clearance);
    }
    const std::vector<float> tops =
        StackLabels(wanted, height, Clearance / 2, Clearance, size.y - Clearance);
    // Right-aligned on the curve's end, from the plot's left edge; further right where the
    // text would not hold on one line before the end.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        float right = std::clamp(ends[i].x - Clearance, Clearance, size.x - Clearance);
        if (shown[i]->MeasureAt(right - Clearance).lines > 1) {
            right = size.x - Clearance;
        }
        // The width is right less the left clearance, so the box ends at right: a curve ending at
        // x 300 gets a box from 4 to 296.
        ScreenLayout::Place(shown[i]->Object(), {Clearance, tops[i], right - Clearance, height});
    }
}
