/*
 * Makes clips in two ways: LoadWav converts the samples to floats at once, while the Ogg Vorbis
 * loaders check the stream, take its length and leave decoding to the first call of data(). Both
 * kinds then meet in data(), where a once-flag decides whether Decode still has to run. The frame
 * count is fixed at construction, so lengths can be asked for before anything is decoded. Loaders
 * report failure through a null clip and an error text that names the clip.
 */
#include "platform/ui/AudioClip.hpp"

#include "platform/core/Log.hpp"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace platform {

namespace {

// Lets a unique_ptr own the buffer SDL_LoadWAV_RW allocates, so the early returns in LoadWav free
// it too.
struct SdlFree {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

struct StreamFree {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

struct VorbisClose {
    void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};

} // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : _name(std::move(name)), _channels(channels), _frequency(frequency),
      _data(std::move(samples)) {
    // Sample counts and clip lengths divide by these.
    if (_channels < 1 || _frequency < 1) {
        Log::Error("Audio clip '", _name, "': needs at least one channel and a sample rate > 0 (",
                   _channels, " channels, ", _frequency, " Hz); it stays silent");
        // One channel at 1 Hz with no samples gives zero frames and a length of 0 seconds, so
        // later divisions stay defined.
        _channels = 1;
        _frequency = 1;
        _data.clear();
    }
    // Counts whole frames only: 7 values on 2 channels make 3 frames.
    _frames = static_cast<int>(_data.size() / static_cast<std::size_t>(_channels));
    // Uses up the once-flag with an empty call. Otherwise the first data() would run Decode, which
    // overwrites _data with silence because there are no encoded bytes here.
    std::call_once(_decodeOnce, [] {});
    _decoded = true;
}

// Leaves the once-flag unused, so the first data() decodes. Channels and rate are taken as given;
// ReadOggVorbis has checked that there is a channel and a positive frame count before it calls
// this.
AudioClip::AudioClip(std::string name, int channels, int frequency, int frames,
                     std::vector<std::uint8_t> vorbis, std::span<const std::uint8_t> builtIn)
    : _name(std::move(name)), _channels(channels), _frequency(frequency),
      _frames(std::max(frames, 0)), _vorbis(std::move(vorbis)), _builtIn(builtIn) {}

// Threads that arrive during the first decode wait in call_once until it ends. The samples are not
// changed afterwards, so the span stays valid as long as the clip lives.
std::span<const float> AudioClip::data() const {
    std::call_once(_decodeOnce, [this] { Decode(); });
    return _data;
}

bool AudioClip::Decoded() const {
    return _decoded;
}

// Runs under the once-flag in data(), which is what makes writing the mutable members from a const
// method sound.
void AudioClip::Decode() const {
    int error = 0;
    const std::span<const std::uint8_t> encoded =
        _vorbis.empty() ? _builtIn : std::span<const std::uint8_t>(_vorbis);
    const std::unique_ptr<stb_vorbis, VorbisClose> vorbis(
        stb_vorbis_open_memory(encoded.data(), static_cast<int>(encoded.size()), &error, nullptr));
    // Exactly the frames the clip said it holds, so that its length never changes on decoding.
    const std::size_t values =
        static_cast<std::size_t>(_frames) * static_cast<std::size_t>(_channels);
    // Filled with zeros first, so a stream that cannot be opened or ends early leaves silence in
    // the remainder instead of a shorter clip.
    _data.assign(values, 0.0f);
    std::size_t filled = 0;
    while (vorbis && filled < values) {
        // The decoder takes its room in floats but returns frames per channel. For 1000 stereo
        // frames, values is 2000; a call returning 600 frames moves filled to 1200 and leaves room
        // for 800 floats.
        const int frames = stb_vorbis_get_samples_float_interleaved(
            vorbis.get(), _channels, _data.data() + filled, static_cast<int>(values - filled));
        if (frames <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(frames) * static_cast<std::size_t>(_channels);
    }
    // Swapping with an empty vector gives the encoded bytes' memory back, which clear() would not
    // do. They are not needed again, since Decode runs once per clip.
    std::vector<std::uint8_t>().swap(_vorbis);
    _decoded = true;
}

// Decodes the whole file into SDL's buffer, then passes it through an audio stream that changes
// only the sample format.
AudioClipLoad LoadWav(const std::string& name, std::span<const std::uint8_t> bytes) {
    AudioClipLoad result;
    auto fail = [&](const std::string& what) {
        result.error = "Audio clip '" + name + "': " + what;
        return result;
    };
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) {
        return fail(std::string("cannot be read: ") + SDL_GetError());
    }
    SDL_AudioSpec wave{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 hands source over to SDL, which closes it on failure as well, so no path here
    // has to.
    if (SDL_LoadWAV_RW(source, 1, &wave, &buffer, &length) == nullptr) {
        return fail(std::string("cannot be read as WAVE: ") + SDL_GetError());
    }
    const std::unique_ptr<Uint8, SdlFree> owned(buffer);
    // Same channels and rate, samples as floats: the mixer converts to the output on the fly.
    const std::unique_ptr<SDL_AudioStream, StreamFree> stream(SDL_NewAudioStream(
        wave.format, wave.channels, wave.freq, AUDIO_F32SYS, wave.channels, wave.freq));
    if (!stream) {
        return fail(std::string("cannot convert its samples: ") + SDL_GetError());
    }
    // The flush marks the end of input, so samples the stream still holds back become available to
    // the count below.
    if (SDL_AudioStreamPut(stream.get(), buffer, static_cast<int>(length)) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0) {
        return fail(std::string("cannot convert its samples: ") + SDL_GetError());
    }
    const int available = SDL_AudioStreamAvailable(stream.get());
    // SDL counts bytes, the vector floats. One second of 16-bit stereo at 44100 Hz goes in as
    // 176400 bytes and comes out as 352800, which is 88200 floats or 44100 frames.
    std::vector<float> samples(static_cast<size_t>(available) / sizeof(float));
    SDL_AudioStreamGet(stream.get(), samples.data(), available);
    result.clip = std::make_shared<AudioClip>(name, wave.channels, wave.freq, std::move(samples));
    return result;
}

namespace {

// Opens the stream only to validate and measure it. The decoder is closed on return, and Decode
// later opens a new one from the start.
AudioClipLoad ReadOggVorbis(const std::string& name, std::span<const std::uint8_t> bytes,
                            bool builtIn) {
    AudioClipLoad result;
    // stb_vorbis takes the size as an int, so anything above INT_MAX has to be refused before the
    // cast.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        result.error = "Audio clip '" + name + "': is too large to be read as Ogg Vorbis";
        return result;
    }
    int error = 0;
    const std::unique_ptr<stb_vorbis, VorbisClose> vorbis(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr));
    if (!vorbis) {
        result.error = "Audio clip '" + name +
                       "': cannot be read as Ogg Vorbis (stb_vorbis error " +
                       std::to_string(error) + ")";
        return result;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    const int frames = stb_vorbis_stream_length_in_samples(vorbis.get());
    // Room for 4096 frames. The max keeps the size valid before the channel count is checked
    // below.
    std::vector<float> first(4096 * static_cast<std::size_t>(std::max(info.channels, 1)));
    // Decodes a first block as a trial, so a file with a readable header but no decodable sound is
    // refused now and not when it is first played. The samples themselves are dropped.
    if (info.channels < 1 || frames <= 0 ||
        stb_vorbis_get_samples_float_interleaved(vorbis.get(), info.channels, first.data(),
                                                 static_cast<int>(first.size())) <= 0) {
        result.error = "Audio clip '" + name + "': holds no sound";
        return result;
    }
    // Exactly one of the two sources is filled: a copy of the bytes, or the span onto the built-in
    // ones. Decode picks the span when the copy is empty.
    result.clip =
        std::make_shared<AudioClip>(name, info.channels, static_cast<int>(info.sample_rate), frames,
                                    builtIn ? std::vector<std::uint8_t>()
                                            : std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                    builtIn ? bytes : std::span<const std::uint8_t>());
    return result;
}

} // namespace

AudioClipLoad LoadOggVorbis(const std::string& name, std::span<const std::uint8_t> bytes) {
    return ReadOggVorbis(name, bytes, false);
}

AudioClipLoad LoadBuiltInOggVorbis(const std::string& name, std::span<const std::uint8_t> bytes) {
    return ReadOggVorbis(name, bytes, true);
}

} // namespace platform
