/*
 * Sends a URL either to the handler that was set or to the desktop: xdg-open as a child process,
 * or a new tab in a browser build. Open and OpenDocument both look for the handler first; Spawn is
 * the shared last step and checks nothing, so its callers do. Children already started are
 * remembered and reaped at later spawns.
 */
#include "platform/ui/UrlOpener.hpp"

#include "platform/core/Log.hpp"

#include <cstring>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

#ifdef __EMSCRIPTEN__
// A new tab that gets no handle back to the app's page; a program run by node (the tests) has
// no tabs.
EM_JS(void, OpenInNewTab, (const char* url), {
    if (typeof window != "undefined") {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    }
});
#endif

namespace platform {

namespace {

UrlOpener::Handler& CurrentHandler() {
    static UrlOpener::Handler handler;
    return handler;
}

#ifndef __EMSCRIPTEN__

// Openers started earlier and not yet reaped; collected without blocking the frame.
std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

// With WNOHANG, waitpid gives 0 while the child still runs, its pid once reaped and -1 on an
// error; anything but 0 drops the entry.
void ReapFinishedChildren() {
    auto& children = Children();
    std::erase_if(children, [](pid_t child) {
        int status = 0;
        return waitpid(child, &status, WNOHANG) != 0;
    });
}
#endif

} // namespace

// A handler gets the text as given: the scheme check belongs to OpenWithDesktop.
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

std::string UrlOpener::FileUrl(const std::filesystem::path& file) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : file.string()) {
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || std::strchr("-._~/", c) != nullptr;
        // strchr also finds the terminating zero of its list, so a zero byte has to be excluded by
        // hand.
        if (kept && byte != 0) {
            url += c;
        } else {
            url += '%';
            url += Hex[byte >> 4];
            url += Hex[byte & 0xF];
        }
    }
    return url;
}

bool UrlOpener::OpenDocument(const std::filesystem::path& file) {
    std::error_code error;
    if (!file.is_absolute() || file.extension() != ".html" ||
        !std::filesystem::is_regular_file(file, error)) {
        Log::Error("Document not opened: '", file.string(),
                   "' is not an existing .html file named by an absolute path");
        return false;
    }
    const std::string url = FileUrl(file);
    if (CurrentHandler()) {
        CurrentHandler()(url);
        return true;
    }
    return Spawn(url);
}

bool UrlOpener::OpenWithDesktop(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Error("URL not opened: only mailto:, http:// and https:// addresses are handed to "
                   "the desktop (got '",
                   url, "')");
        return false;
    }
    return Spawn(url);
}

bool UrlOpener::Spawn(const std::string& url) {
#ifdef __EMSCRIPTEN__
    OpenInNewTab(url.c_str());
    return true;
#else
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    const int status = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself; 0 tells that a child was started, not that the
    // page opened.
    if (status != 0) {
        Log::Error("Could not start xdg-open for a URL: ", std::strerror(status));
        return false;
    }
    ReapFinishedChildren();
    Children().push_back(child);
    return true;
#endif
}

} // namespace platform
