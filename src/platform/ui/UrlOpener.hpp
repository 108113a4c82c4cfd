#pragma once

#include <filesystem>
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

    // Starts `xdg-open URL` as a child process that is reaped later (in a browser, opens the
    // URL in a new tab); returns false (and
    // logs) when the URL is refused or the opener could not be started.
    static bool OpenWithDesktop(const std::string& url);
    // Only mail and web addresses are handed to the desktop: a URL could otherwise name a
    // local file or program, or be read by the opener as an option.
    static bool IsOpenable(std::string_view url);

    // Opens a page the app ships (its teacher's guide) in the desktop's browser, as a file://
    // URL through the same opener. Only an existing regular file named *.html with an absolute
    // path is opened; anything else is refused with a logged error and false.
    static bool OpenDocument(const std::filesystem::path& file);
    // The file:// URL of an absolute path, each byte outside A-Z a-z 0-9 - . _ ~ / encoded.
    static std::string FileUrl(const std::filesystem::path& file);

private:
    // Starts the opener on a URL already checked.
    static bool Spawn(const std::string& url);
};

} // namespace platform
