#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/ui/UiEventTarget.hpp"

#include <string>
#include <string_view>

// On a text: a click on a web link opens it as it is.
class LinkOpener : public platform::Cloneable<LinkOpener>, public platform::UiEventTarget {
public:
    // The same encoding as MailOpener::MyEscapeURL (not used when a link is opened).
    static std::string MyEscapeURL(std::string_view text);

    void OnPointerClick(platform::PointerEventData& eventData) override;
};
