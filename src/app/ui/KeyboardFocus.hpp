// The app used from the keyboard: each screen and popup puts the focus on its main control when
// shown, a popup keeps the focus among its own controls while open and gives it back when it
// closes, Escape presses a popup's way out, and every button shows a frame while focused.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/OpacityGroup.hpp"

#include <cstdint>

namespace platform {
class Button;
class Scene;
class SceneObject;
class Selectable;
} // namespace platform

// On a screen's or a popup's root: focuses `first` when shown, or the first control under the
// root that can be used when `first` cannot. While the control is not there yet (a popup whose
// content comes a frame later) it tries again each frame. Shown under an open popup, it leaves
// the focus in the popup and hands its control to the popup to return to.
class FocusOnShow : public platform::Cloneable<FocusOnShow> {
public:
    platform::Ref<platform::Selectable> first;

    // Focuses again as when shown.
    void Refocus();

protected:
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    bool TryFocus();
    platform::Selectable* Target() const;

    bool _pending = false;
};

// Makes every other control of its canvas inert while it is the top-most open popup.
class UnderVeil : public platform::Cloneable<UnderVeil, platform::OpacityGroup> {};

// On a popup's root: while it is open and drawn over every other popup, only its own controls
// can be focused (the rest of its canvas is inert under the veil). Opening takes the focus away
// from what is under the veil; closing gives it back to the control focused before, or to the
// shown screen's main control.
class ModalPopup : public platform::Cloneable<ModalPopup> {
public:
    // The open popup drawn over the others (last in tree order), or nullptr.
    static ModalPopup* Top();

    bool IsOpen() const;
    bool Contains(const platform::SceneObject& object) const;
    // The control to focus when this popup closes.
    void SetReturnFocus(platform::SceneObject* object) { _returnFocus = platform::Ref(object); }

    // One Escape closes one popup or goes back one screen: the popup or screen that comes on
    // top in the same frame ignores it.
    static bool EscapeHandled();
    static void MarkEscapeHandled(platform::SceneObject& by);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

private:
    // Sets which controls of the popup's canvas can be reached, from the popup now on top.
    void UpdateVeil() const;

    platform::Ref<platform::SceneObject> _returnFocus;
};

// On a popup's button: Escape presses it (as Return would) while its popup is the top-most
// open one.
class PressedByEscape : public platform::Cloneable<PressedByEscape> {
protected:
    void OnFrame() override;
};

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
// The root's control to focus when it is shown.
void FocusWhenShown(platform::SceneObject& root, platform::Selectable& control);
// The popup's way out, pressed by Escape.
void PressOnEscape(platform::Button& button);
// Presses the button for this frame's Escape, which nothing else then takes.
void PressForEscape(platform::Button& button);
