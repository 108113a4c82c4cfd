#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Sound held in memory as interleaved float samples in [-1, 1]. Shared between players;
// released when the last holder drops it.
class AudioClip {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

    const std::string& name() const { return _name; }
    int channels() const { return _channels; }
    // Sample frames per second.
    int frequency() const { return _frequency; }
    // Number of sample frames (one value per channel each).
    int samples() const { return static_cast<int>(_data.size() / static_cast<size_t>(_channels)); }
    double length() const { return static_cast<double>(samples()) / _frequency; }
    std::span<const float> data() const { return _data; }

private:
    std::string _name;
    int _channels;
    int _frequency;
    std::vector<float> _data;
};

struct AudioClipLoad {
    std::shared_ptr<AudioClip> clip; // null when the data could not be read
    std::string error;               // what was wrong, naming the clip
};

// Reads a RIFF WAVE file held in memory with SDL (PCM 8 to 32 bits, float, ADPCM, A-law,
// mu-law), its samples turned into floats at the file's own channels and rate.
AudioClipLoad LoadWav(const std::string& name, std::span<const std::uint8_t> bytes);

// Reads an Ogg Vorbis file held in memory with stb_vorbis, its samples as floats at the file's
// own channels and rate, as many as were encoded (the stream's last position trims the end).
AudioClipLoad LoadOggVorbis(const std::string& name, std::span<const std::uint8_t> bytes);

} // namespace platform
