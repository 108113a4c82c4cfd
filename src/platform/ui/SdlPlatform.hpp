#pragma once

union SDL_Event;
struct SDL_Window;

namespace platform {

// The SDL side of input and sound, for the app's window back end.
class SdlPlatform {
public:
    // Hands one SDL event to Input (mouse, keys, fingers), positions turned into the
    // window's drawable pixels (which the UI lays itself out in).
    static void FeedEvent(const SDL_Event& event, SDL_Window* window);

    // Opens the default sound device, which pulls sound from the mixer on SDL's audio
    // thread; false (logged) when there is none, and the audio clock then follows frame time.
    static bool OpenAudio();
    static void CloseAudio();
};

} // namespace platform
