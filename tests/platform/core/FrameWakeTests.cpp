// When the frame loop needs its next frame (Engine::NextWake), headless: a still scene waits
// for an event; routines, input, new or newly shown objects, a loaded scene and requests wake
// it; a wait for seconds passes on the next frame's clocks, not in its deltas; routines waiting
// for a frame wait for an event instead in a frame that holds their waits.
#include "platform/core/Application.hpp"
#include "platform/core/Cloneable.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/TestHost.hpp"
#include "platform/core/Time.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace platform {
namespace {

// Does nothing until told: then waits as told, or asks for frames from OnFrame.
class Mover : public Cloneable<Mover> {
public:
    // Must be set before Begin, since calling an empty std::function throws.
    std::function<Routine(Mover&)> routine;
    // This flag and holdFrameWaits act on every frame until a test clears them, whereas makeObject
    // clears itself after one use.
    bool requestFrames = false;
    bool holdFrameWaits = false;
    bool makeObject = false;
    // Counts how often a routine has gone on after a wait, which tells a test whether a frame
    // really resumed it.
    int resumed = 0;

    void Begin() { StartRoutine(routine(*this)); }

protected:
    void OnFrame() override {
        if (requestFrames) {
            Application::RequestFrame();
        }
        if (holdFrameWaits) {
            Application::HoldFrameWaits();
        }
        if (makeObject) {
            // Cleared before the object is made, so one order makes one object. The new Mover
            // starts with its flags off and makes none itself.
            makeObject = false;
            GetScene().CreateObject("Made").AddComponent<Mover>();
        }
    }
};

// Waits in scaled time, so the time scale stretches or stops it. The routine ends after one wait
// and then leaves nothing due.
Routine WaitScaled(Mover& m, float seconds) {
    co_await WaitForSeconds{seconds};
    ++m.resumed;
}
Routine WaitReal(Mover& m, float seconds) {
    co_await WaitForRealSeconds{seconds};
    ++m.resumed;
}
// Never ends: after each resumption it waits again, so some wait is pending after every frame.
Routine EveryFrame(Mover& m) {
    for (;;) {
        co_await NextFrame{};
        ++m.resumed;
    }
}
Routine EveryEndOfFrame(Mover& m) {
    for (;;) {
        co_await EndOfFrame{};
        ++m.resumed;
    }
}

class FrameWakeTests : public ::testing::Test {
protected:
    FrameWakeTests() {
        host.Load(
            [this](Scene& scene) { mover = &scene.CreateObject("Mover").AddComponent<Mover>(); });
        // Runs the first frame of the mover's object, which would otherwise count as a reason to
        // wake in every test.
        host.Step();
    }
    // The time scale is static and outlives the fixture, so a test that changed it must not pass
    // it on to the next.
    ~FrameWakeTests() override { Time::SetTimeScale(1); }
    // Asked after a Step, this tells how long the loop may wait before the frame that follows.
    FrameWake Wake() { return host.GetEngine().NextWake(); }

    TestHost host;
    Mover* mover = nullptr;
};

TEST_F(FrameWakeTests, AStillSceneWaitsForAnEvent) {
    host.Step();
    EXPECT_EQ(Wake(), FrameWake::OnEvent());
}

TEST_F(FrameWakeTests, FirstFrameOfALoadedSceneComesAtOnce) {
    host.GetScene().SetBuildList({[](Scene& scene) { scene.CreateObject("Other"); }});
    // The step below carries out the load, and the new scene's objects run their first frame in
    // the step after it. The mover belonged to the old scene and is not used again here.
    host.GetScene().LoadScene(0);
    host.Step();
    EXPECT_EQ(Wake(), FrameWake::Now()) << "the new scene's objects have a first frame to run";
    host.Step();
    EXPECT_EQ(Wake(), FrameWake::OnEvent());
}

TEST_F(FrameWakeTests, InputOfAFrameWakesTheNext) {
    host.Step();
    // The event does nothing, so its arrival alone must be what wakes the loop.
    host.Backend().QueueEvent([] {});
    host.Step();
    EXPECT_EQ(Wake(), FrameWake::Now());
    host.Step();
    EXPECT_EQ(Wake(), FrameWake::OnEvent());
}

TEST_F(FrameWakeTests, AnObjectMadeDuringAFrameWakesTheNextOne) {
    mover->makeObject = true;
    host.Step();
    EXPECT_EQ(Wake(), FrameWake::Now()) << "its first frame is the next one";
    host.Step();
    EXPECT_EQ(Wake(), FrameWake::OnEvent());
}

TEST_F(FrameWakeTests, ARequestedFrameWakesOnlyTheNextOne) {
    mover->requestFrames = true;
    host.Step();
    EXPECT_EQ(Wake(), FrameWake::Now());
    // Cleared before the step, so that frame makes no request and the earlier one must have
    // lapsed.
    mover->requestFrames = false;
    host.Step();
    EXPECT_EQ(Wake(), FrameWake::OnEvent()) << "a request is good for one frame";
}

TEST_F(FrameWakeTests, QuittingNeverWaits) {
    Application::Quit();
    host.Step();
    EXPECT_EQ(Wake(), FrameWake::Now());
    // The request is static like the time scale, and left standing it would reach the tests that
    // run later.
    Application::ClearQuitRequest();
}

struct RoutineCase {
    const char* name;
    // A plain function pointer, so the table can hold both named routines and lambdas without
    // captures.
    Routine (*routine)(Mover&);
    float timeScale;
    FrameWake expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const RoutineCase& c, std::ostream* out) {
    *out << c.name;
}

class RoutineWakeTests : public FrameWakeTests,
                         public ::testing::WithParamInterface<RoutineCase> {};

TEST_P(RoutineWakeTests, AWaitingRoutineWakesTheLoopWhenItIsDue) {
    const RoutineCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    mover->routine = c.routine;
    host.Step();
    // Begun between two frames, so exactly one frame has passed when the wake is read. That is the
    // 1/60 s taken off the expected waits.
    mover->Begin();
    host.Step();
    const FrameWake wake = Wake();
    ASSERT_EQ(wake.kind, c.expected.kind);
    // The tolerance is a little more than one frame of 1/60 s, about 0.0167, so a wait counted one
    // frame earlier or later still passes.
    EXPECT_NEAR(wake.seconds, c.expected.seconds, 0.02);
}

// The expected waits are in real seconds: 2 scaled seconds at half speed take 2 / 0.5 = 4. At
// scale 0 the scaled wait never falls due, so only an event can wake the loop, while a real wait
// runs on.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWakeTests,
    ::testing::Values(
        RoutineCase{"NextFrame", EveryFrame, 1, FrameWake::Now()},
        RoutineCase{"EndOfFrame", EveryEndOfFrame, 1, FrameWake::Now()},
        // Two seconds asked, one frame of them gone.
        RoutineCase{"ScaledSeconds", [](Mover& m) { return WaitScaled(m, 2); }, 1,
                    FrameWake::After(2 - 1 / 60.0)},
        RoutineCase{"ScaledSecondsAtHalfSpeed", [](Mover& m) { return WaitScaled(m, 2); }, 0.5f,
                    FrameWake::After(4 - 1 / 60.0)},
        RoutineCase{"ScaledSecondsWhileTimeStandsStill", [](Mover& m) { return WaitScaled(m, 2); },
                    0, FrameWake::OnEvent()},
        RoutineCase{"RealSecondsWhileTimeStandsStill", [](Mover& m) { return WaitReal(m, 2); }, 0,
                    FrameWake::After(2 - 1 / 60.0)}),
    [](const auto& info) { return std::string(info.param.name); });

