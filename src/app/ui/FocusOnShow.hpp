// A screen's or a popup's main control, focused when it is shown.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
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

    // Can take the focus now, or as soon as its object's components are woken (a screen's root
    // is shown before its controls).
    static bool CanFocus(const platform::Selectable& control);
    static bool CanFocus(const platform::SceneObject& object);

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

// The root's control to focus when it is shown.
void FocusWhenShown(platform::SceneObject& root, platform::Selectable& control);
