#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "screens/glossary/DefinitionData.hpp"

#include <string_view>
#include <vector>

class PopupPanel;

// The glossary and the popup its definitions appear in.
class DefinitionController : public platform::Cloneable<DefinitionController> {
public:
    // The first entry whose key equals key exactly; the empty record when none does.
    DefinitionData Get(std::string_view key) const;

    void SetDefinitions(std::vector<DefinitionData> definitions) {
        _definitions = std::move(definitions);
    }
    PopupPanel* Popup() const;
    void SetPopup(PopupPanel* popup);

private:
    std::vector<DefinitionData> _definitions;
    platform::Ref<PopupPanel> _popup;
};
