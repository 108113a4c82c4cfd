#pragma once
// The immediate-mode debug overlay: off by default, toggled with F12 in the window. While it
// is visible, each frame's drawing step calls OnDebugOverlay on every shown component, which
// adds labels; the window's back end draws them with Dear ImGui, the headless one keeps them
// for tests to read.
#include "platform/core/Color.hpp"
#include "platform/gfx/ScreenRect.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene;

struct DebugLabel {
    ScreenRect rect;
    std::string text;
    Color color = Color::White();
};

class DebugOverlay {
public:
    static bool Visible();
    static void SetVisible(bool visible);
    static void Toggle() { SetVisible(!Visible()); }

    // Adds a label to this frame's overlay (only meaningful inside OnDebugOverlay).
    static void Label(const ScreenRect& rect, std::string_view text, Color color = Color::White());

    // Runs the overlay callbacks when visible and returns this frame's labels.
    static const std::vector<DebugLabel>& Collect(Scene& scene);
    static const std::vector<DebugLabel>& Labels();
};

} // namespace platform
