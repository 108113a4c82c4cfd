// Texts of one set drawn at one size at every presentation size (see platform/ui/TextGroup.hpp):
// a row of answers, the amounts' names and values, the form buttons.
#pragma once

#include <vector>

namespace platform {
class Button;
class TextLabel;
} // namespace platform

void DrawAtOneSize(const std::vector<platform::TextLabel*>& labels);
// The buttons' labels.
void DrawButtonsAtOneSize(const std::vector<platform::Button*>& buttons);
