/*
 * Compares, once per frame, the texts now shown with those remembered from the frame before, and
 * gathers the differences into one message for the announce sink. Screens, popups and messages
 * each keep a list of last-said texts matched by index, while keyboard focus is compared by
 * object. Hidden or missing things count as empty text, which is remembered but not spoken.
 */
#include "platform/ui/ScreenReaderFeed.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/TextLabel.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The page's element with role "status" (index.html); a page without one, or a program run by
// node (the tests), hears nothing.
EM_JS(void, SetLiveRegionText, (const char* text), {
    const region = typeof document != "undefined" ? document.getElementById("live") : null;
    if (region) {
        region.textContent = UTF8ToString(text);
    }
});
#endif

namespace platform {

namespace {

bool Shown(const TextLabel& label) {
    return label.Enabled() && label.Object().ActiveInHierarchy() && !label.PlainText().empty();
}

std::string TitleOf(const SceneObject& screen, const TextLabel* title) {
    if (!screen.ActiveInHierarchy()) {
        return {};
    }
    // A title label given for the screen decides alone: while it is hidden or empty the screen
    // says nothing, and the other labels are not searched.
    if (title != nullptr) {
        return Shown(*title) ? title->PlainText() : std::string();
    }
    const std::vector<TextLabel*> labels = screen.GetComponentsInChildren<TextLabel>();
    std::string said;
    // The outer loop is over names, so the heading comes first wherever it sits in the tree. A
    // shown Heading "Unit 2" and Title "Rivers" give "Unit 2. Rivers"; a second label of the same
    // name is skipped.
    for (const char* name : {"Heading", "Title"}) {
        for (const TextLabel* label : labels) {
            if (label->Object().Name() == name && Shown(*label)) {
                said += (said.empty() ? "" : ". ") + label->PlainText();
                break;
            }
        }
    }
    if (!said.empty()) {
        return said;
    }
    for (const TextLabel* label : labels) {
        if (Shown(*label)) {
            return label->PlainText();
        }
    }
    return {};
}

void Append(std::string& message, const std::string& text) {
    if (text.empty()) {
        return;
    }
    if (!message.empty()) {
        message += "\n";
    }
    message += text;
}

// Said once each time its text becomes a new non-empty one.
void Watch(std::string& said, const std::string& now, std::string& message) {
    // An emptied text is stored too, so a popup that closes and reopens with the same words is
    // said again.
    if (now != said) {
        said = now;
        Append(message, now);
    }
}

} // namespace

ScreenReaderFeed::Sink ScreenReaderFeed::DefaultSink() {
#ifdef __EMSCRIPTEN__
    return [](const std::string& text) { SetLiveRegionText(text.c_str()); };
#else
    return {};
#endif
}

std::string ScreenReaderFeed::ShownText(const SceneObject& object) {
    std::string text;
    if (!object.ActiveInHierarchy()) {
        return text;
    }
    for (const TextLabel* label : object.GetComponentsInChildren<TextLabel>()) {
        if (Shown(*label)) {
            text += text.empty() ? "" : ". ";
            text += label->PlainText();
        }
    }
    return text;
}

void ScreenReaderFeed::OnFrame() {
    std::string message;
    // New entries start empty, so a screen added while shown is announced on this frame. Entries
    // pair by index: reordering the list makes texts look changed.
    _screenSaid.resize(screens.size());
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const SceneObject* screen = screens[i].root.Get();
        Watch(_screenSaid[i],
              screen != nullptr ? TitleOf(*screen, screens[i].title.Get()) : std::string(),
              message);
    }
    _popupSaid.resize(popups.size());
    for (std::size_t i = 0; i < popups.size(); ++i) {
        const SceneObject* popup = popups[i].Get();
        Watch(_popupSaid[i], popup != nullptr ? ShownText(*popup) : std::string(), message);
    }
    const EventSystem* events = EventSystem::Current();
    SceneObject* focused = events != nullptr ? events->CurrentSelectedGameObject() : nullptr;
    if (focused != _focused.Get()) {
        _focused = Ref<SceneObject>(focused);
        if (focused != nullptr) {
            Append(message, ShownText(*focused));
        }
    }
    _messageSaid.resize(messages.size());
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const TextLabel* caption = messages[i].Get();
        Watch(_messageSaid[i], caption != nullptr && Shown(*caption) ? caption->PlainText() : "",
              message);
    }
    // The texts are already marked as said here, so a sink set later does not hear them.
    if (!message.empty() && announce) {
        announce(message);
    }
}

} // namespace platform
