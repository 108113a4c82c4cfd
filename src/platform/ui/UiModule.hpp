#pragma once

namespace platform {

class Engine;

// Wires the UI toolkit into an engine's frame: in the input stage, after the back end has
// delivered the frame's events, Input::BeginFrame, then the audio clock (moved by the
// frame's real seconds unless an audio output drives it), then the event system.
class UiModule {
public:
    // Call once per engine.
    static void Install(Engine& engine);

    // Set by an audio output that moves the mixer's clock itself.
    static void SetAudioOutputDrivesClock(bool drives);
};

} // namespace platform
