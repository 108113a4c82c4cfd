#include "platform/ui/AudioClip.hpp"
#include "platform/ui/AudioMixer.hpp"
#include "platform/ui/AudioPlayer.hpp"
#include "platform/ui/SdlPlatform.hpp"
#include "platform/ui/UiTestHost.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

constexpr float Audible = 1e-3f;

// A tone at a rate the output does not use, so the mixer's conversion runs too.
std::shared_ptr<AudioClip> Tone(double seconds) {
    constexpr int Rate = 22050;
    std::vector<float> samples(static_cast<size_t>(seconds * Rate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 *
                                                        static_cast<double>(i) / Rate));
    }
    return std::make_shared<AudioClip>("tone", 1, Rate, std::move(samples));
}

// The left channel from the first audible sample to the last.
std::vector<float> AudibleLeft(const std::vector<float>& stereo) {
    std::vector<float> left;
    for (size_t i = 0; i < stereo.size(); i += AudioMixer::OutputChannels) {
        left.push_back(stereo[i]);
    }
    const auto loud = [](float s) { return std::abs(s) > Audible; };
    const auto first = std::find_if(left.begin(), left.end(), loud);
    const auto last = std::find_if(left.rbegin(), left.rend(), loud).base();
    return first < last ? std::vector<float>(first, last) : std::vector<float>{};
}

// SDL's disk driver writes what the device plays into a file, in real time.
class AudioOutput : public testing::Test {
protected:
    void SetUp() override {
        _file = std::filesystem::path(testing::TempDir()) /
                ("pharmaco-audio-" + std::to_string(getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", _file.c_str(), 1);
    }
    void TearDown() override {
        SdlPlatform::CloseAudio();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(_file);
    }

    std::vector<float> Captured() const {
        std::ifstream in(_file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

    std::filesystem::path _file;
};

// Narration must not stutter on a computer that draws 5 frames a second: the device pulls
// sound from the mixer whatever the frame loop does, so the clip comes out whole.
TEST_F(AudioOutput, AClipPlaysWithoutAGapAtFiveFramesASecond) {
    UiTestHost host;
    AudioPlayer* player = nullptr;
    const auto clip = Tone(1.5);
    host.Load([&](Scene& scene) {
        player = &scene.CreateObject("Voice").AddComponent<AudioPlayer>();
        player->clip = clip;
    });
    ASSERT_TRUE(SdlPlatform::OpenAudio());
    player->Play();
    const auto started = std::chrono::steady_clock::now();
    while (player->isPlaying() &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(6)) {
        host.Step(0.2f);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_FALSE(player->isPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SdlPlatform::CloseAudio();

    // What the clip sounds like mixed in one go, without any device.
    AudioMixer alone;
    alone.Start(clip, 0.0, 1.0f, false);
    std::vector<float> mixed(static_cast<size_t>(2.0 * AudioMixer::OutputRate) *
                             AudioMixer::OutputChannels);
    alone.Mix(mixed.data(), static_cast<int>(mixed.size() / AudioMixer::OutputChannels));
    const std::vector<float> expected = AudibleLeft(mixed);
    ASSERT_NEAR(static_cast<double>(expected.size()) / AudioMixer::OutputRate, 1.5, 0.01);

    const std::vector<float> heard = AudibleLeft(Captured());
    ASSERT_EQ(heard.size(), expected.size()) << "the clip came out with gaps or cut short";
    size_t differing = 0;
    for (size_t i = 0; i < heard.size(); ++i) {
        differing += std::abs(heard[i] - expected[i]) > 1e-5f ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << "of " << heard.size() << " samples";
}

// Stopping a player silences it at once, not after sound already handed to the device.
TEST_F(AudioOutput, StoppingSilencesTheDeviceWithinOneBuffer) {
    UiTestHost host;
    AudioPlayer* player = nullptr;
    host.Load([&](Scene& scene) {
        player = &scene.CreateObject("Voice").AddComponent<AudioPlayer>();
        player->clip = Tone(3.0);
    });
    ASSERT_TRUE(SdlPlatform::OpenAudio());
    player->Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    player->Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SdlPlatform::CloseAudio();
    const double heard =
        static_cast<double>(AudibleLeft(Captured()).size()) / AudioMixer::OutputRate;
    EXPECT_GT(heard, 0.3);
    EXPECT_LT(heard, 0.7);
}

} // namespace
} // namespace platform
