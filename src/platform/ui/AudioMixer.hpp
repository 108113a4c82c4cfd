#pragma once

#include "platform/ui/AudioClip.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Mixes the sounds being played into a stereo float stream and keeps the audio clock: the
// seconds of sound produced so far. The app's SDL output pulls from it every frame; without
// an output the clock follows the frames' real seconds (headless runs and tests).
class AudioMixer {
public:
    static constexpr int OutputRate = 44100;
    static constexpr int OutputChannels = 2;

    static AudioMixer& Shared();

    // Audio clock in seconds (the time the next produced sample will play at).
    double Clock() const { return static_cast<double>(_framesMixed) / OutputRate; }

    using VoiceId = std::uint64_t;
    // Starts clip at clock time `startTime` (now or earlier: at once).
    VoiceId Start(std::shared_ptr<AudioClip> clip, double startTime, float volume, bool loop);
    void Stop(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);
    // Playing or waiting for its start time.
    bool IsActive(VoiceId voice) const;
    // Whether any voice is.
    bool HasActiveVoices() const;
    // Seconds into the clip (0 while waiting).
    double Position(VoiceId voice) const;

    // Produces `frames` stereo frames into out (2 x frames floats) and moves the clock on.
    void Mix(float* out, int frames);
    // Moves the clock on by real seconds without an output (the mix is thrown away).
    void Advance(double seconds);
    // Stops everything and sets the clock to 0.
    void Reset();

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<AudioClip> clip;
        std::int64_t startFrame; // output frame at which it starts
        double position = 0;     // in clip frames
        float volume = 1;
        bool loop = false;
        bool done = false;
    };

    std::vector<Voice> _voices;
    std::int64_t _framesMixed = 0;
    double _advanceRemainder = 0;
    VoiceId _nextId = 1;
    std::vector<float> _scratch;
};

} // namespace platform
