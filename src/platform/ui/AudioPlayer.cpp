/*
 * Drives voices in the shared mixer by id: one main voice, replaced on each scheduled play, and a
 * list of one-shots. Volume and loop are handed over when a voice starts, so later changes to
 * those fields do not reach it from here. Stop ends the main voice, while OnHide ends the
 * one-shots too.
 */
#include "platform/ui/AudioPlayer.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"

namespace platform {

void AudioPlayer::Play() {
    PlayScheduled(AudioClock());
}

void AudioPlayer::PlayScheduled(double time) {
    Stop();
    if (!clip) {
        Log::Warning("Audio player on '", Object().Name(), "' has no clip to play");
        return;
    }
    _voice = AudioMixer::Shared().Start(clip, time, volume, loop);
}

void AudioPlayer::PlayOneShot(std::shared_ptr<AudioClip> sound, float volumeScale) {
    if (!sound) {
        Log::Warning("Audio player on '", Object().Name(), "' was given no clip for a one-shot");
        return;
    }
    AudioMixer& mixer = AudioMixer::Shared();
    // Forgets finished one-shots first, so the list does not grow with each sound.
    std::erase_if(_oneShots, [&mixer](AudioMixer::VoiceId id) { return !mixer.IsActive(id); });
    _oneShots.push_back(mixer.Start(std::move(sound), mixer.Clock(), volume * volumeScale, false));
}

void AudioPlayer::Stop() {
    if (_voice != 0) {
        AudioMixer::Shared().Stop(_voice);
        _voice = 0;
    }
}

bool AudioPlayer::isPlaying() const {
    return _voice != 0 && AudioMixer::Shared().IsActive(_voice);
}

double AudioPlayer::time() const {
    return _voice != 0 ? AudioMixer::Shared().Position(_voice) : 0.0;
}

void AudioPlayer::OnHide() {
    Stop();
    for (AudioMixer::VoiceId id : _oneShots) {
        AudioMixer::Shared().Stop(id);
    }
    _oneShots.clear();
}

} // namespace platform
