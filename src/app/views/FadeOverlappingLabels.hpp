// On the parent of names that follow scene points: a name whose box would cover that of a name
// listed before it, shown, fades out, and comes back once clear, so that the names of a turned
// model never pile on one another.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Ref.hpp"

#include <vector>

namespace platform {
class TextLabel;
}

class FadeOverlappingLabels : public platform::Cloneable<FadeOverlappingLabels> {
public:
    // In order of precedence.
    std::vector<platform::Ref<platform::TextLabel>> labels;
    // Real seconds from shown to faded, or back.
    float fadeSeconds = 0.25f;

    // The share of its own colour's opacity a label is drawn with now, 1 when absent.
    float Opacity(const platform::TextLabel& label) const;

protected:
    void OnShow() override { Apply(true); }
    void OnLateFrame() override { Apply(false); }

private:
    void Apply(bool atOnce);
    std::vector<float> _opacity;
    std::vector<platform::Color> _colour;
};
