#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Sound held in memory as interleaved float samples in [-1, 1]. Shared between players;
// released when the last holder drops it. A clip read from Ogg Vorbis keeps its encoded bytes
// (a tenth of the samples' size) and decodes them the first time its samples are read: the app
// holds its narration ready without the memory of every clip decoded.
class AudioClip {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);
    // Encoded Ogg Vorbis of the given channels, rate and sample frames, decoded when first read:
    // held in vorbis, or, with vorbis empty, read in place from builtIn, which must stay in
    // memory for the program's life.
    AudioClip(std::string name, int channels, int frequency, int frames,
              std::vector<std::uint8_t> vorbis, std::span<const std::uint8_t> builtIn = {});

    const std::string& name() const { return _name; }
    int channels() const { return _channels; }
    // Sample frames per second.
    int frequency() const { return _frequency; }
    // Number of sample frames (one value per channel each).
    int samples() const { return _frames; }
    double length() const { return static_cast<double>(samples()) / _frequency; }
    // Decodes the samples on first use; safe from any thread. The mixer reads them when a
    // clip starts, on the thread that starts it, so the sound thread never decodes.
    std::span<const float> data() const;
    // Whether the samples are decoded and held.
    bool Decoded() const;

private:
    void Decode() const;

    std::string _name;
    int _channels;
    int _frequency;
    int _frames = 0;
    mutable std::vector<std::uint8_t> _vorbis;
    std::span<const std::uint8_t> _builtIn;
    mutable std::once_flag _decodeOnce;
    mutable std::atomic<bool> _decoded = false;
    mutable std::vector<float> _data;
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
// Its header and first samples are read now; the rest is decoded when first played.
AudioClipLoad LoadOggVorbis(const std::string& name, std::span<const std::uint8_t> bytes);
// The same for bytes built into the program: the clip reads them in place, without a copy.
AudioClipLoad LoadBuiltInOggVorbis(const std::string& name, std::span<const std::uint8_t> bytes);

} // namespace platform
