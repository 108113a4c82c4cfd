/*
 * Holds references to a set of labels and takes the smallest fit factor among the active ones on
 * each call: 1, 0.9 and 0.8 give 0.8.
 */
#include "platform/ui/TextGroup.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/TextLabel.hpp"

#include <algorithm>
#include <memory>

namespace platform {

void TextGroup::Add(TextLabel& label) {
    _members.emplace_back(label);
}

float TextGroup::Factor() const {
    float factor = 1.0f;
    for (const Ref<TextLabel>& member : _members) {
        const TextLabel* label = member.Get();
        if (label != nullptr && label->Object().ActiveInHierarchy()) {
            factor = std::min(factor, label->FitFactor());
        }
    }
    return factor;
}

} // namespace platform
