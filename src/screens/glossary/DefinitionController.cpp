#include "screens/glossary/DefinitionController.hpp"

#include "screens/glossary/PopupPanel.hpp"

DefinitionData DefinitionController::Get(std::string_view key) const {
    for (const DefinitionData& entry : _definitions) {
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
