#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/ui/UiEventTarget.hpp"

#include <string>
#include <string_view>

// On the contact text: a click on an e-mail address link opens the mail program with a
// pre-filled subject and body; any other link is opened as it is.
class MailOpener : public platform::Cloneable<MailOpener>, public platform::UiEventTarget {
public:
    std::string _mailSubject = "Corvane/Meridal - Formulaire de contact";
    std::string _mailBody;

    // The platform's URL encoding with blanks written %20 instead of '+'.
    static std::string MyEscapeURL(std::string_view text);

    // An address (any identifier holding '@') opens a pre-filled mail; another is opened as is.
    void OpenLink(const std::string& identifier) const;

    void OnPointerClick(platform::PointerEventData& eventData) override;
};
