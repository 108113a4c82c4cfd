/*
 * Collects input events as they arrive and publishes them as one fixed snapshot per frame. The
 * Feed functions write the pending edges, the live held flags and the finger list; BeginFrame
 * copies these into the frame fields and clears the edges, and the mouse, key and touch getters
 * read only those frame fields. An event fed after BeginFrame therefore shows up at the next one.
 * Everything lives in a single static State without locking, so feeding and reading must not
 * overlap on different threads.
 */
#include "platform/ui/Input.hpp"

#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr int ButtonCount = 3;
// Sizes the key arrays from the last enumerator, so a Key added after F10 has to take its place
// here or its index falls outside them.
constexpr int KeyCount = static_cast<int>(Key::F10) + 1;

// Gathered between frames. Position carries over from frame to frame, while the wheel and the edge
// flags are cleared once BeginFrame has taken them.
struct Pending {
    Vector2 position;
    std::array<bool, ButtonCount> buttonDown{};
    std::array<bool, ButtonCount> buttonUp{};
    std::array<bool, KeyCount> keyDown{};
    std::array<bool, KeyCount> keyUp{};
    float wheel = 0.0f;
};

struct FingerState {
    int fingerId = 0;
    Vector2 position;
    Vector2 previousPosition;
    bool began = false;
    bool moved = false;
    // Set on lifting, whereas endReported is set once the Ended phase has been published; the
    // entry must outlive the first to reach the second.
    bool ended = false;
    bool endReported = false;
};

struct State {
    Pending pending;
    // Follows the events at once; buttonHeldNow is the copy that stays fixed for the frame.
    std::array<bool, ButtonCount> buttonHeld{};
    std::array<bool, KeyCount> keyHeld{};
    // This frame.
    Vector2 position;
    Vector2 delta;
    float wheel = 0.0f;
    std::array<bool, ButtonCount> buttonDown{};
    std::array<bool, ButtonCount> buttonUp{};
    std::array<bool, ButtonCount> buttonHeldNow{};
    std::array<bool, KeyCount> keyDown{};
    std::array<bool, KeyCount> keyUp{};
    std::array<bool, KeyCount> keyHeldNow{};
    std::vector<FingerState> fingers;
    std::vector<Touch> touches;
};

State& S() {
    static State state;
    return state;
}

bool ValidButton(int button) {
    return button >= 0 && button < ButtonCount;
}
int KeyIndex(Key key) {
    return static_cast<int>(key);
}

// Skips lifted fingers, so an id used again before its Ended phase is published gets a new entry
// instead of reviving the old one.
FingerState* FindFinger(int fingerId) {
    for (auto& finger : S().fingers) {
        if (finger.fingerId == fingerId && !finger.ended) {
            return &finger;
        }
    }
    return nullptr;
}

} // namespace

Vector2 Input::MousePosition() {
    return S().position;
}
Vector2 Input::MouseDelta() {
    return S().delta;
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && S().buttonHeldNow[button];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && S().buttonDown[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && S().buttonUp[button];
}
bool Input::GetKey(Key key) {
    return S().keyHeldNow[KeyIndex(key)];
}
bool Input::GetKeyDown(Key key) {
    return S().keyDown[KeyIndex(key)];
}
bool Input::GetKeyUp(Key key) {
    return S().keyUp[KeyIndex(key)];
}

float Input::GetAxis(std::string_view name) {
    if (name == "Mouse X") {
        return S().delta.x * MouseAxisSensitivity;
    }
    if (name == "Mouse Y") {
        // Negated because screen y grows downwards: moving up 20 pixels gives a delta of -20 and
        // an axis value of 2.
        return -S().delta.y * MouseAxisSensitivity;
    }
    return 0.0f;
}

int Input::TouchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& touches = S().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        return {};
    }
    return touches[static_cast<size_t>(index)];
}
// Refers to the live list, which the next BeginFrame clears and refills; copy it to keep touches
// longer.
const std::vector<Touch>& Input::Touches() {
    return S().touches;
}

void Input::FeedMouseMove(Vector2 position) {
    S().pending.position = position;
}

void Input::FeedMouseWheel(float notches) {
    // Summed, since several wheel events can arrive between two frames.
    S().pending.wheel += notches;
}

