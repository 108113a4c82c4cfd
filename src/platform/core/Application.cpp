#include "platform/core/Application.hpp"

namespace platform {
namespace {
bool quitRequested = false;
}

void Application::Quit() {
    quitRequested = true;
}
bool Application::QuitRequested() {
    return quitRequested;
}
void Application::ClearQuitRequest() {
    quitRequested = false;
}

} // namespace platform
