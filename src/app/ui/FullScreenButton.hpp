// A button that puts the window in full screen for a projector, and back; F11 does the same. Its
// label says what a press does ("Plein écran", "Fenêtre"), also after F11.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

#include <string>

namespace platform {
class Button;
struct RectLayout;
class SceneObject;
class TextLabel;
} // namespace platform

struct AppBuild;

class FullScreenButton : public platform::Cloneable<FullScreenButton> {
public:
    platform::Ref<platform::TextLabel> label;
    // The label while the window has its own size, and while it fills the screen.
    std::string toFullScreen;
    std::string toWindow;

    void Press();

protected:
    void OnShow() override;
    void OnFrame() override;

private:
    void ShowMode();

    bool _labelled = false;
    bool _labelledFull = false;
};

platform::Button& AddFullScreenButton(AppBuild& app, platform::SceneObject& parent,
                                      const platform::RectLayout& layout, float size);
