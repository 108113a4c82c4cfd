// The frame that shows which control has the keyboard focus.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Color.hpp"
#include "platform/ui/Graphic.hpp"

namespace platform {
class Scene;
class SceneObject;
class Selectable;
} // namespace platform

// A frame around a control, drawn while the control has the keyboard focus and the keyboard is
// in use: a fill colour alone would not show it on every button (the lit choices and the
// warnings have colours of their own). Light on dark backdrops, dark on light ones. A learner
// using the mouse or a finger sees no frame: it would read as a choice made.
class FocusFrame : public platform::Cloneable<FocusFrame, platform::Graphic> {
public:
    // Canvas units between the control's edge and the frame, and the frame's width.
    static constexpr float Gap = 4;
    static constexpr float Width = 5;

    // The control has the focus and can be used, and the keyboard is in use: the frame is drawn.
    bool Shows() const;
    // The shown event system's keyboard-in-use mark (false without one).
    static bool KeyboardInUse();
    bool Raycast(platform::Vector2) const override { return false; }
    void Populate(platform::DrawList2D& list) const override;

    // The colour of the nearest opaque panel behind the control (the app's background when
    // none).
    static platform::Color Backdrop(const platform::SceneObject& control);
    // The frame's colour over that backdrop.
    static platform::Color ColourOn(platform::Color backdrop);

protected:
    void OnShow() override;

private:
    platform::Selectable* Control() const;
};

// Puts a focus frame around the control.
FocusFrame& AddFocusFrame(platform::Scene& scene, platform::Selectable& control);
// Puts a focus frame around an object under a control (a part of it), drawn with the control's.
FocusFrame& AddFocusFrame(platform::Scene& scene, platform::SceneObject& around);
