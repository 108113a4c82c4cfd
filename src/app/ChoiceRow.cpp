/*
 * Tints a row's button images, accent for one index and white for the rest.
 */
#include "app/ChoiceRow.hpp"

#include "app/AppBuild.hpp"
#include "platform/ui/Image.hpp"

void ChoiceRow::Light(std::size_t index) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (platform::Image* image = buttons[i].Get()) {
            image->color = i == index ? AppStyle::Accent : platform::Color::White();
        }
    }
}

void ChoiceRow::ResetElement(bool resetAll) {
    if (!SkipAction(resetAll)) {
        // One past the last index, so no image is lit.
        Light(buttons.size());
    }
}
