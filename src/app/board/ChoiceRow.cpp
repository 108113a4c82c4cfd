/*
 * Lights one button of a row and shows the matching detail. A reset passes an index past the last
 * button, which turns every button white and brings back the hint.
 */
#include "app/board/ChoiceRow.hpp"

#include "app/AppBuild.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"

void ChoiceRow::Light(std::size_t index) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (platform::Image* image = buttons[i].Get()) {
            image->color = i == index ? AppStyle::Accent : platform::Color::White();
        }
    }
    for (std::size_t i = 0; i < details.size(); ++i) {
        if (platform::SceneObject* detail = details[i].Get()) {
            // Details are shifted by one for the hint: with two buttons, index 0 shows details[1],
            // and index 2 shows details[0].
            detail->SetActive(index < buttons.size() ? i == index + 1 : i == 0);
        }
    }
}

void ChoiceRow::ResetElement(bool resetAll) {
    if (!SkipAction(resetAll)) {
        Light(buttons.size());
    }
}
