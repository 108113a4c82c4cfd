#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/ui/AudioClip.hpp"
#include "platform/ui/AudioMixer.hpp"

#include <memory>
#include <vector>

namespace platform {

// Plays a clip through the shared mixer: at once, at a time of the audio clock, or as
// one-shots that overlap. Sounds stop when the player is hidden.
class AudioPlayer : public Cloneable<AudioPlayer> {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;

    AudioPlayer() = default;
    // The configured fields only: the sounds the original is playing stay its own.
    AudioPlayer(const AudioPlayer& other)
        : Cloneable(other), clip(other.clip), volume(other.volume), loop(other.loop) {}

    // The audio clock (seconds), shared by every player.
    static double AudioClock() { return AudioMixer::Shared().Clock(); }

    // Restarts the clip from its beginning.
    void Play();
    // Starts the clip when the audio clock reaches `time` (at once if that has passed).
    void PlayScheduled(double time);
    // Schedules the clip at `time` as well, behind what the player already plays or waits to
    // play, which goes on: sounds queued on the audio clock, none waiting for a frame. Stop()
    // stops them all.
    void PlayScheduledAfter(double time);
    // Plays another sound on top without stopping this one's clip.
    void PlayOneShot(std::shared_ptr<AudioClip> sound, float volumeScale = 1.0f);
    // Stops the clip (one-shots play on).
    void Stop();
    // The clip (or one queued behind it) is playing or scheduled.
    bool isPlaying() const;
    // Seconds into the sound playing now.
    double time() const;

protected:
    void OnHide() override;

private:
    AudioMixer::VoiceId _voice = 0;
    // Sounds scheduled before `_voice` that may still play, in start order.
    std::vector<AudioMixer::VoiceId> _earlier;
    std::vector<AudioMixer::VoiceId> _oneShots;
};

} // namespace platform
