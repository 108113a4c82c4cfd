/*
 * Checks that a LogCapture takes over the log sink for its lifetime, sorts lines by level and
 * hands the sink back, and that the Once calls drop repeated texts.
 */
#include "platform/core/Log.hpp"

#include <gtest/gtest.h>

using namespace platform;

TEST(Log, CaptureCollectsLinesByLevelAndPutsTheSinkBack) {
    std::vector<std::string> outer;
    const LogSink previous =
        Log::SetSink([&outer](LogLevel, std::string_view line) { outer.emplace_back(line); });
    {
        LogCapture capture;
        Log::Info("Set objective : ", "Suppository");
        Log::Warning("no audio device");
        Log::Error("Step count must be >= ", 2);
        EXPECT_EQ(capture.Infos(), std::vector<std::string>{"Set objective : Suppository"});
        EXPECT_EQ(capture.Warnings(), std::vector<std::string>{"no audio device"});
        EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Step count must be >= 2"});
        capture.Clear();
        EXPECT_TRUE(capture.Infos().empty());
    }
    Log::Info("after");
    // Holds nothing from the inner block, so the capture kept its lines from this sink and put it
    // back on leaving scope.
    EXPECT_EQ(outer, std::vector<std::string>{"after"});
    // The sink refers to the local vector and must be gone before that is.
    Log::SetSink(previous);
}

TEST(Log, WarningOnceAndErrorOnceTellEachTextOncePerSink) {
    // The second round expects the same lines again, so a new sink starts with no texts told.
    // Warnings and errors are also remembered apart, as they share a text here.
    for (int sink = 0; sink < 2; ++sink) {
        LogCapture capture;
        Log::WarningOnce("headless: no audio");
        Log::WarningOnce("headless: no audio");
        Log::WarningOnce("headless: no window");
        Log::ErrorOnce("headless: no audio");
        Log::ErrorOnce("headless: no audio");
        EXPECT_EQ(capture.Warnings(),
                  (std::vector<std::string>{"headless: no audio", "headless: no window"}));
        EXPECT_EQ(capture.Errors(), std::vector<std::string>{"headless: no audio"});
    }
}
