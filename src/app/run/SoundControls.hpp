// The learner's hold on the sound: a switch on the entry screen that silences the whole session
// (kept while the app is open, never stored), and a stop button that takes the place of a
// narration's "listen" button while the narration plays.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

#include <functional>
#include <string>

namespace platform {
class Button;
class SceneObject;
class TextLabel;
} // namespace platform

struct AppBuild;

// Shows the switch's label for the mixer's state, whoever changed it.
class SoundSwitch : public platform::Cloneable<SoundSwitch> {
public:
    platform::Ref<platform::TextLabel> label;
    std::string on;
    std::string off;

    void Toggle();

protected:
    void OnShow() override;
    void OnFrame() override;

private:
    void Show();
};

// While `playing` says so, the stop button stands in the listen button's place; pressing it
// calls `stop`.
class NarrationStop : public platform::Cloneable<NarrationStop> {
public:
    platform::Ref<platform::Button> listen;
    platform::Ref<platform::Button> stopButton;
    std::function<bool()> playing;
    std::function<void()> stop;

protected:
    void OnFrame() override;
    void OnShow() override;

private:
    void Show(bool playing);
};

// The entry screen's "SoundButton".
platform::Button& AddSoundSwitch(AppBuild& app, platform::SceneObject& screen);
// Beside a listen button, its "StopButton" at the same place.
platform::Button& AddNarrationStop(AppBuild& app, platform::Button& listen,
                                   std::function<bool()> playing, std::function<void()> stop);
