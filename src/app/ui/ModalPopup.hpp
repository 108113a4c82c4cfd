// Popups over the screens: one on top keeps the focus among its own controls and gives it back
// when it closes, and Escape presses its way out.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/OpacityGroup.hpp"

namespace platform {
class Button;
class SceneObject;
} // namespace platform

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

// The popup's way out, pressed by Escape.
void PressOnEscape(platform::Button& button);
// Presses the button for this frame's Escape, which nothing else then takes.
void PressForEscape(platform::Button& button);