struct HeldCase {
    const char* name;
    Routine (*routine)(Mover&);
    bool requestFrames;
    FrameWake expected;
};

void PrintTo(const HeldCase& c, std::ostream* out) {
    *out << c.name;
}

class HeldWaitTests : public FrameWakeTests, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldWaitTests, HeldFrameWaitsLetTheLoopWaitAndGoOnInTheNextFrame) {
    const HeldCase& c = GetParam();
    mover->routine = c.routine;
    mover->requestFrames = c.requestFrames;
    mover->holdFrameWaits = true;
    mover->Begin();
    host.Step();
    const FrameWake wake = Wake();
    ASSERT_EQ(wake.kind, c.expected.kind);
    EXPECT_NEAR(wake.seconds, c.expected.seconds, 0.02);
    // Taken after the held frame, so the comparison below shows progress made in the next frame,
    // which is held as well.
    const int resumed = mover->resumed;
    host.Step();
    EXPECT_GT(mover->resumed, resumed) << "a held routine still goes on in a frame that runs";
    // With both flags off, the next frame neither holds nor requests, so the endless routine alone
    // must bring the wake back to Now.
    mover->holdFrameWaits = false;
    mover->requestFrames = false;
    host.Step();
    EXPECT_EQ(Wake(), FrameWake::Now()) << "a hold is good for one frame";
}

// The last case sets both flags: a requested frame wins over a hold.
INSTANTIATE_TEST_SUITE_P(
    Held, HeldWaitTests,
    ::testing::Values(HeldCase{"NextFrame", EveryFrame, false, FrameWake::OnEvent()},
                      HeldCase{"EndOfFrame", EveryEndOfFrame, false, FrameWake::OnEvent()},
                      HeldCase{"NextFrameWithARequest", EveryFrame, true, FrameWake::Now()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameWakeTests, AHoldLeavesAWaitForSecondsDueOnTime) {
    mover->routine = [](Mover& m) { return WaitReal(m, 2); };
    // The hold covers waits for a frame, not timed ones, so the wake must still be After, with 2 s
    // less the one frame gone.
    mover->holdFrameWaits = true;
    mover->Begin();
    host.Step();
    const FrameWake wake = Wake();
    ASSERT_EQ(wake.kind, FrameWake::Kind::After);
    EXPECT_NEAR(wake.seconds, 2 - 1 / 60.0, 0.02);
}

TEST_F(FrameWakeTests, AWaitForSecondsPassesOnTheClocksNotInTheDeltas) {
    mover->routine = [](Mover& m) { return WaitScaled(m, 3); };
    mover->Begin();
    host.Step();
    const FrameWake wake = Wake();
    ASSERT_EQ(wake.kind, FrameWake::Kind::After);
    const double before = Time::Now();
    // The test backend moves the clocks on by the wait. About 3 - 1/60 s pass here and 1/60 s in
    // the step that follows, which completes the 3 s asked.
    host.Backend().WaitForNextFrame(wake);
    host.Step();
    EXPECT_EQ(mover->resumed, 1) << "due once the wait is over";
    EXPECT_NEAR(Time::Now() - before, wake.seconds + 1 / 60.0, 1e-4);
    // The long wait must not show up in the delta, or whatever moves by it would jump.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1 / 60.0f) << "the frame itself is an ordinary one";
    // The routine has ended, so nothing is due any more and the loop goes back to waiting for an
    // event.
    host.Step();
    EXPECT_EQ(Wake(), FrameWake::OnEvent());
}

} // namespace
} // namespace platform