float Input::MouseScrollDelta() {
    return S().wheel;
}

void Input::FeedMouseButton(int button, bool down) {
    if (!ValidButton(button)) {
        return;
    }
    auto& s = S();
    // Only a change of state records an edge, so a repeated down event for a held button does not
    // count as a second press.
    if (down && !s.buttonHeld[button]) {
        s.pending.buttonDown[button] = true;
    } else if (!down && s.buttonHeld[button]) {
        s.pending.buttonUp[button] = true;
    }
    s.buttonHeld[button] = down;
}

void Input::FeedKey(Key key, bool down) {
    auto& s = S();
    const int k = KeyIndex(key);
    // Auto-repeat sends more down events while a key is held; comparing with keyHeld keeps
    // GetKeyDown to the first of them.
    if (down && !s.keyHeld[k]) {
        s.pending.keyDown[k] = true;
    } else if (!down && s.keyHeld[k]) {
        s.pending.keyUp[k] = true;
    }
    s.keyHeld[k] = down;
}

void Input::FeedTouchDown(int fingerId, Vector2 position) {
    if (FindFinger(fingerId) != nullptr) {
        // A second down for a finger still on the screen counts as a move, which keeps one live
        // entry per id.
        FeedTouchMove(fingerId, position);
        return;
    }
    FingerState finger;
    finger.fingerId = fingerId;
    finger.position = finger.previousPosition = position;
    finger.began = true;
    S().fingers.push_back(finger);
}

void Input::FeedTouchMove(int fingerId, Vector2 position) {
    if (FingerState* finger = FindFinger(fingerId)) {
        finger->position = position;
        finger->moved = true;
    }
}

void Input::FeedTouchUp(int fingerId, Vector2 position) {
    if (FingerState* finger = FindFinger(fingerId)) {
        finger->position = position;
        finger->ended = true;
    }
}

void Input::BeginFrame() {
    auto& s = S();
    // Needs the old position, so it comes before the assignment below.
    s.delta = s.pending.position - s.position;
    s.position = s.pending.position;
    s.wheel = s.pending.wheel;
    s.pending.wheel = 0.0f;
    s.buttonDown = s.pending.buttonDown;
    s.buttonUp = s.pending.buttonUp;
    // A button pressed and released between two frames reads as held during this one.
    for (int b = 0; b < ButtonCount; ++b) {
        s.buttonHeldNow[b] = s.buttonHeld[b] || s.buttonUp[b];
    }
    s.keyDown = s.pending.keyDown;
    s.keyUp = s.pending.keyUp;
    for (int k = 0; k < KeyCount; ++k) {
        // A key reads as held in the frame of its release too, so GetKey and GetKeyUp are both
        // true there.
        s.keyHeldNow[k] = s.keyHeld[k] || s.keyUp[k];
    }
    s.pending.buttonDown = {};
    s.pending.buttonUp = {};
    s.pending.keyDown = {};
    s.pending.keyUp = {};

    s.touches.clear();
    for (auto& finger : s.fingers) {
        Touch touch;
        touch.fingerId = finger.fingerId;
        touch.position = finger.position;
        touch.deltaPosition = finger.began ? Vector2{} : finger.position - finger.previousPosition;
        // Began is tested before ended, so a tap that goes down and up between two frames is
        // published as Began now and as Ended in the next frame.
        if (finger.began) {
            touch.phase = TouchPhase::Began;
        } else if (finger.ended) {
            touch.phase = TouchPhase::Ended;
            finger.endReported = true;
        } else if (finger.moved && touch.deltaPosition != Vector2{}) {
            touch.phase = TouchPhase::Moved;
        } else {
            touch.phase = TouchPhase::Stationary;
        }
        s.touches.push_back(touch);
        // The next delta is measured from the position just published.
        finger.previousPosition = finger.position;
        finger.began = false;
        finger.moved = false;
    }
    // A lifted finger is reported once as ended (a frame after it began at the earliest),
    // then forgotten.
    std::erase_if(s.fingers, [](const FingerState& f) { return f.endReported; });
}

void Input::Reset() {
    S() = State{};
}

} // namespace platform
