#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Vector2.hpp"

// Keeps its object a 1920x1080 frame in the middle of its parent (the canvas), scaled down as a
// whole where the canvas is narrower or shorter: a layout drawn in absolute boxes for that frame
// keeps its proportions, with margins around it. Covering, the frame grows in its own units to
// the canvas's whole size, its middle 1920x1080 still in view: a popup's veil covers the screen
// while its card keeps its size.
class ReferenceFrame : public platform::Cloneable<ReferenceFrame> {
public:
    platform::Vector2 reference{1920, 1080};
    bool cover = false;

    void Fit();

protected:
    void OnShow() override { Fit(); }
    void OnLateFrame() override { Fit(); }
};
