#include "platform/ui/SdlPlatform.hpp"

#include "platform/core/Log.hpp"
#include "platform/ui/AudioMixer.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/UiModule.hpp"

#include <SDL.h>

#include <optional>

namespace platform {

namespace {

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

SDL_AudioDeviceID& Device() {
    static SDL_AudioDeviceID device = 0;
    return device;
}

// Runs on SDL's audio thread whenever the device wants sound, whatever the frame loop does.
void SDLCALL FillAudio(void* /*userData*/, Uint8* stream, int length) {
    AudioMixer::Shared().Mix(reinterpret_cast<float*>(stream),
                             length / static_cast<int>(sizeof(float) * AudioMixer::OutputChannels));
}

} // namespace

void SdlPlatform::FeedEvent(const SDL_Event& event, SDL_Window* window) {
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
    const float sy =
        windowHeight > 0 ? static_cast<float>(height) / static_cast<float>(windowHeight) : 1.0f;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        Input::FeedMouseMove(
            {static_cast<float>(event.motion.x) * sx, static_cast<float>(event.motion.y) * sy});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        Input::FeedMouseMove(
            {static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy});
        Input::FeedMouseButton(ButtonFor(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: {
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
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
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
    wanted.samples = 1024;
    wanted.callback = FillAudio;
    // SDL converts to whatever the device takes.
    Device() = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (Device() == 0) {
        Log::Warning("No audio device: ", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(Device(), 0);
    UiModule::SetAudioOutputDrivesClock(true);
    return true;
}

void SdlPlatform::CloseAudio() {
    if (Device() != 0) {
        SDL_CloseAudioDevice(Device());
        Device() = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        UiModule::SetAudioOutputDrivesClock(false);
    }
}

} // namespace platform
