/*
 * Turns a left click on a text's link into a popup with its definition. The link under the pointer
 * gives a key, the controller looks the key up, and the controller's popup shows the result.
 */
#include "screens/glossary/ClickableText.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/EventData.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/TextLabel.hpp"
#include "screens/glossary/DefinitionController.hpp"
#include "screens/glossary/PopupPanel.hpp"

void ClickableText::SetDefinitionController(DefinitionController* controller) {
    _definitionController = platform::Ref<DefinitionController>(controller);
}

// A controller set before the first frame is kept; otherwise the scene is searched.
void ClickableText::OnFirstFrame() {
    DefinitionController::FindIfUnset(GetScene(), _definitionController);
}

void ClickableText::OnPointerClick(platform::PointerEventData& eventData) {
    if (eventData.button != platform::PointerButton::Left) {
        return;
    }
    const auto* label = GetComponent<platform::TextLabel>();
    if (label == nullptr) {
        return;
    }
    // The pointer as the input system has it now (the canvas is drawn over the screen, so
    // no camera is involved).
    const int link = label->FindIntersectingLink(platform::Input::MousePosition());
    // A negative index means the click missed every link.
    if (link < 0) {
        return;
    }
    DefinitionController* controller = _definitionController.Get();
    if (controller == nullptr) {
        platform::Log::Error("ClickableText on '", Object().Name(),
                             "': no definition controller in the scene");
        return;
    }
    if (PopupPanel* popup = controller->Popup()) {
        // An unknown key still opens the popup, with the empty record.
        popup->Show(controller->Get(label->LinkId(link)));
    }
}
