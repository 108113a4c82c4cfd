// The links of a text as buttons: each link of the label gets a selectable laid over its words,
// so that the pointer and the keyboard (Tab, the arrows, Return) reach every link one by one. A
// link's words turn extra-bold while it is hovered or has the focus, and a press does the
// label's action with the link's identifier: by default its glossary definition opens.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

#include <functional>
#include <string>
#include <vector>

class DefinitionController;
class SelectableTextButton;

class LinkButtons : public platform::Cloneable<LinkButtons> {
public:
    // What pressing a link does; the definition of its key when not set.
    std::function<void(const std::string& identifier)> action;
    platform::Ref<DefinitionController> definitions;

    // The name of a link's button object: "Link." and the identifier, slashes as '_'.
    static std::string ButtonName(std::string identifier);
    // The buttons, one per link in the order of the text.
    const std::vector<platform::Ref<SelectableTextButton>>& Buttons() const { return _buttons; }

protected:
    void OnShow() override;
    // Follows the text: new links get their button, and each button stays over its words
    // wherever the layout puts them (a popup growing, a word turning bold before it).
    void OnLateFrame() override;

private:
    void Update();
    void Rebuild(const std::vector<std::string>& identifiers);

    std::vector<std::string> _identifiers;
    std::vector<platform::Ref<SelectableTextButton>> _buttons;
};
