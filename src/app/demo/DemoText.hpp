#pragma once
#include "platform/gfx/Painter2D.hpp"
#include "platform/gfx/ScreenRect.hpp"
#include "platform/gfx/TextLayout.hpp"

#include <vector>

// How many screen pixels one pixel of the 1920x1080 reference frame covers.
float ReferenceScale();

// A text block on a panel, placed in the 1920x1080 reference frame and scaled to the screen.
class DemoText : public platform::Cloneable<DemoText, platform::Painter2D> {
public:
    std::vector<platform::TextRun> runs;
    platform::ScreenRect rect; // reference pixels
    platform::Color panelColor = platform::Color(0.05f, 0.07f, 0.1f, 0.78f);
    float padding = 28;
    platform::TextAlign align = platform::TextAlign::Left;

    // The layout as last painted, in screen pixels.
    const platform::TextLayout& Layout() const { return _layout; }
    // The panel as last painted, in screen pixels.
    const platform::ScreenRect& ScreenPanel() const { return _panel; }

    void Paint(platform::DrawList2D& list) override;

private:
    platform::TextLayout _layout;
    platform::ScreenRect _panel;
};
