#include "platform/core/Log.hpp"
#include "platform/ui/AudioClip.hpp"
#include "platform/ui/AudioMixer.hpp"
#include "platform/ui/AudioPlayer.hpp"
#include "platform/ui/UiTestHost.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
namespace {

std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    auto u16 = [&out](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&out](const char* t) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(t[i]));
        }
    };
    tag("RIFF");
    u32(static_cast<uint32_t>(36 + data.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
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
        const AudioClip clip("vide", channels, rate, std::vector<float>(8, 0.5f));
        EXPECT_EQ(clip.samples(), 0);
        EXPECT_EQ(clip.length(), 0.0);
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
    EXPECT_EQ(load.clip->samples(), 2);
    EXPECT_EQ(load.clip->channels(), 2);
    EXPECT_EQ(load.clip->frequency(), 22050);
    EXPECT_FLOAT_EQ(load.clip->data()[1], 0.5f);
    EXPECT_FLOAT_EQ(load.clip->data()[2], -1.0f);
}

TEST(AudioClip, NamesWhatIsWrongWithBadData) {
    const struct {
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {{1, 2, 3}, "not a RIFF WAVE file"},
        {Wav(2, 1, 8000, 4, {0, 0}), "unsupported sample format 2 with 4 bits"},
        {Wav(1, 1, 0, 16, {0, 0}), "sample rate must be > 0"},
    };
    for (const auto& c : cases) {
        const AudioClipLoad load = LoadWav("voix", c.bytes);
        EXPECT_FALSE(load.clip);
        EXPECT_EQ(load.error, std::string("Audio clip 'voix': ") + c.error);
    }
    auto truncated = Wav(1, 1, 8000, 16, {0, 0});
    truncated.resize(30);
    EXPECT_FALSE(LoadWav("voix", truncated).clip);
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
    const double start = AudioPlayer::AudioClock() + 0.5;
    player->PlayScheduled(start);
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
    player->clip = nullptr;
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    ASSERT_EQ(host.WarningLog().size(), 1u);
    EXPECT_NE(host.WarningLog()[0].find("has no clip"), std::string::npos);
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
    original->PlayOneShot(original->clip);
    AudioPlayer& copy = host.GetScene().Instantiate(*original);
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_EQ(copy.clip, original->clip);
    EXPECT_EQ(copy.volume, 0.5f);
    copy.Stop();
    copy.Object().SetActive(false);
    EXPECT_TRUE(original->isPlaying());
    const double clockBefore = AudioPlayer::AudioClock();
    host.Step(0.25f);
    EXPECT_NEAR(original->time(), AudioPlayer::AudioClock() - clockBefore, 0.01);
}

TEST(AudioMixer, MixesClipsIntoStereoAndKeepsTheClock) {
    AudioMixer mixer;
    auto clip =
        std::make_shared<AudioClip>("c", 1, AudioMixer::OutputRate, std::vector<float>(4, 0.25f));
    mixer.Start(clip, 0.0, 1.0f, false);
    mixer.Start(clip, 0.0, 2.0f, false);
    std::vector<float> out(16);
    mixer.Mix(out.data(), 8);
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[1], 0.75f);
    EXPECT_FLOAT_EQ(out[8], 0.0f);
    EXPECT_DOUBLE_EQ(mixer.Clock(), 8.0 / AudioMixer::OutputRate);
}

// Sound is fed and its clock moves frame by frame: while a voice plays or waits for its start,
// the frame loop never waits for an event.
TEST(AudioMixer, AnActiveVoiceKeepsTheFramesComing) {
    UiTestHost host;
    host.Load([](Scene&) {});
    host.Step(1.0f / 60.0f, 2);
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
    mixer.Stop(now);
    host.Step();
    EXPECT_EQ(host.GetEngine().NextWake(), FrameWake::OnEvent()) << "silent";
}

} // namespace
} // namespace platform
