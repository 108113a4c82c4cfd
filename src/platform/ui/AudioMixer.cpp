/*
 * Mixes playing clips into interleaved float output and keeps a clock that counts the output
 * frames mixed. Start places a voice on that clock; MixLocked then pulls each voice's clip through
 * its own SDL stream, which converts channels and rate, and adds the result to the block. Mix
 * fills a caller's buffer, while Advance runs the same mixing into a scratch buffer to move time
 * without output. Both take _lock before calling MixLocked, which relies on it for the voices, the
 * clock and the scratch buffers.
 */
#include "platform/ui/AudioMixer.hpp"

#include "platform/core/Log.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int OutputFrameBytes = static_cast<int>(sizeof(float)) * AudioMixer::OutputChannels;
// Clip frames handed to a voice's stream at a time.
constexpr int FeedFrames = 1024;

} // namespace

void AudioMixer::StreamFree::operator()(_SDL_AudioStream* stream) const {
    SDL_FreeAudioStream(stream);
}

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

// Built on the first call and kept until the program ends.
AudioMixer& AudioMixer::Shared() {
    static AudioMixer mixer;
    return mixer;
}

// Moves in steps of whole mixed blocks, and goes back to 0 on Reset.
double AudioMixer::Clock() const {
    const std::lock_guard guard(_lock);
    return static_cast<double>(_framesMixed) / OutputRate;
}

// startTime is in seconds on Clock(). An id is handed out even when nothing can be played;
// IsActive is then false for it and Position returns 0, so callers need no special case.
AudioMixer::VoiceId AudioMixer::Start(std::shared_ptr<AudioClip> clip, double startTime,
                                      float volume, bool loop) {
    // Decoded here, outside the lock the sound thread mixes under.
    if (clip) {
        clip->data();
    }
    const std::lock_guard guard(_lock);
    const VoiceId id = _nextId++;
    if (!clip || clip->samples() == 0) {
        return id; // nothing to play: the voice is over at once
    }
    std::unique_ptr<_SDL_AudioStream, StreamFree> stream(
        SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), clip->frequency(),
                           AUDIO_F32SYS, OutputChannels, OutputRate));
    if (!stream) {
        Log::Error("Audio clip '", clip->name(), "': cannot be played (", clip->channels(),
                   " channels, ", clip->frequency(), " Hz): ", SDL_GetError());
        return id;
    }
    // A start in the past becomes the current frame, so a late clip plays from its beginning and
    // is not cut. With an output rate of 48000, startTime 1.5 is frame 72000.
    const auto startFrame =
        std::max(_framesMixed, static_cast<std::int64_t>(std::llround(startTime * OutputRate)));
    // The clip's length in output frames, the unit of played. At an output rate of 48000, a clip
    // of 22050 frames at 44100 Hz lasts 24000.
    const auto length = static_cast<std::int64_t>(
        std::llround(static_cast<double>(clip->samples()) * OutputRate / clip->frequency()));
    Voice voice{id, std::move(clip), std::move(stream), startFrame, length};
    voice.volume = volume;
    voice.loop = loop;
    _voices.push_back(std::move(voice));
    return id;
}

// Dropping the voice also frees its stream and its hold on the clip. An id that is unknown or
// already over changes nothing.
void AudioMixer::Stop(VoiceId voice) {
    const std::lock_guard guard(_lock);
    std::erase_if(_voices, [voice](const Voice& v) { return v.id == voice; });
}

// Takes effect from the next mixed block, because the volume is applied while mixing and not to
// what the stream holds.
void AudioMixer::SetVolume(VoiceId voice, float volume) {
    const std::lock_guard guard(_lock);
    for (Voice& v : _voices) {
        if (v.id == voice) {
            v.volume = volume;
        }
    }
}

// A voice still waiting for its start time counts as active. One that has played out is gone from
// the list.
bool AudioMixer::IsActive(VoiceId voice) const {
    const std::lock_guard guard(_lock);
    return std::any_of(_voices.begin(), _voices.end(),
                       [voice](const Voice& v) { return v.id == voice && !v.done; });
}

bool AudioMixer::HasActiveVoices() const {
    return std::any_of(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.done; });
}

// Counts frames already mixed, so it is 0 before the start and again once the voice has been
// removed. A looping voice wraps at the clip's length: 5 seconds played of a 2-second clip gives
// 1.
double AudioMixer::Position(VoiceId voice) const {
    const std::lock_guard guard(_lock);
    for (const Voice& v : _voices) {
        if (v.id == voice) {
            const double seconds = static_cast<double>(v.played) / OutputRate;
            return v.loop ? std::fmod(seconds, v.clip->length()) : seconds;
        }
    }
    return 0.0;
}

