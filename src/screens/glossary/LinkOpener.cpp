/*
 * Finds the link under a left click and hands its identifier unchanged to the platform's URL
 * opener.
 */
#include "screens/glossary/LinkOpener.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/EventData.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UrlOpener.hpp"
#include "screens/glossary/MailOpener.hpp"

std::string LinkOpener::MyEscapeURL(std::string_view text) {
    return MailOpener::MyEscapeURL(text);
}

void LinkOpener::OnPointerClick(platform::PointerEventData& eventData) {
    if (eventData.button != platform::PointerButton::Left) {
        return;
    }
    const auto* label = GetComponent<platform::TextLabel>();
    // A missing label and a click beside the links both give -1, so the test below also protects
    // the use of label.
    const int link = label != nullptr ? label->FindIntersectingLink(eventData.position) : -1;
    if (link >= 0) {
        platform::UrlOpener::Open(label->LinkId(link));
    }
}
