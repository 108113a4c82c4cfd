// The summary's narration in the app scene, heard through SDL's disk audio driver while the
// frame loop runs at 5 frames a second, as on a school computer without a graphics card.
#include "app/AppScene.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/summary/MainBoardResume.hpp"

#include "DiskAudio.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace platform;

TEST(AppNarration, EveryClipOfTheSummaryIsSpokenWholeAtFiveFramesASecond) {
    DiskAudio disk;
    UiTestHost host;
    host.Load([](Scene& scene) {
        BuildAppScene(scene, {.scattering = false, .startScreen = "summary"});
    });
    host.Step();
    auto* resume = host.FindComponent<MainBoardResume>("Canvas/Summary");
    ASSERT_NE(resume, nullptr);
    ASSERT_TRUE(disk.Open());
    ASSERT_TRUE(host.Click("Canvas/Summary/Choice/ListenButton"));
    const std::vector<std::shared_ptr<AudioClip>> clips = resume->ClipsToPlay();
    ASSERT_EQ(clips.size(), 3u) << "drug, form and dose";
    const auto started = std::chrono::steady_clock::now();
    while (resume->IsPlaying() &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(30)) {
        host.Step(0.2f);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_FALSE(resume->IsPlaying());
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
    // At 5 frames a second a clip started on the frame after the previous one ended would
    // leave up to 0.2 s of silence: the three must be heard exactly as mixed end to end.
    const std::vector<float> inTurn = AudiblePart(MixedInTurn(clips));
    EXPECT_TRUE(FindSamples(heard, inTurn, 0))
        << "the clips are not heard back to back, without a gap between them";
}

} // namespace
