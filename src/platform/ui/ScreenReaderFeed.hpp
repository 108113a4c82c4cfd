#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class SceneObject;
class TextLabel;

// Tells a screen reader what a sighted learner sees change: the title of the screen shown, the
// name of the control the keyboard moved to, the whole text of a popup that opens (or turns a
// page), each new line of a narration and each new message. Watched every frame rather than called
// by each screen, so that no screen can forget it. What changed in one frame is said as one
// message, in that order, handed to announce; in a browser the default sends it to the page's live
// region.
class ScreenReaderFeed : public Cloneable<ScreenReaderFeed> {
public:
    using Sink = std::function<void(const std::string&)>;

    // A screen says its title: the label given or, without one, its labels named "Heading" (the
    // screen's name) and "Title" (what it is about) or, without either, its first text.
    struct Screen {
        Ref<SceneObject> root;
        Ref<TextLabel> title;
    };
    std::vector<Screen> screens;
    // Popups, definitions: every text shown in them, in reading order.
    std::vector<Ref<SceneObject>> popups;
    // Labels whose new text is said as it comes: a narration's captions, a message such as the
    // outcome of a save.
    std::vector<Ref<TextLabel>> messages;
    Sink announce = DefaultSink();

    // The page's live region in a browser; nothing on a desktop (its screen readers read no
    // OpenGL window).
    static Sink DefaultSink();
    // The texts of the labels shown under an object, in reading order, joined by ". ".
    static std::string ShownText(const SceneObject& object);

protected:
    void OnFrame() override;

private:
    std::vector<std::string> _screenSaid;
    std::vector<std::string> _popupSaid;
    std::vector<std::string> _messageSaid;
    Ref<SceneObject> _focused;
};

} // namespace platform
