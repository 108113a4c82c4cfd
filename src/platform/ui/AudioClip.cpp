#include "platform/ui/AudioClip.hpp"

#include "platform/core/Log.hpp"

#include <cstring>

namespace platform {

namespace {

uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;

float DecodeSample(const uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float value = 0;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    switch (bits) {
    case 8:
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
        return static_cast<int16_t>(ReadU16(p)) / 32768.0f;
    case 24: {
        int32_t v = static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
        if (v & 0x800000) {
            v -= 0x1000000;
        }
        return static_cast<float>(v) / 8388608.0f;
    }
    default:
        return static_cast<float>(static_cast<int32_t>(ReadU32(p))) / 2147483648.0f;
    }
}

} // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : _name(std::move(name)), _channels(channels), _frequency(frequency),
      _data(std::move(samples)) {
    // Sample counts and clip lengths divide by these.
    if (_channels < 1 || _frequency < 1) {
        Log::Error("Audio clip '", _name, "': needs at least one channel and a sample rate > 0 (",
                   _channels, " channels, ", _frequency, " Hz); it stays silent");
        _channels = 1;
        _frequency = 1;
        _data.clear();
    }
}

AudioClipLoad LoadWav(const std::string& name, std::span<const std::uint8_t> bytes) {
    AudioClipLoad result;
    auto fail = [&](const std::string& what) {
        result.error = "Audio clip '" + name + "': " + what;
        return result;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail("not a RIFF WAVE file");
    }
    uint16_t format = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const size_t size = ReadU32(chunk + 4);
        const size_t available = bytes.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) {
                return fail("truncated format chunk");
            }
            format = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            frequency = static_cast<int>(ReadU32(chunk + 12));
            bits = ReadU16(chunk + 22);
            if (format == FormatExtensible && size >= 40) {
                format = ReadU16(chunk + 32);
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            // A writer that streams may leave the size unknown; take what is there.
            dataSize = size > available ? available : size;
        }
        pos += 8 + size + (size & 1);
    }
    if (channels == 0) {
        return fail("no format chunk");
    }
    if (data == nullptr) {
        return fail("no data chunk");
    }
    const bool isFloat = format == FormatFloat;
    if (!(format == FormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) &&
        !(isFloat && bits == 32)) {
        return fail("unsupported sample format " + std::to_string(format) + " with " +
                    std::to_string(bits) + " bits");
    }
    if (frequency <= 0) {
        return fail("sample rate must be > 0");
    }
    const size_t frameBytes = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
    const size_t frames = dataSize / frameBytes;
    std::vector<float> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = DecodeSample(data + i * static_cast<size_t>(bits / 8), bits, isFloat);
    }
    result.clip = std::make_shared<AudioClip>(name, channels, frequency, std::move(samples));
    return result;
}

} // namespace platform
