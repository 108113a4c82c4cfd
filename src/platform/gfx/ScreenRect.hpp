#pragma once

namespace platform {

// A rectangle in screen pixels: top-left corner, x to the right, y downwards.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    friend constexpr bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

} // namespace platform
