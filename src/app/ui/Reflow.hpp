#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/ui/LayoutMath.hpp"

#include <functional>

// Lays out its object's children for the size of the object's layout rectangle: when shown, and
// again whenever that size changes (a window resized, turned upright) or the canvas's text size
// does (a layout may give its texts the room they take). The layout is given the object's area
// from its top-left corner, in canvas units.
class Reflow : public platform::Cloneable<Reflow> {
public:
    std::function<void(const platform::UiRect& area)> layOut;

    // Lays out now, for the current size.
    void LayOutNow();

protected:
    void OnShow() override;
    void OnLateFrame() override;

private:
    void LayOutIfChanged();
    platform::Vector2 _laidOutFor{-1, -1};
    float _laidOutForTextScale = 0;
};

// Adds a Reflow to the object and lays out at once, for the canvas's size at build time.
Reflow& AddReflow(platform::SceneObject& object,
                  std::function<void(const platform::UiRect& area)> layOut);
