#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Hands a URL to the desktop's opener (mail program, browser). The URL is passed as one
// argument to the opener program, never through a shell, so no character of it is
// interpreted. Tests replace the opener with a recorder.
class UrlOpener {
public:
    using Handler = std::function<void(const std::string& url)>;

    static void Open(std::string_view url);

    // Replaces the opener; an empty handler puts the desktop's opener back.
    static void SetHandler(Handler handler);

    // Starts `xdg-open URL` as a child process that is reaped later; returns false (and
    // logs) when the URL is refused or the opener could not be started.
    static bool OpenWithDesktop(const std::string& url);
    // Only mail and web addresses are handed to the desktop: a URL could otherwise name a
    // local file or program, or be read by the opener as an option.
    static bool IsOpenable(std::string_view url);
};

} // namespace platform
