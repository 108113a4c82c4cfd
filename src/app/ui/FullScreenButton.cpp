/*
 * Adds a button that toggles full screen and words it after the mode a press leads to. Pressing,
 * showing and each frame all go through ShowMode, which reads the window's real mode, so a change
 * made by other means is followed too.
 */
#include "app/ui/FullScreenButton.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/WindowMode.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TextLabel.hpp"

using namespace platform;

void FullScreenButton::Press() {
    WindowMode::ToggleFullScreen();
    ShowMode();
}

void FullScreenButton::OnShow() {
    // Forces the text to be set again on showing, even when the mode is the one last labelled.
    _labelled = false;
    ShowMode();
}

void FullScreenButton::OnFrame() {
    ShowMode();
}

void FullScreenButton::ShowMode() {
    const bool full = WindowMode::FullScreen();
    TextLabel* text = label.Get();
    // Runs every frame, so the text is only touched when the mode has changed. _labelled is needed
    // beside _labelledFull, which alone cannot say that no label was set yet.
    if (text == nullptr || (_labelled && full == _labelledFull)) {
        return;
    }
    text->SetText(full ? toWindow : toFullScreen);
    _labelled = true;
    _labelledFull = full;
}

Button& AddFullScreenButton(AppBuild& app, SceneObject& parent, const RectLayout& layout,
                            float size) {
    Button& button =
        AddButton(app, "FullScreenButton", parent, layout, app.texts.Text("app.fullScreen"), size);
    auto& mode = button.Object().AddComponent<FullScreenButton>();
    mode.label = Ref<TextLabel>(button.Object().GetComponentInChildren<TextLabel>(true));
    mode.toFullScreen = app.texts.Text("app.fullScreen");
    mode.toWindow = app.texts.Text("app.windowed");
    button.onClick.AddListener([mode = Ref<FullScreenButton>(mode)] {
        if (FullScreenButton* m = mode.Get()) {
            m->Press();
        }
    });
    return button;
}
