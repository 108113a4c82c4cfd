#pragma once

#include "platform/core/Color.hpp"

namespace Quillon::Utils {

class ColorUtils {
public:
    // color with its alpha replaced by alpha (not clamped).
    static platform::Color SetAlpha(platform::Color color, float alpha) {
        return {color.r, color.g, color.b, alpha};
    }
};

} // namespace Quillon::Utils
