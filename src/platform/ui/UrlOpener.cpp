#include "platform/ui/UrlOpener.hpp"

#include <cstring>
#include <iostream>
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

bool UrlOpener::OpenWithDesktop(const std::string& url) {
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    const int status = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (status != 0) {
        std::cerr << "Could not start xdg-open for a URL: " << std::strerror(status) << '\n';
        return false;
    }
    ReapFinishedChildren();
    Children().push_back(child);
    return true;
}

} // namespace platform
