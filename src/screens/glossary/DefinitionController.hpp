#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "screens/glossary/DefinitionData.hpp"
#include "widgets/ui/DefinitionOpener.hpp"

#include <string_view>
#include <vector>

namespace platform {
class Scene;
}
class PopupPanel;

// The glossary and the popup its definitions appear in.
class DefinitionController : public platform::Cloneable<DefinitionController>,
                             public DefinitionOpener {
public:
    // The first entry whose key equals key exactly; the empty record when none does.
    DefinitionData Get(std::string_view key) const;

    void SetDefinitions(std::vector<DefinitionData> definitions) {
        _definitions = std::move(definitions);
    }
    PopupPanel* Popup() const;
    void SetPopup(PopupPanel* popup);
    // Shows key's definition in the popup; nothing when there is no popup.
    void OpenDefinition(const std::string& key) override;

    // On the first frame of a component that opens definitions: a controller the scene set is
    // kept, otherwise the scene's first one is taken (none when the scene holds none).
    static void FindIfUnset(const platform::Scene& scene,
                            platform::Ref<DefinitionController>& controller);

private:
    std::vector<DefinitionData> _definitions;
    platform::Ref<PopupPanel> _popup;
};
