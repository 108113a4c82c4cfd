/*
 * Joins the given labels to one TextGroup, made afresh on each call, linking label and group both
 * ways; buttons are first turned into their labels.
 */
#include "app/ui/OneSize.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TextGroup.hpp"
#include "platform/ui/TextLabel.hpp"

#include <memory>

using namespace platform;

void DrawAtOneSize(const std::vector<TextLabel*>& labels) {
    auto group = std::make_shared<TextGroup>();
    for (TextLabel* label : labels) {
        if (label != nullptr) {
            label->group = group;
            group->Add(*label);
        }
    }
}

void DrawButtonsAtOneSize(const std::vector<Button*>& buttons) {
    std::vector<TextLabel*> labels;
    for (Button* button : buttons) {
        if (button != nullptr) {
            // A button with no label in its children adds nullptr, which DrawAtOneSize skips.
            labels.push_back(button->Object().GetComponentInChildren<TextLabel>(true));
        }
    }
    DrawAtOneSize(labels);
}
