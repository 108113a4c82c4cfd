#pragma once

#include "platform/core/Ref.hpp"
#include "screens/reset/Resetable.hpp"

#include <cstddef>
#include <vector>

namespace platform {
class Image;
}

// A row of choice buttons of which the one pressed last stays lit; going back to the board puts
// every one out, as the board forgets the choices made.
class ChoiceRow : public platform::Cloneable<ChoiceRow, Resetable> {
public:
    std::vector<platform::Ref<platform::Image>> buttons;

    void Light(std::size_t index);
    void ResetElement(bool resetAll) override;
};
