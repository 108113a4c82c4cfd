/*
 * Adds one input-stage hook that begins the frame for input and text input, then moves the audio
 * clock, asks for another frame while voices are active, and runs the current event system last.
 */
#include "platform/ui/UiModule.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/AudioMixer.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/TextInput.hpp"

namespace platform {

namespace {

// Process-wide, so every engine shares it; false until set, which leaves the clock to the hook.
bool& OutputDrivesClock() {
    static bool drives = false;
    return drives;
}

} // namespace

void UiModule::Install(Engine& engine) {
    engine.AddStageHook(FrameStage::Input, [] {
        Input::BeginFrame();
        TextInput::BeginFrame();
        if (!OutputDrivesClock()) {
            AudioMixer::Shared().Advance(Time::UnscaledDeltaTime());
        }
        // Sound is fed, and its clock moves, frame by frame.
        if (AudioMixer::Shared().HasActiveVoices()) {
            Application::RequestFrame();
        }
        if (EventSystem* system = EventSystem::Current()) {
            system->Process();
        }
    });
}

void UiModule::SetAudioOutputDrivesClock(bool drives) {
    OutputDrivesClock() = drives;
}

} // namespace platform
