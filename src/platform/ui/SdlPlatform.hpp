#pragma once

union SDL_Event;

namespace platform {

// The SDL side of input and sound, for the app's window back end.
class SdlPlatform {
public:
    // Hands one SDL event to Input (mouse, keys, fingers; window pixel coordinates, the
    // window being `width` x `height` pixels for finger positions).
    static void FeedEvent(const SDL_Event& event, int width, int height);

    // Opens the default sound device; false (logged) when there is none, and the audio
    // clock then follows frame time.
    static bool OpenAudio();
    // Tops the device's queue up from the mixer; call once per frame.
    static void PumpAudio();
    static void CloseAudio();
};

} // namespace platform
