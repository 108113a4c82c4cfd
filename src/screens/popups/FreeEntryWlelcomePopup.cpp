/*
 * Starts a routine each time the popup is shown; it waits for the end of the frame, then activates
 * the content if there is one.
 */
#include "screens/popups/FreeEntryWlelcomePopup.hpp"

#include "platform/core/SceneObject.hpp"

void FreeEntryWlelcomePopup::SetContent(platform::SceneObject* content) {
    _content = platform::Ref<platform::SceneObject>(content);
}

void FreeEntryWlelcomePopup::OnShow() {
    StartRoutine(ShowContent());
}

platform::Routine FreeEntryWlelcomePopup::ShowContent() {
    co_await platform::EndOfFrame{};
    if (platform::SceneObject* content = _content.Get()) {
        content->SetActive(true);
    }
}
