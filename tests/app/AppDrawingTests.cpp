// What the app draws, headless with the recording device: the 3D scene and its scattering
// only on the screens that show it; and, the scene reloaded again and again (the end screen's
// "Recommencer"), what each scene sends to the GPU goes with it and resident memory levels off.
#include "platform/gfx/Graphics.hpp"
#include "platform/gfx/RecordingDevice.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "rendering/CP_SSSSS_Main.hpp"
#include "simulation/SimuManager.hpp"

#include "AppPages.hpp"
#include "AppRun.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace platform {
void PrintTo(const GpuObjectCounts& c, std::ostream* out) {
    *out << c.meshes << " meshes, " << c.textures << " pictures, " << c.programs << " programs, "
         << c.targets << " targets";
}
} // namespace platform

namespace {

using namespace AppPages;
using platform::GpuObjectCounts;

// Resident pages of this process, in bytes.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryIsMeasurable = false; // freed memory waits in the sanitizer's quarantine
#else
constexpr bool MemoryIsMeasurable = true;
#endif

int MainCameraFrames(const platform::RecordingDevice& device) {
    return static_cast<int>(
        std::count_if(device.cameras.begin(), device.cameras.end(),
                      [](const auto& c) { return c.cameraName == MainCamera; }));
}

class OpaqueScreenTests : public ::testing::TestWithParam<const char*> {};

TEST_P(OpaqueScreenTests, NothingOfTheSceneIsDrawnUnderA2DScreen) {
    platform::UiTestHost host;
    platform::HeadlessDrawing drawing(host.Backend());
    const std::string screen = GetParam();
    AppRun::Open(host, {.screen = screen, .scattering = true, .frames = 0});
    // The end screen comes after the run, played in about three seconds.
    const platform::SceneObject* end = host.Find(EndPage::Root);
    for (int frame = 0; frame < 600 && screen == "end" && !end->ActiveInHierarchy(); ++frame) {
        host.Step();
    }
    ASSERT_TRUE(screen != "end" || end->ActiveInHierarchy()) << "the end screen did not open";
    host.Step(1.0f / 60.0f, 3);
    drawing.Device().Clear();
    host.Step(1.0f / 60.0f, 3);
    EXPECT_EQ(MainCameraFrames(drawing.Device()), 0);
    EXPECT_TRUE(drawing.Device().commandLists.empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, OpaqueScreenTests,
                         ::testing::Values("entry", "objective", "board", "summary", "end"),
                         [](const auto& info) { return std::string(info.param); });

TEST(AppDrawingTests, TheSceneCameraDrawsOnlyUnderTheScreensThatShowIt) {
    platform::UiTestHost host;
    platform::HeadlessDrawing drawing(host.Backend());
    AppRun::Open(host, {.screen = "summary", .scattering = true, .frames = 0});
    host.Step(1.0f / 60.0f, 3);
    EXPECT_EQ(MainCameraFrames(drawing.Device()), 0) << "drawn under the summary screen";
    EXPECT_TRUE(drawing.Device().commandLists.empty()) << "scattering under the summary screen";
    ASSERT_NE(host.Find(SimulationPage::Root), nullptr);
    host.Find(SummaryPage::Root)->SetActive(false);
    host.Find(SimulationPage::Root)->SetActive(true);
    host.Step(1.0f / 60.0f, 3);
    EXPECT_EQ(MainCameraFrames(drawing.Device()), 3);
    EXPECT_FALSE(drawing.Device().commandLists.empty());
}

// The scattering takes its reduced form by itself where a software renderer draws too slowly,
// but never in a screenshot's frames: the same command gives the same picture on a loaded
// machine as on a quiet one.
TEST(AppDrawingTests, TheScatteringAdaptsItsFormExceptInAScreenshot) {
    for (const bool screenshot : {false, true}) {
        platform::UiTestHost host;
        AppRun::Open(host, {.scattering = true, .fixedFrames = screenshot});
        const auto* effect = host.GetScene().FindFirst<CP_SSSSS_Main>();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->adaptForm, !screenshot) << (screenshot ? "screenshot" : "window");
        EXPECT_EQ(effect->form, CP_SSSSS_Main::Form::Full);
    }
}

// Frames until the loop may wait for an event, at most limit.
int FramesUntilStill(platform::UiTestHost& host, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
        host.Step();
        if (host.GetEngine().NextWake() == platform::FrameWake::OnEvent()) {
            return frame;
        }
    }
    return limit + 1;
}

