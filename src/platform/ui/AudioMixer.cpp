#include "platform/ui/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

AudioMixer& AudioMixer::Shared() {
    static AudioMixer mixer;
    return mixer;
}

AudioMixer::VoiceId AudioMixer::Start(std::shared_ptr<AudioClip> clip, double startTime,
                                      float volume, bool loop) {
    const VoiceId id = _nextId++;
    if (!clip || clip->samples() == 0) {
        return id; // nothing to play: the voice is over at once
    }
    const auto startFrame =
        std::max(_framesMixed, static_cast<std::int64_t>(std::llround(startTime * OutputRate)));
    _voices.push_back({id, std::move(clip), startFrame, 0.0, volume, loop, false});
    return id;
}

void AudioMixer::Stop(VoiceId voice) {
    std::erase_if(_voices, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : _voices) {
        if (v.id == voice) {
            v.volume = volume;
        }
    }
}

bool AudioMixer::IsActive(VoiceId voice) const {
    return std::any_of(_voices.begin(), _voices.end(),
                       [voice](const Voice& v) { return v.id == voice && !v.done; });
}

bool AudioMixer::HasActiveVoices() const {
    return std::any_of(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.done; });
}

double AudioMixer::Position(VoiceId voice) const {
    for (const Voice& v : _voices) {
        if (v.id == voice) {
            return v.position / v.clip->frequency();
        }
    }
    return 0.0;
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * OutputChannels, 0.0f);
    for (Voice& voice : _voices) {
        const AudioClip& clip = *voice.clip;
        const auto data = clip.data();
        const int channels = clip.channels();
        const int length = clip.samples();
        const double step = static_cast<double>(clip.frequency()) / OutputRate;
        for (int f = 0; f < frames && !voice.done; ++f) {
            if (_framesMixed + f < voice.startFrame) {
                continue;
            }
            if (voice.position >= length) {
                if (!voice.loop) {
                    voice.done = true;
                    break;
                }
                voice.position = std::fmod(voice.position, static_cast<double>(length));
            }
            const auto i0 = static_cast<size_t>(voice.position);
            const size_t i1 = std::min(i0 + 1, static_cast<size_t>(length - 1));
            const auto frac = static_cast<float>(voice.position - static_cast<double>(i0));
            for (int c = 0; c < OutputChannels; ++c) {
                const size_t source = static_cast<size_t>(std::min(c, channels - 1));
                const float a = data[i0 * static_cast<size_t>(channels) + source];
                const float b = data[i1 * static_cast<size_t>(channels) + source];
                out[static_cast<size_t>(f) * OutputChannels + static_cast<size_t>(c)] +=
                    (a + (b - a) * frac) * voice.volume;
            }
            voice.position += step;
        }
    }
    _framesMixed += frames;
    for (Voice& voice : _voices) {
        if (!voice.loop && _framesMixed > voice.startFrame &&
            voice.position >= voice.clip->samples()) {
            voice.done = true;
        }
    }
    std::erase_if(_voices, [](const Voice& v) { return v.done; });
}

void AudioMixer::Advance(double seconds) {
    if (seconds <= 0) {
        return;
    }
    _advanceRemainder += seconds * OutputRate;
    const auto frames = static_cast<std::int64_t>(_advanceRemainder);
    _advanceRemainder -= static_cast<double>(frames);
    constexpr int Chunk = 4096;
    _scratch.resize(static_cast<size_t>(Chunk) * OutputChannels);
    for (std::int64_t left = frames; left > 0; left -= Chunk) {
        Mix(_scratch.data(), static_cast<int>(std::min<std::int64_t>(left, Chunk)));
    }
}

void AudioMixer::Reset() {
    _voices.clear();
    _framesMixed = 0;
    _advanceRemainder = 0;
}

} // namespace platform
