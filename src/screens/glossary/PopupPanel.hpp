#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/CallbackList.hpp"
#include "screens/glossary/DefinitionData.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class TextLabel;
class Button;
} // namespace platform

class DefinitionController;

// A text popup: glossary definitions, and the texts of the timed popups, whose controllers
// attach their close action to its close button.
class PopupPanel : public platform::Cloneable<PopupPanel> {
public:
    // The close actions registered by other components, called together, in order.
    struct CloseAction {
        const void* owner;
        std::function<void()> run;
    };
    std::vector<CloseAction> closeAction;

    // Shows the entry's description (backslash sequences turned into characters) and
    // remembers the entry; an entry without description changes nothing.
    void Show(const DefinitionData& data);
    // Shows a text the same way, without touching the remembered entry.
    void Show(const std::optional<std::string>& desciption);
    void Show();
    // Runs the hide action when there is one (a pop-out, say), else hides the object at once.
    void Hide();
    void SetHideAction(std::function<void()> action) { _hideAction = std::move(action); }
    // Bound to the close control: the "galenicform" definition chains to "excipient"; the
    // popup hides instead when that entry cannot be shown.
    void ClosePopup();
    // Shows the definition of nextKey on the controller's popup; false (and logged) when there
    // is no controller, no such entry or no popup to show it on.
    bool SubPopup(const std::string& nextKey);

    // Adds controller.IncrementIndex() to closeAction, then the whole combined action as one
    // more listener of the close button.
    template <class Controller> void SetCloseAction(Controller& controller) {
        AddCloseAction(&controller, [ref = platform::Ref<Controller>(controller)] {
            if (Controller* c = ref.Get()) {
                c->IncrementIndex();
            }
        });
    }
    // Removes the current combined action from the close button's listeners, then the
    // controller's IncrementIndex from closeAction.
    template <class Controller> void RemoveCloseListener(Controller& controller) {
        RemoveCloseAction(&controller);
    }

    const DefinitionData& Data() const { return _data; }
    void SetDescriptionLabel(platform::TextLabel* label);
    void SetCloseButton(platform::Button* button);
    void SetDefinitionController(DefinitionController* controller);

protected:
    void OnFirstFrame() override;

private:
    struct Registration {
        std::vector<const void*> owners;
        platform::CallbackList<>::ListenerId listener;
    };

    void AddCloseAction(const void* owner, std::function<void()> run);
    void RemoveCloseAction(const void* owner);
    // Unescapes and puts the text in the label; false (nothing changed) without a text.
    bool ShowText(const std::optional<std::string>& text, std::string& shown);

    platform::Ref<platform::TextLabel> _description;
    platform::Ref<platform::Button> _closeButton;
    DefinitionData _data;
    platform::Ref<DefinitionController> _definitionController;
    std::vector<Registration> _registrations;
    std::function<void()> _hideAction;
};
