#pragma once
// Pointer, touch and key state for the current frame. A back end feeds events between
// frames (SDL events in the app, a test host in tests); BeginFrame, called by the frame
// loop before the event system runs, turns them into this frame's state.
//
// Screen coordinates are pixels, x to the right, y downwards.

#include "platform/core/Vector2.hpp"

#include <string_view>
#include <vector>

namespace platform {

enum class Key {
    Return,
    KeypadEnter,
    Tab,
    Escape,
    Space,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    PageUp,
    PageDown,
    F10,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // This frame's state.
    static Vector2 MousePosition();
    // Pointer movement since the previous frame.
    static Vector2 MouseDelta();
    // Wheel notches turned this frame, positive away from the user; a touchpad's two-finger
    // scroll and its pinch (sent as a wheel with Ctrl held) give fractions.
    static float MouseScrollDelta();
    static bool GetMouseButton(int button);     // held
    static bool GetMouseButtonDown(int button); // went down this frame
    static bool GetMouseButtonUp(int button);   // went up this frame
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // "Mouse X": horizontal pointer movement this frame times the axis sensitivity (0.1 per
    // pixel, the usual input setting); "Mouse Y" likewise upwards. Other names read 0.
    static float GetAxis(std::string_view name);
    static int TouchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    // Back end side: events since the previous frame.
    static void FeedMouseMove(Vector2 position);
    static void FeedMouseButton(int button, bool down);
    static void FeedMouseWheel(float notches);
    static void FeedKey(Key key, bool down);
    // A finger, by id: down, moved to a position, or lifted.
    static void FeedTouchDown(int fingerId, Vector2 position);
    static void FeedTouchMove(int fingerId, Vector2 position);
    static void FeedTouchUp(int fingerId, Vector2 position);
    // Frame loop: makes what was fed this frame's state.
    static void BeginFrame();
    // Forgets everything (tests, scene reload).
    static void Reset();

    static constexpr float MouseAxisSensitivity = 0.1f;
};

} // namespace platform
