/*
 * Collects typed text and editing keys in one shared state with two queues. While input is active,
 * fed items go to pending; BeginFrame moves them to events, which then stay unchanged until the
 * next BeginFrame or Reset. The composition bypasses the queues and can be read at once.
 */
#include "platform/ui/TextInput.hpp"

namespace platform {

namespace {

struct State {
    bool active = false;
    std::vector<TextInputEvent> pending;
    std::vector<TextInputEvent> events;
    std::string composition;
    TextInput::Backend backend;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void TextInput::Start(Vector2 position, Vector2 size) {
    State& s = S();
    s.active = true;
    if (s.backend) {
        s.backend(true, position, size);
    }
}

void TextInput::Stop() {
    State& s = S();
    if (!s.active) {
        return;
    }
    s.active = false;
    // Input not yet delivered is dropped, while events already handed out for this frame stay
    // readable.
    s.pending.clear();
    s.composition.clear();
    if (s.backend) {
        s.backend(false, {}, {});
    }
}

bool TextInput::Active() {
    return S().active;
}

const std::vector<TextInputEvent>& TextInput::Events() {
    return S().events;
}

const std::string& TextInput::Composition() {
    return S().composition;
}

void TextInput::FeedText(std::string_view utf8) {
    State& s = S();
    if (!s.active || utf8.empty()) {
        return;
    }
    // A committed text ends the composition it came from.
    s.composition.clear();
    s.pending.push_back({std::string(utf8), std::nullopt});
}

void TextInput::FeedEditKey(TextEditKey key) {
    State& s = S();
    if (s.active) {
        s.pending.push_back({{}, key});
    }
}

void TextInput::FeedComposition(std::string_view utf8) {
    State& s = S();
    if (s.active) {
        s.composition = utf8;
    }
}

void TextInput::SetBackend(Backend backend) {
    S().backend = std::move(backend);
}

void TextInput::BeginFrame() {
    State& s = S();
    s.events = std::move(s.pending);
    // A moved-from vector has no guaranteed content, so it is emptied before new input is added.
    s.pending.clear();
}

void TextInput::Reset() {
    // The back end stays set and is not called.
    State& s = S();
    s.active = false;
    s.pending.clear();
    s.events.clear();
    s.composition.clear();
}

} // namespace platform
