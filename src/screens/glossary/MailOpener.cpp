/*
 * Opens the link under a left click, as a mail draft when its identifier holds an '@'.
 * OnPointerClick finds the link and passes its identifier to OpenLink, which encodes the subject
 * and body with MyEscapeURL.
 */
#include "screens/glossary/MailOpener.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/EventData.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UrlEncoding.hpp"
#include "platform/ui/UrlOpener.hpp"

std::string MailOpener::MyEscapeURL(std::string_view text) {
    // The encoder has already turned every '+' of the text into %2b, so the only '+' left
    // stand for blanks.
    std::string encoded = platform::EscapeUrl(text);
    std::string result;
    // A lower bound only, since each blank grows from one character to three: "a+b" becomes
    // "a%20b".
    result.reserve(encoded.size());
    for (const char c : encoded) {
        if (c == '+') {
            result += "%20";
        } else {
            result += c;
        }
    }
    return result;
}

void MailOpener::OnPointerClick(platform::PointerEventData& eventData) {
    if (eventData.button != platform::PointerButton::Left) {
        return;
    }
    platform::Log::Info("On Pointer Click");
    const auto* label = GetComponent<platform::TextLabel>();
    const int link = label != nullptr ? label->FindIntersectingLink(eventData.position) : -1;
    if (link < 0) {
        return;
    }
    platform::Log::Info("Find Intersect Link Good");
    OpenLink(label->LinkId(link));
}

void MailOpener::OpenLink(const std::string& identifier) const {
    if (identifier.find('@') != std::string::npos) {
        // Subject and body are encoded because a bare '&' in either would end its field and start
        // another.
        platform::UrlOpener::Open("mailto:" + identifier + "?subject=" + MyEscapeURL(_mailSubject) +
                                  "&body=" + MyEscapeURL(_mailBody));
    } else {
        platform::UrlOpener::Open(identifier);
    }
}
