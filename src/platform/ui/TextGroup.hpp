// Texts that read as one set (a row of buttons, the lines of a table, the cards of a screen),
// drawn at one size: where the presentation size makes one of them shrink to fit its box, the
// others shrink as much, so that the set never mixes sizes.
#pragma once

#include "platform/core/Ref.hpp"

#include <vector>

namespace platform {

class TextLabel;

class TextGroup {
public:
    void Add(TextLabel& label);
    // The share of its scaled size each member is drawn at: the smallest any shown member needs
    // to fit its box alone, 1 when all fit.
    float Factor() const;

private:
    std::vector<Ref<TextLabel>> _members;
};

} // namespace platform
