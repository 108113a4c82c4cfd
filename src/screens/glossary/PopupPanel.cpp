/*
 * Puts text into the popup's label and runs what happens when it closes. The two Show overloads
 * that take text go through ShowText first, so the text is in place before the object is
 * activated. ClosePopup either chains to another definition through SubPopup or ends in Hide.
 * Close actions take a separate path: closeAction holds the current list, while _registrations
 * records the owners behind each button listener, so that the listener can be found again.
 */
#include "screens/glossary/PopupPanel.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/Unescape.hpp"
#include "screens/glossary/DefinitionController.hpp"

#include <algorithm>

using platform::Log;

void PopupPanel::OnFirstFrame() {
    DefinitionController::FindIfUnset(GetScene(), _definitionController);
}

bool PopupPanel::ShowText(const std::optional<std::string>& text, std::string& shown) {
    if (!text) {
        return false;
    }
    platform::UnescapeResult result = platform::Unescape(*text);
    if (!result.error.empty()) {
        Log::Error("Popup text: ", result.error, "; the sequence is shown as written");
    }
    shown = std::move(result.text);
    // The output text is filled even without a label, because Show keeps it as the remembered
    // description.
    if (platform::TextLabel* label = _description.Get()) {
        label->SetText(shown);
    }
    return true;
}

void PopupPanel::Show(const DefinitionData& data) {
    std::string shown;
    if (!ShowText(data.Description, shown)) {
        return;
    }
    Show();
    _data = {data.Key, shown};
}

void PopupPanel::Show(const std::optional<std::string>& desciption) {
    std::string shown;
    if (!ShowText(desciption, shown)) {
        return;
    }
    Show();
}

void PopupPanel::Show() {
    Object().SetActive(true);
}

void PopupPanel::Hide() {
    // A hide action replaces the deactivation, so it has to take the popup off the screen itself.
    if (_hideAction) {
        _hideAction();
    } else {
        Object().SetActive(false);
    }
}

void PopupPanel::ClosePopup() {
    // A chained definition that cannot be shown must not keep the popup up for good.
    if (_data.Key == "galenicform" && SubPopup("excipient")) {
        return;
    }
    Hide();
}

bool PopupPanel::SubPopup(const std::string& nextKey) {
    DefinitionController* controller = _definitionController.Get();
    if (controller == nullptr) {
        Log::Error("PopupPanel '", Object().Name(), "': no definition controller to look up '",
                   nextKey, "'");
        return false;
    }
    const DefinitionData data = controller->Get(nextKey);
    // Tested here because Show silently ignores an entry without description, while true has to
    // mean that the popup was given a text.
    if (!data.Description) {
        Log::Error("PopupPanel '", Object().Name(), "': the glossary has no entry '", nextKey, "'");
        return false;
    }
    PopupPanel* popup = controller->Popup();
    if (popup == nullptr) {
        Log::Error("PopupPanel '", Object().Name(), "': the definition controller has no popup");
        return false;
    }
    popup->Show(data);
    return true;
}

// Each call adds a listener that holds its own copy of the whole list. After A and then B, the
// button has {A} and {A, B}, so one click runs A twice and B once.
void PopupPanel::AddCloseAction(const void* owner, std::function<void()> run) {
    closeAction.push_back({owner, std::move(run)});
    platform::Button* button = _closeButton.Get();
    if (button == nullptr) {
        return;
    }
    // The button gets the combined action as it stands now, as one listener.
    const std::vector<CloseAction> combined = closeAction;
    Registration registration;
    for (const CloseAction& action : combined) {
        registration.owners.push_back(action.owner);
    }
    registration.listener = button->onClick.AddListener([combined] {
        for (const CloseAction& action : combined) {
            action.run();
        }
    });
    _registrations.push_back(std::move(registration));
}

void PopupPanel::RemoveCloseAction(const void* owner) {
    // The owners are collected before this one is erased, since listeners are matched against the
    // full list, order included. With {A} and {A, B}, removing B drops the second listener and
    // leaves the list {A}, which a later removal of A matches; removing in the reverse of the
    // adding order therefore clears both.
    std::vector<const void*> current;
    for (const CloseAction& action : closeAction) {
        current.push_back(action.owner);
    }
    platform::Button* button = _closeButton.Get();
    // Every listener equal to the current combined action leaves the button.
    std::erase_if(_registrations, [&](const Registration& r) {
        if (r.owners != current) {
            return false;
        }
        if (button != nullptr) {
            button->onClick.RemoveListener(r.listener);
        }
        return true;
    });
    // The last registration of this owner leaves the combined action.
    const auto last = std::find_if(closeAction.rbegin(), closeAction.rend(),
                                   [owner](const CloseAction& a) { return a.owner == owner; });
    if (last != closeAction.rend()) {
        // base() of a reverse iterator points one element further on, so next() is needed to erase
        // the one found; from A, B, A, removing A leaves A, B.
        closeAction.erase(std::next(last).base());
    }
}

void PopupPanel::SetDescriptionLabel(platform::TextLabel* label) {
    _description = platform::Ref<platform::TextLabel>(label);
}

void PopupPanel::SetCloseButton(platform::Button* button) {
    _closeButton = platform::Ref<platform::Button>(button);
}

void PopupPanel::SetDefinitionController(DefinitionController* controller) {
    _definitionController = platform::Ref<DefinitionController>(controller);
}
