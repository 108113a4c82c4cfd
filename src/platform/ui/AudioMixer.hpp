#pragma once

#include "platform/ui/AudioClip.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct _SDL_AudioStream;

namespace platform {

// Mixes the sounds being played into a stereo float stream and keeps the audio clock: the
// seconds of sound produced so far. Each sound goes through an SDL audio stream that turns
// its channels and rate into the output's. The app's SDL output pulls from the mixer on SDL's
// audio thread, so sound never waits for a frame; without an output the clock follows the
// frames' real seconds (headless runs and tests). Every operation may be called from either
// thread.
class AudioMixer {
public:
    static constexpr int OutputRate = 44100;
    static constexpr int OutputChannels = 2;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    static AudioMixer& Shared();

    // Audio clock in seconds (the time the next produced sample will play at).
    double Clock() const;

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
    // Stops everything, sets the clock to 0 and lets the sound out again.
    void Reset();
    // While muted, voices play on silently: clips end when they would, the output is silence.
    void SetMuted(bool muted);
    bool Muted() const;

private:
    struct StreamFree {
        void operator()(_SDL_AudioStream* stream) const;
    };
    struct Voice {
        VoiceId id;
        std::shared_ptr<AudioClip> clip;
        std::unique_ptr<_SDL_AudioStream, StreamFree> stream;
        std::int64_t startFrame; // output frame at which it starts
        std::int64_t length;     // in output frames
        std::int64_t played = 0; // output frames produced
        std::int64_t fed = 0;    // clip frames handed to the stream
        float volume = 1;
        bool loop = false;
        bool done = false;
    };

    // Hands the stream clip frames, then silence after a clip that does not loop, until it
    // holds `frames` output frames.
    void Feed(Voice& voice, int frames);
    void MixLocked(float* out, int frames);

    mutable std::mutex _lock;
    std::vector<Voice> _voices;
    std::int64_t _framesMixed = 0;
    double _advanceRemainder = 0;
    VoiceId _nextId = 1;
    bool _muted = false;
    std::vector<float> _scratch;
    std::vector<float> _voiceScratch;
    std::vector<float> _silence;
};

} // namespace platform
