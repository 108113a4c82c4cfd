#pragma once
// SDL's disk audio driver as a microphone: what the device plays is written to a file in real
// time, read back here as the left channel of the mixer's stereo output.
#include "platform/ui/AudioClip.hpp"
#include "platform/ui/AudioMixer.hpp"
#include "platform/ui/SdlPlatform.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The part of a left channel from its first audible sample to its last.
inline std::vector<float> AudiblePart(const std::vector<float>& left) {
    const auto loud = [](float s) { return std::abs(s) > 1e-3f; };
    const auto first = std::find_if(left.begin(), left.end(), loud);
    const auto last = std::find_if(left.rbegin(), left.rend(), loud).base();
    return first < last ? std::vector<float>(first, last) : std::vector<float>{};
}

// The left channel of the clips mixed on their own without any device, each starting where the
// previous one ends.
inline std::vector<float>
MixedInTurn(const std::vector<std::shared_ptr<platform::AudioClip>>& clips) {
    using platform::AudioMixer;
    AudioMixer alone;
    double start = 0.0;
    for (const auto& clip : clips) {
        alone.Start(clip, start, 1.0f, false);
        start += clip->length();
    }
    const int frames = static_cast<int>((start + 0.1) * AudioMixer::OutputRate);
    std::vector<float> stereo(static_cast<std::size_t>(frames) * AudioMixer::OutputChannels);
    alone.Mix(stereo.data(), frames);
    std::vector<float> left;
    for (std::size_t i = 0; i < stereo.size(); i += AudioMixer::OutputChannels) {
        left.push_back(stereo[i]);
    }
    return left;
}

// The left channel of the clip mixed on its own, without any device.
inline std::vector<float> MixedAlone(std::shared_ptr<platform::AudioClip> clip) {
    return MixedInTurn({std::move(clip)});
}

// Where `part` appears sample for sample in `heard` from `from` on, if it does.
inline std::optional<std::size_t> FindSamples(const std::vector<float>& heard,
                                              const std::vector<float>& part, std::size_t from) {
    for (std::size_t at = from; part.size() > 0 && at + part.size() <= heard.size(); ++at) {
        std::size_t k = 0;
        while (k < part.size() && std::abs(heard[at + k] - part[k]) <= 1e-5f) {
            ++k;
        }
        if (k == part.size()) {
            return at;
        }
    }
    return std::nullopt;
}

// Routes SDL's sound to a file while it lives; Open() opens the device through SdlPlatform.
class DiskAudio {
public:
    DiskAudio()
        : _file(std::filesystem::temp_directory_path() /
                ("pharmaco-audio-" + std::to_string(getpid()) + ".raw")) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", _file.c_str(), 1);
    }
    ~DiskAudio() {
        platform::SdlPlatform::CloseAudio();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(_file);
    }
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    bool Open() { return platform::SdlPlatform::OpenAudio(); }

    // Closes the device and reads the left channel of everything it played.
    std::vector<float> CloseAndRead() {
        platform::SdlPlatform::CloseAudio();
        std::ifstream in(_file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<float> stereo(bytes.size() / sizeof(float));
        std::memcpy(stereo.data(), bytes.data(), stereo.size() * sizeof(float));
        std::vector<float> left;
        for (std::size_t i = 0; i < stereo.size(); i += platform::AudioMixer::OutputChannels) {
            left.push_back(stereo[i]);
        }
        return left;
    }

private:
    std::filesystem::path _file;
};
