#pragma once

#include "platform/core/Ref.hpp"
#include "screens/reset/Resetable.hpp"

#include <cstddef>
#include <vector>

namespace platform {
class Image;
class SceneObject;
} // namespace platform

// A row of choice buttons of which the one pressed last stays lit; going back to the board puts
// every one out, as the board forgets the choices made. With details, the detail of the lit
// button is shown, and the first one (a hint) while none is lit.
class ChoiceRow : public platform::Cloneable<ChoiceRow, Resetable> {
public:
    std::vector<platform::Ref<platform::Image>> buttons;
    // Empty, or one more than the buttons: the hint, then one per button.
    std::vector<platform::Ref<platform::SceneObject>> details;

    void Light(std::size_t index);
    void ResetElement(bool resetAll) override;
};
