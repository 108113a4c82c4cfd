/*
 * Follows sound from encoded bytes to mixed stereo. The loaders return either a clip or an error
 * text, a player starts voices for its clip on the shared mixer, and the mixer sums its voices
 * into interleaved left and right floats while its clock advances by the frames mixed. The player
 * tests step a UiTestHost, which moves that clock, so their frame durations are also audio time.
 * Most mixer tests call Mix() on a mixer of their own; the last one uses the shared mixer, whose
 * voices decide whether the frame loop may sleep.
 */
#include "platform/core/Log.hpp"
#include "platform/ui/AudioClip.hpp"
#include "platform/ui/AudioMixer.hpp"
#include "platform/ui/AudioPlayer.hpp"
#include "platform/ui/UiTestHost.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Builds a WAVE file with a 44-byte header in front of the data. The fields are written as given,
// without checks, so that tests can ask for impossible ones. RIFF pads chunks to an even length
// and nothing is added here, so callers pass an even number of data bytes.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    // WAVE numbers are little-endian whatever the machine: 22050, or 0x5622, is written as 22 56
    // 00 00.
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    auto u16 = [&out](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Copies exactly four characters, which is why "fmt " carries a trailing space.
    auto tag = [&out](const char* t) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(t[i]));
        }
    };
    tag("RIFF");
    // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the data.
    u32(static_cast<uint32_t>(36 + data.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // Bytes per second, multiplied out before the division: 22050 * 2 * 16 / 8 = 88200 for 16-bit
    // stereo. The next field is the size of one frame, here 4 bytes.
    u32(rate * channels * bits / 8);
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    tag("data");
    u32(static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(AudioClip, AClipWithoutChannelsOrRateIsSilentAndSaysWhy) {
    LogCapture log;
    for (const auto& [channels, rate] :
         {std::pair{0, 22050}, std::pair{-1, 22050}, std::pair{1, 0}}) {
        // Real samples are passed in, so a length of zero shows that they were dropped and not
        // that there were none.
        const AudioClip clip("vide", channels, rate, std::vector<float>(8, 0.5f));
        EXPECT_EQ(clip.samples(), 0);
        EXPECT_EQ(clip.length(), 0.0);
        // The channel count stays at least 1 even for a refused clip, so dividing by it remains
        // defined.
        EXPECT_GE(clip.channels(), 1);
    }
    ASSERT_EQ(log.Errors().size(), 3u);
    EXPECT_NE(log.Errors()[0].find("Audio clip 'vide'"), std::string::npos);
}

TEST(AudioClip, ReadsPcmWave) {
    // Two stereo frames of 16-bit samples: (0, 16384) and (-32768, 32767).
    const auto bytes = Wav(1, 2, 22050, 16, {0x00, 0x00, 0x00, 0x40, 0x00, 0x80, 0xFF, 0x7F});
    const AudioClipLoad load = LoadWav("bip", bytes);
    ASSERT_TRUE(load.clip) << load.error;
    // samples() counts frames, not single values: four values in two channels make 2.
    EXPECT_EQ(load.clip->samples(), 2);
    EXPECT_EQ(load.clip->channels(), 2);
    EXPECT_EQ(load.clip->frequency(), 22050);
    // Index 1 is the right channel of the first frame, 16384 / 32768 = 0.5; index 2 is the left
    // channel of the second, -32768 / 32768 = -1.
    EXPECT_FLOAT_EQ(load.clip->data()[1], 0.5f);
    EXPECT_FLOAT_EQ(load.clip->data()[2], -1.0f);
}

TEST(AudioClip, ReadsEverySampleWidthAsTheSameFloats) {
    // Format 1 is integer PCM and 3 is IEEE float. 8-bit samples are unsigned around 128, so 0xC0
    // gives (192 - 128) / 128 = 0.5 and 0x60 gives -0.25. The wider integers are signed and
    // little-endian: in 24 bits, 0x400000 / 0x800000 = 0.5. As floats, 0x3F000000 is 0.5 and
    // 0xBE800000 is -0.25.
    const struct {
        uint16_t format;
        uint16_t bits;
        std::vector<uint8_t> data; // the samples 0.5 and -0.25
    } cases[] = {
        {1, 8, {0xC0, 0x60}},
        {1, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xE0}},
        {1, 32, {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xE0}},
        {3, 32, {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0xBE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        const AudioClipLoad load = LoadWav("bip", Wav(c.format, 1, 8000, c.bits, c.data));
        ASSERT_TRUE(load.clip) << load.error;
        ASSERT_EQ(load.clip->samples(), 2);
        EXPECT_NEAR(load.clip->data()[0], 0.5f, 1e-6f);
        EXPECT_NEAR(load.clip->data()[1], -0.25f, 1e-6f);
    }
}

TEST(AudioClip, NamesWhatIsWrongWithBadData) {
    auto truncated = Wav(1, 1, 8000, 16, {0, 0});
    // The whole file is 46 bytes, so 30 cuts it in the middle of the format chunk, before any data
    // chunk.
    truncated.resize(30);
    const struct {
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {{1, 2, 3}, "Could not read RIFF header"},
        {Wav(0x55, 1, 8000, 16, {0, 0}), "MPEG formats not supported"},
        {Wav(1, 1, 0, 16, {0, 0}), "Invalid sample rate"},
        {Wav(1, 0, 8000, 16, {0, 0}), "Invalid number of channels"},
        {truncated, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const AudioClipLoad load = LoadWav("voix", c.bytes);
        EXPECT_FALSE(load.clip);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(load.error.rfind("Audio clip 'voix': cannot be read as WAVE: ", 0), 0u)
            << load.error;
        EXPECT_NE(load.error.find(c.error), std::string::npos) << load.error;
    }
}

// A WAVE file, a cut Ogg page and nothing at all are named as unreadable, never played.
TEST(AudioClip, NamesDataThatIsNotOggVorbis) {
    // Begins with the right "OggS" mark but stops well inside the page header, so a loader that
    // looked only at the mark would be fooled.
    auto cut = std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 2, 0, 0};
    for (const std::vector<uint8_t>& bytes :
         {Wav(1, 1, 8000, 16, {0, 0}), cut, std::vector<uint8_t>{}}) {
        const AudioClipLoad load = LoadOggVorbis("voix", bytes);
        EXPECT_FALSE(load.clip);
        EXPECT_EQ(load.error.rfind("Audio clip 'voix': cannot be read as Ogg Vorbis", 0), 0u)
            << load.error;
    }
}

TEST(AudioPlayer, PlaysAtOnceOrOnTheAudioClockAndStops) {
    UiTestHost host;
    AudioPlayer* player = nullptr;
    host.Load([&player](Scene& scene) {
        player = &scene.CreateObject("Voice").AddComponent<AudioPlayer>();
        // A quarter of a second at 8 kHz.
        player->clip = std::make_shared<AudioClip>("tone", 1, 8000, std::vector<float>(2000, 0.5f));
    });
    host.Step();
    // The clip is due from 0.5 s to 0.75 s after this moment. The three steps below put the clock
    // at 0.25 s, still waiting, at 0.625 s, inside the clip, and at 0.875 s, past its end.
    const double start = AudioPlayer::AudioClock() + 0.5;
    player->PlayScheduled(start);
    // A player waiting for its scheduled time already counts as playing, though time() stays at 0
    // until the sound begins.
    EXPECT_TRUE(player->isPlaying());
    host.Step(0.25f);
    EXPECT_EQ(player->time(), 0.0);
    host.Step(0.375f);
    EXPECT_GT(player->time(), 0.0);
    EXPECT_TRUE(player->isPlaying());
    host.Step(0.25f);
    EXPECT_FALSE(player->isPlaying());

    player->Play();
    EXPECT_TRUE(player->isPlaying());
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    // Without a clip Play() starts nothing and logs a warning. Finding just one in the log also
    // shows that the plays before it were quiet.
    player->clip = nullptr;
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    ASSERT_EQ(host.WarningLog().size(), 1u);
    EXPECT_NE(host.WarningLog()[0].find("has no clip"), std::string::npos);
}

// Sounds queued behind one another on one player all play, each from its own time, and one
// Stop() or hiding the player ends them all.
TEST(AudioPlayer, QueuesSoundsOnTheAudioClockBehindWhatItPlays) {
    UiTestHost host;
    AudioPlayer* player = nullptr;
    host.Load([&player](Scene& scene) {
        player = &scene.CreateObject("Voice").AddComponent<AudioPlayer>();
    });
    host.Step();
    // A quarter of a second each at 8 kHz.
    const auto first = std::make_shared<AudioClip>("one", 1, 8000, std::vector<float>(2000, 0.5f));
    const auto second = std::make_shared<AudioClip>("two", 1, 8000, std::vector<float>(2000, 0.5f));
    // The first sound runs from 0 to 0.25 s and the second from 0.5 to 0.75 s, with a silent gap
    // between. The steps stop at 0.125, 0.375, 0.625 and 0.875 s: in the first, in the gap, in the
    // second and after both.
    const double start = AudioPlayer::AudioClock();
    player->clip = first;
    player->PlayScheduledAfter(start);
    player->clip = second;
    player->PlayScheduledAfter(start + 0.5);
    host.Step(0.125f);
    EXPECT_NEAR(player->time(), 0.125, 1e-3) << "the first plays";
    host.Step(0.25f);
    EXPECT_TRUE(player->isPlaying()) << "the second waits for its time";
    EXPECT_EQ(player->time(), 0.0);
    host.Step(0.25f);
    EXPECT_NEAR(player->time(), 0.125, 1e-3) << "the second plays from 0.5 s";
    host.Step(0.25f);
    EXPECT_FALSE(player->isPlaying());

    // Each pass queues one sound that is due now and one that is still waiting, because ending the
    // player must drop the waiting one too.
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hidden" : "stopped");
        player->Object().SetActive(true);
        const double now = AudioPlayer::AudioClock();
        player->clip = first;
        player->PlayScheduledAfter(now);
        player->clip = second;
        player->PlayScheduledAfter(now + 0.25);
        if (hide) {
            player->Object().SetActive(false);
        } else {
            player->Stop();
        }
        EXPECT_FALSE(player->isPlaying());
        // Asks the mixer as well as the player, since a voice the player merely forgot would go on
        // sounding. The mixer is shared, so this holds only if nothing else is playing.
        EXPECT_FALSE(AudioMixer::Shared().HasActiveVoices());
    }
}

// A player copied while it plays takes its clip and settings, not the sounds it is playing: the
// copy stopping or being hidden leaves the original's sound alone.
TEST(AudioPlayer, ACopyOfAPlayingPlayerPlaysNothingOfTheOriginals) {
    UiTestHost host;
    host.Load([](Scene& scene) {
        AudioPlayer& player = scene.CreateObject("Voice").AddComponent<AudioPlayer>();
        player.clip = std::make_shared<AudioClip>("tone", 1, 8000, std::vector<float>(8000, 0.5f));
        player.volume = 0.5f;
    });
    host.Step();
    AudioPlayer* original = host.FindComponent<AudioPlayer>("Voice");
    original->Play();
    // Gives the original a second sound beside the one from Play(), so the copy is made while both
    // are under way.
    original->PlayOneShot(original->clip);
    AudioPlayer& copy = host.GetScene().Instantiate(*original);
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_EQ(copy.clip, original->clip);
    EXPECT_EQ(copy.volume, 0.5f);
    // Were the original's voices copied along, stopping or hiding the copy would end them, and the
    // checks below would fail.
    copy.Stop();
    copy.Object().SetActive(false);
    EXPECT_TRUE(original->isPlaying());
    const double clockBefore = AudioPlayer::AudioClock();
    host.Step(0.25f);
    // Compared with how far the clock really moved, so the check does not depend on a step
    // advancing it by exactly 0.25 s. The clip lasts one second and cannot run out meanwhile.
    EXPECT_NEAR(original->time(), AudioPlayer::AudioClock() - clockBefore, 0.01);
}

TEST(AudioMixer, MixesClipsIntoStereoAndKeepsTheClock) {
    AudioMixer mixer;
    auto clip =
        std::make_shared<AudioClip>("c", 1, AudioMixer::OutputRate, std::vector<float>(4, 0.25f));
    // A start time the clock has already reached begins the voice with the next Mix().
    mixer.Start(clip, 0.0, 1.0f, false);
    mixer.Start(clip, 0.0, 2.0f, false);
    std::vector<float> out(16);
    mixer.Mix(out.data(), 8);
    // The voices add up with their volumes, 0.25 * 1 + 0.25 * 2 = 0.75, and a mono clip goes to
    // both channels alike.
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[1], 0.75f);
    // Two floats make a frame, so index 8 is the left side of frame 4, the first after the
    // four-frame clip.
    EXPECT_FLOAT_EQ(out[8], 0.0f);
    EXPECT_DOUBLE_EQ(mixer.Clock(), 8.0 / AudioMixer::OutputRate);
}

// Muted, a clip plays on in silence and ends when it would; unmuted, the rest is heard; a reset
// lets the sound out again.
TEST(AudioMixer, MutedVoicesPlayOnSilently) {
    AudioMixer mixer;
    auto clip =
        std::make_shared<AudioClip>("c", 1, AudioMixer::OutputRate, std::vector<float>(8, 0.5f));
    const AudioMixer::VoiceId voice = mixer.Start(clip, 0.0, 1.0f, false);
    mixer.SetMuted(true);
    EXPECT_TRUE(mixer.Muted());
    // Filled with ones so that muting has to write zeros, not just leave the buffer alone.
    std::vector<float> out(8, 1.0f);
    mixer.Mix(out.data(), 4);
    for (const float sample : out) {
        EXPECT_FLOAT_EQ(sample, 0.0f);
    }
    EXPECT_TRUE(mixer.IsActive(voice));
    mixer.SetMuted(false);
    mixer.Mix(out.data(), 4);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[7], 0.5f);
    // Four muted frames and four heard ones use up the eight of the clip; had muting paused the
    // voice, it would still be active.
    EXPECT_FALSE(mixer.IsActive(voice));
    mixer.SetMuted(true);
    mixer.Reset();
    EXPECT_FALSE(mixer.Muted());
}

// A clip at another rate lasts as long once converted, its last frames included.
TEST(AudioMixer, ConvertsEveryRateToTheOutputWithoutLosingTheEnd) {
    for (const int rate : {8000, 22050, 44100, 48000}) {
        SCOPED_TRACE(rate);
        AudioMixer mixer;
        // Half a second of sound at any of the rates, so the end is expected at the same output
        // frame each time.
        const auto voice = mixer.Start(
            std::make_shared<AudioClip>("c", 1, rate, std::vector<float>(rate / 2, 0.25f)), 0.0,
            1.0f, false);
        std::vector<float> out(static_cast<size_t>(AudioMixer::OutputRate) * 2);
        int mixed = 0;
        int last = -1;
        // The second condition stops the loop after about one second of output, should the voice
        // never end.
        while (mixer.IsActive(voice) && mixed < AudioMixer::OutputRate) {
            mixer.Mix(out.data(), 512);
            for (int f = 0; f < 512; ++f) {
                // The threshold ignores faint traces of the conversion near the end. Both channels
                // carry the same mono signal, so the left one is enough.
                if (std::abs(out[static_cast<size_t>(f) * 2]) > 0.01f) {
                    last = mixed + f;
                }
            }
            mixed += 512;
        }
        EXPECT_NEAR(last, AudioMixer::OutputRate / 2, 150) << "the clip's end is heard";
        // The voice's end is noticed only between blocks, hence up to one block of 512 frames
        // beyond the half second.
        EXPECT_LE(mixed, AudioMixer::OutputRate / 2 + 512) << "and the voice ends with it";
    }
}

// Sound is fed and its clock moves frame by frame: while a voice plays or waits for its start,
// the frame loop never waits for an event.
TEST(AudioMixer, AnActiveVoiceKeepsTheFramesComing) {
    UiTestHost host;
    host.Load([](Scene&) {});
    host.Step(1.0f / 60.0f, 2);
    // The loop must be idle before any voice starts, or the later checks would not show that the
    // voice is what wakes it.
    ASSERT_EQ(host.GetEngine().NextWake(), FrameWake::OnEvent());
    AudioMixer& mixer = AudioMixer::Shared();
    auto clip = std::make_shared<AudioClip>("beep", 1, 44100, std::vector<float>(4410, 0.1f));
    const AudioMixer::VoiceId later = mixer.Start(clip, mixer.Clock() + 1.0, 1, false);
    host.Step();
    EXPECT_EQ(host.GetEngine().NextWake(), FrameWake::Now()) << "waiting for its start";
    mixer.Stop(later);
    const AudioMixer::VoiceId now = mixer.Start(clip, 0, 1, false);
    host.Step();
    EXPECT_EQ(host.GetEngine().NextWake(), FrameWake::Now()) << "playing";
    // Also leaves the shared mixer silent for tests that run after this one.
    mixer.Stop(now);
    host.Step();
    EXPECT_EQ(host.GetEngine().NextWake(), FrameWake::OnEvent()) << "silent";
}

} // namespace
} // namespace platform
