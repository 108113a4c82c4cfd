#include "platform/ui/AudioClip.hpp"
#include "platform/ui/AudioMixer.hpp"
#include "platform/ui/AudioPlayer.hpp"
#include "platform/ui/UiTestHost.hpp"

#include "DiskAudio.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

namespace platform {
namespace {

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

// Narration must not stutter on a computer that draws 5 frames a second: the device pulls
// sound from the mixer whatever the frame loop does, so the clip comes out whole.
TEST(AudioOutput, AClipPlaysWithoutAGapAtFiveFramesASecond) {
    DiskAudio disk;
    UiTestHost host;
    AudioPlayer* player = nullptr;
    const auto clip = Tone(1.5);
    host.Load([&](Scene& scene) {
        player = &scene.CreateObject("Voice").AddComponent<AudioPlayer>();
        player->clip = clip;
    });
    ASSERT_TRUE(disk.Open());
    player->Play();
    const auto started = std::chrono::steady_clock::now();
    while (player->isPlaying() &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(6)) {
        host.Step(0.2f);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_FALSE(player->isPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    const std::vector<float> expected = AudiblePart(MixedAlone(clip));
    ASSERT_NEAR(static_cast<double>(expected.size()) / AudioMixer::OutputRate, 1.5, 0.01);
    const std::vector<float> heard = AudiblePart(disk.CloseAndRead());
    ASSERT_EQ(heard.size(), expected.size()) << "the clip came out with gaps or cut short";
    EXPECT_EQ(FindSamples(heard, expected, 0), std::optional<std::size_t>(0))
        << "the clip came out altered";
}

// Stopping a player silences it at once, not after sound already handed to the device.
TEST(AudioOutput, StoppingSilencesTheDeviceWithinOneBuffer) {
    DiskAudio disk;
    UiTestHost host;
    AudioPlayer* player = nullptr;
    host.Load([&](Scene& scene) {
        player = &scene.CreateObject("Voice").AddComponent<AudioPlayer>();
        player->clip = Tone(3.0);
    });
    ASSERT_TRUE(disk.Open());
    player->Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    player->Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double heard =
        static_cast<double>(AudiblePart(disk.CloseAndRead()).size()) / AudioMixer::OutputRate;
    EXPECT_GT(heard, 0.3);
    EXPECT_LT(heard, 0.7);
}

} // namespace
} // namespace platform
