/*
 * Draws a text block on its panel, converting reference pixels to screen pixels again at each
 * paint.
 */
#include "app/demo/DemoText.hpp"

#include "platform/gfx/DrawList2D.hpp"
#include "platform/gfx/Graphics.hpp"

using namespace platform;

// Height alone decides: a screen 1440 high gives 1.33, whatever its width.
float ReferenceScale() {
    return Graphics::Device().ScreenSize().y / 1080.0f;
}

void DemoText::Paint(DrawList2D& list) {
    const float scale = ReferenceScale();
    _panel = {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
    // Scaled in a copy: resizing the runs themselves would compound at every paint.
    std::vector<TextRun> scaled = runs;
    for (TextRun& run : scaled) {
        run.style.size *= scale;
    }
    const float inset = padding * scale;
    const ScreenRect box{_panel.x + inset, _panel.y + inset, _panel.width - 2 * inset,
                         _panel.height - 2 * inset};
    _layout = LayOutText(FontLibrary::Shared(), scaled, box, {.align = align});
    list.AddRect(_panel, panelColor);
    list.AddText(_layout);
}
