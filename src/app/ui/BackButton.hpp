// The way back from a screen of the lesson's road to the one before it, by its "Retour" button or
// by Escape. The learner's choices stay in the session and on the screens.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/ui/LayoutMath.hpp"

#include <functional>

namespace platform {
class Button;
class SceneObject;
} // namespace platform

struct AppBuild;

// On a screen's way back: Escape presses it while its screen is shown and no popup is open over
// the screens. One Escape goes back one screen, and none when it closed a popup.
class PressedByEscapeOnScreen : public platform::Cloneable<PressedByEscapeOnScreen> {
protected:
    void OnFrame() override;
};

// A "Retour" button that hides the screen and shows the one previous() names at the moment it is
// pressed; the screen's layout places it at BackButtonPlace.
platform::Button& AddBackButton(AppBuild& app, platform::SceneObject& screen,
                                std::function<platform::SceneObject*()> previous);
// The way back's place in a screen's area: its top-left corner, inside the screen's margins.
platform::UiRect BackButtonPlace(const platform::UiRect& area);
