/*
 * Sends a URL either to an installed handler or to xdg-open, started as a child process. The
 * scheme check belongs to the desktop path, so a handler receives each URL as given.
 */
#include "platform/ui/UrlOpener.hpp"

#include "platform/core/Log.hpp"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace platform {

namespace {

UrlOpener::Handler& CurrentHandler() {
    static UrlOpener::Handler handler;
    return handler;
}

// Openers started earlier and not yet reaped; collected without blocking the frame.
std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

void ReapFinishedChildren() {
    auto& children = Children();
    std::erase_if(children, [](pid_t child) {
        int status = 0;
        // WNOHANG makes waitpid return 0 for a child still running, which stays listed. A reaped
        // child or an error gives a nonzero result and leaves the list.
        return waitpid(child, &status, WNOHANG) != 0;
    });
}

} // namespace

void UrlOpener::Open(std::string_view url) {
    const std::string text(url);
    if (CurrentHandler()) {
        CurrentHandler()(text);
    } else {
        OpenWithDesktop(text);
    }
}

void UrlOpener::SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}

bool UrlOpener::IsOpenable(std::string_view url) {
    for (const std::string_view scheme : {"mailto:", "http://", "https://"}) {
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) {
            return true;
        }
    }
    return false;
}

bool UrlOpener::OpenWithDesktop(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Error("URL not opened: only mailto:, http:// and https:// addresses are handed to "
                   "the desktop (got '",
                   url, "')");
        return false;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    const int status = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so that value and not errno goes to strerror.
    if (status != 0) {
        Log::Error("Could not start xdg-open for a URL: ", std::strerror(status));
        return false;
    }
    // Finished openers are collected here, at the next successful start.
    ReapFinishedChildren();
    Children().push_back(child);
    return true;
}

} // namespace platform
