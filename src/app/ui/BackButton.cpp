/*
 * Adds a button that swaps its screen for the one a callback names, and a component that lets
 * Escape press that same button. The component looks for the button on its own object, so the two
 * must sit together.
 */
#include "app/ui/BackButton.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/ui/KeyboardFocus.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Input.hpp"

using namespace platform;

void PressedByEscapeOnScreen::OnFrame() {
    // An open popup has first claim on Escape, so the screen under it stays where it is.
    if (!Input::GetKeyDown(Key::Escape) || ModalPopup::Top() != nullptr) {
        return;
    }
    Button* button = GetComponent<Button>();
    if (button == nullptr || !button->IsShown() || !button->IsInteractable()) {
        return;
    }
    // A popup closed by this Escape, or a screen already gone back by it, keeps it.
    if (!ModalPopup::EscapeHandled()) {
        PressForEscape(*button);
    }
}

Button& AddBackButton(AppBuild& app, SceneObject& screen, std::function<SceneObject*()> previous) {
    Button& back = AddButton(app, "BackButton", screen, ScreenLayout::Unplaced(),
                             app.texts.Text("screen.back"));
    back.Object().AddComponent<PressedByEscapeOnScreen>();
    // The target is asked for at each press, so it may change after the button is built. A null
    // answer, or a screen that is gone, leaves everything as it is.
    back.onClick.AddListener([screen = Ref<SceneObject>(screen), previous = std::move(previous)] {
        SceneObject* to = previous();
        if (screen && to != nullptr) {
            Switch(*screen, *to);
        }
    });
    return back;
}

platform::UiRect BackButtonPlace(const platform::UiRect& area) {
    return ScreenLayout::Anchor(ScreenLayout::Inset(area, {60, 40, 60, 40}), {0, 0}, {240, 80});
}
