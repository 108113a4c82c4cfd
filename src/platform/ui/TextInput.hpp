#pragma once
// Text typed into a field: the characters a keyboard or an input method commits (accents, dead
// keys, compose sequences, a phone's keyboard), the editing keys in the order they came with
// their auto-repeats, and the input method's composition still under way. A back end feeds them
// between frames while a field has asked for text (SDL's text input events in the app, a test
// host in tests); BeginFrame makes them this frame's.

#include "platform/core/Vector2.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextEditKey { Backspace, Delete, Left, Right, Home, End };

// Committed text (UTF-8), or an editing key.
struct TextInputEvent {
    std::string text;
    std::optional<TextEditKey> key;
};

class TextInput {
public:
    // A field asks for text; `position` and `size` (screen pixels) are where the input method
    // puts its candidates. Stop ends it; nothing is fed while stopped.
    static void Start(Vector2 position, Vector2 size);
    static void Stop();
    static bool Active();
    // This frame's text and keys, in the order they came.
    static const std::vector<TextInputEvent>& Events();
    // The input method's text not committed yet (empty when none).
    static const std::string& Composition();

    // Back end side.
    static void FeedText(std::string_view utf8);
    static void FeedEditKey(TextEditKey key);
    static void FeedComposition(std::string_view utf8);
    // Called when text input starts (true, with the field's place) or stops (false): the back
    // end turns its own text input on or off (a phone shows or hides its keyboard).
    using Backend = std::function<void(bool active, Vector2 position, Vector2 size)>;
    static void SetBackend(Backend backend);
    // Frame loop: makes what was fed this frame's events.
    static void BeginFrame();
    // Forgets everything (tests, scene reload).
    static void Reset();
};

} // namespace platform