class AppIdleTests : public ::testing::Test {
protected:
    AppIdleTests() : drawing(host.Backend()) {}
    void Open(const char* screen) {
        AppRun::Open(host, {.screen = screen, .scattering = true, .frames = 0});
    }
    platform::UiTestHost host;
    platform::HeadlessDrawing drawing;
};

TEST_F(AppIdleTests, TheEntryScreenLeftAloneLetsTheLoopWaitAndAHoverDrawsUntilItSettles) {
    Open("entry");
    EXPECT_LE(FramesUntilStill(host, 120), 10) << "something on the entry screen never stops";
    const std::int64_t drawn = host.Backend().DrawCount();
    ASSERT_TRUE(host.Hover(EntryPage::ClassEntry));
    EXPECT_EQ(host.GetEngine().NextWake(), platform::FrameWake::Now()) << "the hover is drawn";
    EXPECT_GT(host.Backend().DrawCount(), drawn);
    EXPECT_LE(FramesUntilStill(host, 120), 60) << "the hover's transition never settles";
    host.Unhover();
    EXPECT_LE(FramesUntilStill(host, 120), 60);
}

TEST_F(AppIdleTests, ARunningClockKeepsEveryFrameAndAPausedOneDrawsNothingNew) {
    Open("simulation");
    for (int frame = 0; frame < 120; ++frame) {
        host.Step();
        ASSERT_EQ(host.GetEngine().NextWake(), platform::FrameWake::Now()) << "frame " << frame;
        ASSERT_TRUE(host.Backend().FrameChanged()) << "frame " << frame;
    }
    // The picture stands: the window back end does not draw such frames again.
    ASSERT_TRUE(host.Click(SimulationPage::PauseButton));
    host.Step(1.0f / 60.0f, 30);
    for (int frame = 0; frame < 60; ++frame) {
        host.Step();
        ASSERT_FALSE(host.Backend().FrameChanged()) << "paused, frame " << frame;
    }
    ASSERT_TRUE(host.Click(SimulationPage::PlayButton));
    host.Step(1.0f / 60.0f, 5);
    EXPECT_TRUE(host.Backend().FrameChanged()) << "playing again";
}

// The simulated minutes at which the run's first three timed popups open, each closed once it
// stands, frames of 0.1 s; at pauseAt when given, the run is paused, left alone for a minute of
// real time as the window's loop would wait, and played again.
std::vector<float> PopupMinutes(platform::UiTestHost& host, std::optional<float> pauseAt) {
    const SimuManager& session = *SimuManager::Instance();
    std::vector<float> minutes;
    for (int frame = 0; frame < 2000 && minutes.size() < 3; ++frame) {
        if (pauseAt && session.curDuration >= *pauseAt && !session.isSimuPaused) {
            pauseAt.reset();
            EXPECT_TRUE(host.Click(SimulationPage::PauseButton));
            EXPECT_LE(FramesUntilStill(host, 120), 30) << "a paused run never lets the loop wait";
            host.Backend().WaitForNextFrame(platform::FrameWake::After(60));
            EXPECT_TRUE(host.Click(SimulationPage::PlayButton));
        }
        if (host.IsShown(ExplanationPage::Root)) {
            minutes.push_back(session.curDuration);
            SettlePopups(host);
            EXPECT_TRUE(host.Click(ExplanationPage::CloseButton));
            SettlePopups(host);
        }
        host.Step(0.1f, 1);
    }
    return minutes;
}

