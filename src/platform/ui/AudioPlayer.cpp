/*
 * Plays one main clip, the clips queued ahead of it and overlapping one-shots as voices of the
 * shared mixer, keeping only their ids. The voice scheduled last sits in _voice, where 0 means
 * none, and those before it in _earlier. Ids of ended sounds are dropped when the next one is
 * queued.
 */
#include "platform/ui/AudioPlayer.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"

#include <algorithm>

namespace platform {

void AudioPlayer::Play() {
    PlayScheduled(AudioClock());
}

void AudioPlayer::PlayScheduled(double time) {
    // Comes before the clip check, so a player without a clip falls silent too.
    Stop();
    if (!clip) {
        Log::Warning("Audio player on '", Object().Name(), "' has no clip to play");
        return;
    }
    _voice = AudioMixer::Shared().Start(clip, time, volume, loop);
}

void AudioPlayer::PlayScheduledAfter(double time) {
    if (!clip) {
        Log::Warning("Audio player on '", Object().Name(), "' has no clip to play");
        return;
    }
    AudioMixer& mixer = AudioMixer::Shared();
    std::erase_if(_earlier, [&mixer](AudioMixer::VoiceId id) { return !mixer.IsActive(id); });
    // The voice moves over even if it has ended; the next call's clean-up then drops it.
    if (_voice != 0) {
        _earlier.push_back(_voice);
    }
    _voice = mixer.Start(clip, time, volume, loop);
}

void AudioPlayer::PlayOneShot(std::shared_ptr<AudioClip> sound, float volumeScale) {
    if (!sound) {
        Log::Warning("Audio player on '", Object().Name(), "' was given no clip for a one-shot");
        return;
    }
    AudioMixer& mixer = AudioMixer::Shared();
    std::erase_if(_oneShots, [&mixer](AudioMixer::VoiceId id) { return !mixer.IsActive(id); });
    // The volume is multiplied once, at the start: 0.5 with a scale of 0.5 plays at 0.25.
    _oneShots.push_back(mixer.Start(std::move(sound), mixer.Clock(), volume * volumeScale, false));
}

void AudioPlayer::Stop() {
    for (AudioMixer::VoiceId id : _earlier) {
        AudioMixer::Shared().Stop(id);
    }
    _earlier.clear();
    if (_voice != 0) {
        AudioMixer::Shared().Stop(_voice);
        _voice = 0;
    }
}

bool AudioPlayer::isPlaying() const {
    const AudioMixer& mixer = AudioMixer::Shared();
    return (_voice != 0 && mixer.IsActive(_voice)) ||
           std::any_of(_earlier.begin(), _earlier.end(),
                       [&mixer](AudioMixer::VoiceId id) { return mixer.IsActive(id); });
}

double AudioPlayer::time() const {
    const AudioMixer& mixer = AudioMixer::Shared();
    // A waiting voice is at 0, so the first active one past 0 is taken as the sound playing now.
    for (AudioMixer::VoiceId id : _earlier) {
        if (mixer.IsActive(id) && mixer.Position(id) > 0.0) {
            return mixer.Position(id);
        }
    }
    return _voice != 0 ? mixer.Position(_voice) : 0.0;
}

// Stop() leaves one-shots playing, so hiding ends them separately.
void AudioPlayer::OnHide() {
    Stop();
    for (AudioMixer::VoiceId id : _oneShots) {
        AudioMixer::Shared().Stop(id);
    }
    _oneShots.clear();
}

} // namespace platform
