// The labels at the ends of a graph's compared curves: each just above its curve's last point
// (under it at the frame's top), right-aligned on it, stacked so that none covers another, all
// inside the plot. Laid out again whenever the plot's size or the text size changes.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"

#include <vector>

namespace platform {
class TextLabel;
}

// On an element covering the plotting area, without a scale of its own; the labels are its
// children.
class CurveEndLabels : public platform::Cloneable<CurveEndLabels> {
public:
    struct Label {
        platform::Ref<platform::TextLabel> text;
        // The curve's last point in fractions of the plot, x right, y up.
        platform::Vector2 end;
    };
    // A label with an empty text is left out.
    void SetLabels(std::vector<Label> labels);
    const std::vector<Label>& Labels() const { return _labels; }
    void LayOutNow();

protected:
    void OnLateFrame() override;

private:
    std::vector<Label> _labels;
    platform::Vector2 _laidSize{-1, -1};
    float _laidScale = 0;
};