TEST_F(AppIdleTests, APausedRunWaitsForEventsAndItsFirstFrameAfterPlayComesAtOnce) {
    Open("simulation");
    host.Step(1.0f / 60.0f, 60);
    ASSERT_TRUE(host.Click(SimulationPage::PauseButton));
    ASSERT_LE(FramesUntilStill(host, 120), 30) << "a paused run never lets the loop wait";
    const float minute = SimuManager::Instance()->curDuration;
    const std::int64_t drawn = host.Backend().DrawCount();
    for (int frame = 0; frame < 30; ++frame) {
        host.Step();
        ASSERT_EQ(host.GetEngine().NextWake(), platform::FrameWake::OnEvent()) << frame;
        ASSERT_FALSE(host.Backend().FrameChanged()) << "paused, frame " << frame;
    }
    EXPECT_EQ(SimuManager::Instance()->curDuration, minute);
    // A hover on the paused screen is an event: its frames come at once.
    ASSERT_TRUE(host.Hover(SimulationPage::PlayButton));
    EXPECT_EQ(host.GetEngine().NextWake(), platform::FrameWake::Now());
    EXPECT_GT(host.Backend().DrawCount(), drawn);
    host.Unhover();
    ASSERT_TRUE(host.Click(SimulationPage::PlayButton));
    EXPECT_EQ(host.GetEngine().NextWake(), platform::FrameWake::Now()) << "the click's frame";
    host.Step();
    EXPECT_EQ(host.GetEngine().NextWake(), platform::FrameWake::Now());
    EXPECT_TRUE(host.Backend().FrameChanged()) << "playing again";
    host.Step(1.0f / 60.0f, 10);
    EXPECT_GT(SimuManager::Instance()->curDuration, minute) << "the clock goes on";
}

TEST_F(AppIdleTests, APauseLeftAloneKeepsTheTimedPopupsAtTheirMinutes) {
    const AppRun::Choice freeRun{
        .entry = Quillon::Substance::EntryType::Free, .drug = "Phormine", .form = "Injection"};
    AppRun::Load(host);
    ASSERT_NO_FATAL_FAILURE(AppRun::StartRun(host, freeRun));
    const std::vector<float> unpaused = PopupMinutes(host, std::nullopt);
    ASSERT_EQ(unpaused.size(), 3u) << "a free run has fewer timed popups";
    SimuManager::Instance()->ResetValues();
    AppRun::Load(host);
    ASSERT_NO_FATAL_FAILURE(AppRun::StartRun(host, freeRun));
    // Paused between the first two.
    const std::vector<float> paused = PopupMinutes(host, (unpaused[0] + unpaused[1]) / 2);
    ASSERT_EQ(paused.size(), unpaused.size());
    for (std::size_t i = 0; i < paused.size(); ++i) {
        EXPECT_NEAR(paused[i], unpaused[i], 1.0f) << "popup " << i + 1;
    }
}

class AppResourceTests : public ::testing::TestWithParam<bool> {};

TEST_P(AppResourceTests, ReloadingTheSceneKeepsNoGpuObjectOfThePreviousOne) {
    const bool scattering = GetParam();
    platform::UiTestHost host;
    platform::HeadlessDrawing drawing(host.Backend());
    host.SetBuildList({AppRun::Builder({.screen = "simulation", .scattering = scattering})});
    // A run drawn for a while, both views' particles and the anatomy on screen.
    const auto playOnce = [&] {
        if (SimuManager* session = SimuManager::Instance().Get()) {
            session->ResetValues();
        }
        host.LoadScene(0);
        host.Step(1.0f / 60.0f, 10);
        host.Click(SimulationPage::OrganicButton);
        host.Step(1.0f / 60.0f, 20);
        // The records hold the 2D lists' pictures; the OpenGL device keeps no such record.
        drawing.Device().Clear();
        return drawing.Device().LiveObjects();
    };
    const GpuObjectCounts first = playOnce();
    // The organs (some share a mesh), the particles' looks and the galenic form.
    ASSERT_GE(first.meshes, 6u) << "the anatomy was not drawn";
    if (scattering) {
        EXPECT_GE(first.targets, 1u) << "the scattering mask was not drawn into";
    }
    GpuObjectCounts fifth;
    std::size_t residentAtFifth = 0;
    GpuObjectCounts last;
    for (int reload = 2; reload <= 20; ++reload) {
        last = playOnce();
        if (reload == 5) {
            fifth = last;
            residentAtFifth = ResidentBytes();
        }
    }
    // What each scene made must not pile up.
    EXPECT_EQ(last, first);
    EXPECT_EQ(fifth, first);
    if (MemoryIsMeasurable) {
        // Fifteen more scenes: well under one scene's worth (several megabytes) of growth.
        EXPECT_LT(ResidentBytes(), residentAtFifth + 8u * 1024u * 1024u);
    }
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

INSTANTIATE_TEST_SUITE_P(Scattering, AppResourceTests, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

} // namespace
