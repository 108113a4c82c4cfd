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

    // Starts `xdg-open URL` as a detached child process; returns false (and logs) when
    // it could not be started.
    static bool OpenWithDesktop(const std::string& url);
};

} // namespace platform
