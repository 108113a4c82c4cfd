// The whole app under seeded random input through the headless host: clicks, double clicks and
// drags aimed mostly at the controls shown and at the 3D view, two-finger pinches, keys,
// resizes from 50x50 to very wide, frame lengths from 0 to 0.25 s, bursts with no frame between,
// and runs played through to their end, replayed and restarted, the app's invariants checked
// after every frame. A failure prints its seed and last hundred events; to replay it, set
// PHARMACO_MONKEY_SEED (and PHARMACO_MONKEY_EVENTS) to the values it prints.
#include "AppMonkey.hpp"
#include "AppRun.hpp"
#include "TestHome.hpp"

#include "platform/ui/UiTestHost.hpp"
#include "platform/ui/UrlOpener.hpp"
#include "simulation/SimuManager.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace platform;

std::vector<std::uint32_t> Seeds() {
    if (const char* seed = std::getenv("PHARMACO_MONKEY_SEED")) {
        return {static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10))};
    }
    return {1, 2, 3, 4};
}

long EventsPerSeed() {
    const char* events = std::getenv("PHARMACO_MONKEY_EVENTS");
    return events != nullptr ? std::strtol(events, nullptr, 10) : 1500;
}

TEST(AppMonkey, SeededRandomInputKeepsEveryInvariant) {
    const TestHome home;
    int runsEnded = 0;
    for (const std::uint32_t seed : Seeds()) {
        UiTestHost host;
        std::vector<std::string> opened;
        UrlOpener::SetHandler([&opened](const std::string& url) { opened.push_back(url); });
        AppRun::Open(host, AppRun::Launched);
        HeadlessMonkeyInput input(host);
        AppMonkey monkey(seed, input);
        const bool kept = monkey.Run(EventsPerSeed());
        EXPECT_TRUE(kept) << monkey.Report();
        runsEnded += monkey.RunsEnded();
        std::printf("seed %u: %ld events, %ld frames, %d runs ended, %zu links opened\n", seed,
                    monkey.Events(), monkey.Frames(), monkey.RunsEnded(), opened.size());
    }
    // The input reaches the end of runs, not only the first screens.
    EXPECT_GT(runsEnded, 0);
}

// A seed replays its events: the same frames, the same session at the end.
TEST(AppMonkey, ASeedReplaysTheSameRun) {
    const TestHome home;
    struct End {
        long frames;
        float minute;
        std::int32_t dose;
        int runsEnded;
    };
    auto play = [](std::uint32_t seed) {
        UiTestHost host;
        UrlOpener::SetHandler([](const std::string&) {});
        AppRun::Open(host, AppRun::Launched);
        HeadlessMonkeyInput input(host);
        AppMonkey monkey(seed, input);
        EXPECT_TRUE(monkey.Run(300)) << monkey.Report();
        const SimuManager* session = SimuManager::Instance().Get();
        return End{monkey.Frames(), session->curDuration, session->doseMg, monkey.RunsEnded()};
    };
    const End first = play(7);
    const End again = play(7);
    EXPECT_EQ(first.frames, again.frames);
    EXPECT_EQ(first.minute, again.minute);
    EXPECT_EQ(first.dose, again.dose);
    EXPECT_EQ(first.runsEnded, again.runsEnded);
}

} // namespace
