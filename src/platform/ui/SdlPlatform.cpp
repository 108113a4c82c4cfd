/*
 * Connects SDL to the UI: window events become Input and TextInput feeds, and an audio device
 * pulls its sound from the shared AudioMixer. FeedEvent takes one event at a time, converts its
 * position to drawable pixels and passes it on; its first call also installs the back end that
 * turns SDL's text input on and off. OpenAudio and CloseAudio work as a pair around one device id,
 * and tell UiModule whether the audio output drives its clock.
 */
#include "platform/ui/SdlPlatform.hpp"

#include "platform/core/Log.hpp"
#include "platform/ui/AudioMixer.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/TextInput.hpp"
#include "platform/ui/UiModule.hpp"

#include <SDL.h>

#include <optional>

namespace platform {

namespace {

// Keys outside this list give no value, and FeedEvent then feeds no key event for them.
std::optional<Key> KeyFor(SDL_Keycode code) {
    switch (code) {
    case SDLK_RETURN:
        return Key::Return;
    case SDLK_KP_ENTER:
        return Key::KeypadEnter;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_F10:
        return Key::F10;
    default:
        return std::nullopt;
    }
}

// The order differs from SDL's own, which numbers the middle button before the right one: here
// right is 1 and middle is 2.
int ButtonFor(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// The left and right arrows are in KeyFor as well, so one press of them reaches both Input and
// TextInput.
std::optional<TextEditKey> EditKeyFor(SDL_Keycode code) {
    switch (code) {
    case SDLK_BACKSPACE:
        return TextEditKey::Backspace;
    case SDLK_DELETE:
        return TextEditKey::Delete;
    case SDLK_LEFT:
        return TextEditKey::Left;
    case SDLK_RIGHT:
        return TextEditKey::Right;
    case SDLK_HOME:
        return TextEditKey::Home;
    case SDLK_END:
        return TextEditKey::End;
    default:
        return std::nullopt;
    }
}

// SDL starts with its text input on: it is turned off until a field asks for text, so that no
// input method holds keys back elsewhere and a phone shows its keyboard only for a field.
void HookTextInput(SDL_Window* window) {
    // Runs its body once per process, however many events arrive. The window of that first call is
    // the one the callback keeps.
    static bool hooked = false;
    if (hooked) {
        return;
    }
    hooked = true;
    SDL_StopTextInput();
    TextInput::SetBackend([window](bool active, Vector2 position, Vector2 size) {
        if (!active) {
            SDL_StopTextInput();
            return;
        }
        // The field's place in window points, where the input method shows its candidates.
        int windowWidth = 1;
        int width = 1;
        int height = 1;
        int windowHeight = 1;
        if (window != nullptr) {
            SDL_GetWindowSize(window, &windowWidth, &windowHeight);
            SDL_GL_GetDrawableSize(window, &width, &height);
        }
        // The inverse of the scale in FeedEvent, since SDL wants window points here: with a window
        // 1000 points wide and 2000 pixels drawable, sx is 0.5 and a field at x 300 is reported at
        // 150.
        const float sx =
            width > 0 ? static_cast<float>(windowWidth) / static_cast<float>(width) : 1;
        const float sy =
            height > 0 ? static_cast<float>(windowHeight) / static_cast<float>(height) : 1;
        SDL_Rect rect{static_cast<int>(position.x * sx), static_cast<int>(position.y * sy),
                      static_cast<int>(size.x * sx), static_cast<int>(size.y * sy)};
        // The rectangle is set before text input starts, so the input method already knows the
        // field's place when it opens.
        SDL_SetTextInputRect(&rect);
        SDL_StartTextInput();
    });
}

// Id 0 stands for no open device, as SDL returns 0 when opening fails and never for an opened one.
SDL_AudioDeviceID& Device() {
    static SDL_AudioDeviceID device = 0;
    return device;
}

// Runs on SDL's audio thread whenever the device wants sound, whatever the frame loop does.
void SDLCALL FillAudio(void* /*userData*/, Uint8* stream, int length) {
    // SDL gives the length in bytes, while the mixer is passed a count of frames, one float per
    // channel in each. With two channels, 8192 bytes would be 1024 frames.
    AudioMixer::Shared().Mix(reinterpret_cast<float*>(stream),
                             length / static_cast<int>(sizeof(float) * AudioMixer::OutputChannels));
}

} // namespace

void SdlPlatform::FeedEvent(const SDL_Event& event, SDL_Window* window) {
    HookTextInput(window);
    // With no window all four sizes stay 1, so both scales are 1 and mouse positions pass
    // unchanged.
    int windowWidth = 1;
    int windowHeight = 1;
    int width = 1;
    int height = 1;
    if (window != nullptr) {
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        SDL_GL_GetDrawableSize(window, &width, &height);
    }
    // High-DPI screens have more drawable pixels than window points.
    const float sx =
        windowWidth > 0 ? static_cast<float>(width) / static_cast<float>(windowWidth) : 1.0f;
    // Mouse events come in window points: in a window 800 points high with 1600 drawable pixels,
    // sy is 2 and y 100 becomes 200.
    const float sy =
        windowHeight > 0 ? static_cast<float>(height) / static_cast<float>(windowHeight) : 1.0f;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        Input::FeedMouseMove(
            {static_cast<float>(event.motion.x) * sx, static_cast<float>(event.motion.y) * sy});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The position goes in before the button, so that the press or release counts at the place
        // where it happened even if no motion event came first.
        Input::FeedMouseMove(
            {static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy});
        Input::FeedMouseButton(ButtonFor(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports the opposite sign; negating it keeps positive as away from the
        // user, as Input expects.
        const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                  ? -event.wheel.preciseY
                                  : event.wheel.preciseY;
        Input::FeedMouseWheel(notches);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (const auto key = KeyFor(event.key.keysym.sym)) {
            Input::FeedKey(*key, event.type == SDL_KEYDOWN);
        }
        // Held, an editing key repeats in a field.
        if (event.type == SDL_KEYDOWN) {
            if (const auto edit = EditKeyFor(event.key.keysym.sym)) {
                TextInput::FeedEditKey(*edit);
            }
        }
        break;
    case SDL_TEXTINPUT:
        TextInput::FeedText(event.text.text);
        break;
    case SDL_TEXTEDITING:
        TextInput::FeedComposition(event.edit.text);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window, not points, so they are
        // multiplied by the drawable size directly: 0.5 across 1080 pixels is 540.
        const Vector2 position{event.tfinger.x * static_cast<float>(width),
                               event.tfinger.y * static_cast<float>(height)};
        const int finger = static_cast<int>(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            Input::FeedTouchDown(finger, position);
        } else if (event.type == SDL_FINGERMOTION) {
            Input::FeedTouchMove(finger, position);
        } else {
            Input::FeedTouchUp(finger, position);
        }
        break;
    }
    default:
        break;
    }
}

bool SdlPlatform::OpenAudio() {
    // A repeated call leaves the open device as it is and reports success.
    if (Device() != 0) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("No audio: ", SDL_GetError());
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::OutputRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioMixer::OutputChannels;
    // Buffer length in sample frames: a larger one delays sound more, a smaller one calls
    // FillAudio more often.
    wanted.samples = 1024;
    wanted.callback = FillAudio;
    // SDL converts to whatever the device takes.
    Device() = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (Device() == 0) {
        Log::Warning("No audio device: ", SDL_GetError());
        // Gives back the successful SDL_InitSubSystem above, since SDL counts these calls and
        // CloseAudio does nothing while the id is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused; until this call FillAudio would not be asked for sound. The clock
    // is handed to the audio output only after that.
    SDL_PauseAudioDevice(Device(), 0);
    UiModule::SetAudioOutputDrivesClock(true);
    return true;
}

void SdlPlatform::CloseAudio() {
    if (Device() != 0) {
        // Closing comes before the subsystem quits. The id is then cleared, so that a second close
        // does nothing and OpenAudio can open a device again.
        SDL_CloseAudioDevice(Device());
        Device() = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        UiModule::SetAudioOutputDrivesClock(false);
    }
}

} // namespace platform
