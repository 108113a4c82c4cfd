// The summary's narration in the app scene, heard through SDL's disk audio driver while the
// frame loop runs at 5 frames a second, as on a school computer without a graphics card, and
// with one frame of 2 s when the program is starved.
#include "platform/ui/AudioPlayer.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/summary/MainBoardResume.hpp"

#include "AppPages.hpp"
#include "AppRun.hpp"
#include "DiskAudio.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace platform;
using AppPages::SummaryPage;

// How the frame loop runs while the summary speaks: frames of 0.2 s, and optionally one frame
// of 2 s in which the form's clip starts (the main thread starved), longer than that clip.
struct Frames {
    const char* name;
    bool stallAtTheForm;
};

class AppNarrationTest : public ::testing::TestWithParam<Frames> {};

TEST_P(AppNarrationTest, EveryClipOfTheSummaryIsHeardWholeAndBackToBack) {
    DiskAudio disk;
    UiTestHost host;
    AppRun::Open(host, {.screen = "summary", .seconds = 1.0f / 60.0f, .frames = 1});
    auto* resume = host.FindComponent<MainBoardResume>(SummaryPage::Root);
    ASSERT_NE(resume, nullptr);
    ASSERT_TRUE(disk.Open());
    ASSERT_TRUE(host.Click(SummaryPage::ListenButton));
    const double started = AudioPlayer::AudioClock();
    const std::vector<std::shared_ptr<AudioClip>> clips = resume->ClipsToPlay();
    ASSERT_EQ(clips.size(), 3u) << "drug, form and dose";
    ASSERT_GT(clips[1]->length(), 0.5) << "the form's clip outlasts a frame of 0.2 s";
    ASSERT_LT(clips[1]->length(), 2.0) << "the form's clip ends within the long frame";
    bool stalled = false;
    const auto wall = std::chrono::steady_clock::now();
    while (resume->IsPlaying() &&
           std::chrono::steady_clock::now() - wall < std::chrono::seconds(30)) {
        // The long frame begins a little before the form's turn.
        const bool stall = GetParam().stallAtTheForm && !stalled &&
                           AudioPlayer::AudioClock() > started + clips[0]->length() - 0.25;
        stalled = stalled || stall;
        const float seconds = stall ? 2.0f : 0.2f;
        std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
        host.Step(seconds);
    }
    ASSERT_FALSE(resume->IsPlaying());
    EXPECT_EQ(stalled, GetParam().stallAtTheForm);
    // The device plays a little behind the mixer; let it catch up.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<float> heard = disk.CloseAndRead();

    std::size_t from = 0;
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->name());
        const std::vector<float> expected = AudiblePart(MixedAlone(clip));
        ASSERT_FALSE(expected.empty());
        const std::optional<std::size_t> at = FindSamples(heard, expected, from);
        ASSERT_TRUE(at) << "the clip is not heard whole, sample for sample, after the previous one";
        from = *at + expected.size();
    }
    // A clip started on a frame after the previous one began or ended would leave up to a
    // frame's length of silence: the three must be heard exactly as mixed end to end.
    const std::vector<float> inTurn = AudiblePart(MixedInTurn(clips));
    EXPECT_TRUE(FindSamples(heard, inTurn, 0))
        << "the clips are not heard back to back, without a gap between them";
}

INSTANTIATE_TEST_SUITE_P(FrameLoops, AppNarrationTest,
                         ::testing::Values(Frames{"FiveFramesASecond", false},
                                           Frames{"TwoSecondFrameAtTheForm", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