// Tops the stream up until it can deliver the given number of output frames. fed counts clip
// frames and played output frames, so the two must not be compared directly.
void AudioMixer::Feed(Voice& voice, int frames) {
    const AudioClip& clip = *voice.clip;
    const std::int64_t length = clip.samples();
    const auto channels = static_cast<size_t>(clip.channels());
    while (SDL_AudioStreamAvailable(voice.stream.get()) < frames * OutputFrameBytes) {
        // Start refuses empty clips, so the modulo never divides by zero. A looping clip of 1500
        // frames is fed as 1024, then 476, then from frame 0 again.
        const std::int64_t at = voice.loop ? voice.fed % length : voice.fed;
        const float* from = nullptr;
        int count = FeedFrames;
        if (at < length) {
            from = clip.data().data() + static_cast<size_t>(at) * channels;
            count = static_cast<int>(std::min<std::int64_t>(FeedFrames, length - at));
        } else {
            // The stream's resampler holds back the clip's last frames until more follow (a
            // flush drops some of them), so silence pushes them out.
            _silence.resize(static_cast<size_t>(FeedFrames) * channels);
            // The silence has the clip's own channel layout because it enters on the stream's
            // input side. It is only read, so resize's zeros stay zeros.
            from = _silence.data();
        }
        if (SDL_AudioStreamPut(voice.stream.get(), from,
                               count * static_cast<int>(channels * sizeof(float))) != 0) {
            Log::Error("Audio clip '", clip.name(), "': cannot be played: ", SDL_GetError());
            // Ends the voice: MixLocked skips it in this block and removes it at the end.
            voice.done = true;
            return;
        }
        voice.fed += count;
    }
}

// The caller must hold _lock. Overwrites out with the next block, then moves the clock past it.
void AudioMixer::MixLocked(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * OutputChannels, 0.0f);
    for (Voice& voice : _voices) {
        // Where in this block the voice begins. With 1000 frames mixed, a block of 512 and a start
        // at 1200, offset is 200 and 312 frames are wanted. A start beyond the block gives offset
        // 512 and nothing wanted, so the voice waits.
        const auto offset =
            static_cast<int>(std::clamp<std::int64_t>(voice.startFrame - _framesMixed, 0, frames));
        int wanted = frames - offset;
        if (!voice.loop) {
            // Stops at the clip's real length, so the silence Feed adds to push out the last
            // frames does not lengthen the voice.
            wanted = static_cast<int>(std::min<std::int64_t>(wanted, voice.length - voice.played));
        }
        if (wanted <= 0) {
            continue;
        }
        Feed(voice, wanted);
        if (voice.done) {
            continue;
        }
        _voiceScratch.resize(static_cast<size_t>(wanted) * OutputChannels);
        // SDL returns bytes, or a negative value on failure, which counts as no frames. Only
        // frames really received are mixed and added to played.
        const int got = std::max(SDL_AudioStreamGet(voice.stream.get(), _voiceScratch.data(),
                                                    wanted * OutputFrameBytes),
                                 0) /
                        OutputFrameBytes;
        float* to = out + static_cast<size_t>(offset) * OutputChannels;
        for (size_t i = 0; i < static_cast<size_t>(got) * OutputChannels; ++i) {
            to[i] += _voiceScratch[i] * voice.volume;
        }
        voice.played += got;
    }
    // Muting clears the finished mix instead of skipping the voices, so they keep their positions
    // and end on time.
    if (_muted) {
        std::fill(out, out + static_cast<size_t>(frames) * OutputChannels, 0.0f);
    }
    // Moved only after the loop, since each voice's offset is measured from the block's first
    // frame.
    _framesMixed += frames;
    // Removal waits until here because erasing inside the loop would invalidate its iteration.
    std::erase_if(_voices,
                  [](const Voice& v) { return v.done || (!v.loop && v.played >= v.length); });
}

void AudioMixer::Mix(float* out, int frames) {
    const std::lock_guard guard(_lock);
    MixLocked(out, frames);
}

// Lets voices progress and end as if the time had been played. The lock is held across all chunks,
// so no voice can be started or stopped partway.
void AudioMixer::Advance(double seconds) {
    if (seconds <= 0) {
        return;
    }
    const std::lock_guard guard(_lock);
    _advanceRemainder += seconds * OutputRate;
    // Whole frames are mixed and the fraction is carried over, so many short steps do not lose
    // time. Three steps worth 0.4 frames give 0, 0 and 1 frame, with 0.2 left.
    const auto frames = static_cast<std::int64_t>(_advanceRemainder);
    _advanceRemainder -= static_cast<double>(frames);
    constexpr int Chunk = 4096;
    _scratch.resize(static_cast<size_t>(Chunk) * OutputChannels);
    // Chunks keep the scratch buffer small for long jumps: 10000 frames are mixed as 4096, 4096
    // and 1808.
    for (std::int64_t left = frames; left > 0; left -= Chunk) {
        MixLocked(_scratch.data(), static_cast<int>(std::min<std::int64_t>(left, Chunk)));
    }
}

// _nextId is left running, so an id kept from before the reset cannot match a voice started after
// it.
void AudioMixer::Reset() {
    const std::lock_guard guard(_lock);
    _voices.clear();
    _framesMixed = 0;
    _advanceRemainder = 0;
    _muted = false;
}

void AudioMixer::SetMuted(bool muted) {
    const std::lock_guard guard(_lock);
    _muted = muted;
}

bool AudioMixer::Muted() const {
    const std::lock_guard guard(_lock);
    return _muted;
}

} // namespace platform
