/*
 * Holds the glossary entries and joins a key lookup to the popup that shows the result.
 */
#include "screens/glossary/DefinitionController.hpp"

#include "platform/core/Scene.hpp"
#include "screens/glossary/PopupPanel.hpp"

DefinitionData DefinitionController::Get(std::string_view key) const {
    for (const DefinitionData& entry : _definitions) {
        // An entry without a key is passed over, even for an empty search key. Among duplicates,
        // the earliest wins.
        if (entry.Key && *entry.Key == key) {
            return entry;
        }
    }
    return {};
}

PopupPanel* DefinitionController::Popup() const {
    return _popup.Get();
}

void DefinitionController::SetPopup(PopupPanel* popup) {
    _popup = platform::Ref<PopupPanel>(popup);
}

void DefinitionController::OpenDefinition(const std::string& key) {
    if (PopupPanel* popup = Popup()) {
        popup->Show(Get(key));
    }
}

void DefinitionController::FindIfUnset(const platform::Scene& scene,
                                       platform::Ref<DefinitionController>& controller) {
    // Also searches again when a controller set earlier no longer exists.
    if (!controller) {
        controller = platform::Ref<DefinitionController>(scene.FindFirst<DefinitionController>());
    }
}
