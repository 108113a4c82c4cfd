/*
 * Tests how coroutine routines start, wait, hand over to one another and end with the component or
 * object that runs them. Runner's routines write a line to a shared journal at each stage, so the
 * order of lines shows which body ran and in which step. The fixture loads one object with a
 * Runner, a test starts routines on it, and host.Step() advances frames. Reading the journal
 * through Journal() or Take() also empties it, so each expectation covers just what was written
 * since the previous read.
 */
#include "Recorder.hpp"

#include "platform/core/TestHost.hpp"

#include <gtest/gtest.h>

using namespace platform;
using Lines = std::vector<std::string>;

namespace {
// A component whose routines write into a journal.
struct Runner : Cloneable<Runner> {
    // Held by shared pointer, so a test can keep its own copy and still read the lines after the
    // component has been destroyed.
    Recorder::Journal journal = MakeJournal();

    void Note(const std::string& line) const { journal->push_back(line); }

    // Writes name.0 in its first step, then one line per later frame: frames = 2 gives name.0,
    // name.1 and name.2 over three steps, while frames = 0 ends without waiting at all. The name
    // is taken by value because the coroutine must own it across its waits.
    Routine Steps(std::string name, int frames) {
        Note(name + ".0");
        for (int i = 1; i <= frames; ++i) {
            co_await NextFrame{};
            Note(name + "." + std::to_string(i));
        }
    }
    Routine Outer() {
        Note("outer.begin");
        co_await Steps("inner", 2);
        Note("outer.end");
    }
    // The inner routine's argument lives on the heap: handing over must not lose or free it twice.
    Routine OuterWithLongName() {
        co_await Steps(std::string(64, 'x'), 2);
        Note("never");
    }
    // Ends in its first step without waiting. The counter is held by pointer, so it must outlive
    // the routine.
    static Routine Count(int* count) {
        ++*count;
        co_return;
    }
    Routine ManyHandOvers(int* count, int times) {
        for (int i = 0; i < times; ++i) {
            co_await Count(count);
        }
        Note("many.end");
    }
    Routine Immediate() {
        Note("immediate.begin");
        co_await Steps("instant", 0);
        Note("immediate.end");
    }
    Routine Deep() {
        Note("deep.begin");
        co_await Outer();
        Note("deep.end");
    }
    // The frame number written on resuming is what tells the tests how long the wait lasted.
    Routine Seconds(float seconds, bool real) {
        Note("wait");
        if (real) {
            co_await WaitForRealSeconds{seconds};
        } else {
            co_await WaitForSeconds{seconds};
        }
        Note("frame " + std::to_string(Time::FrameCount()));
    }
    Routine AtEndOfFrame(int times) {
        for (int i = 0; i < times; ++i) {
            co_await EndOfFrame{};
            Note("eof " + std::to_string(Time::FrameCount()));
        }
    }
    Routine WaitFor(RoutineHandle other) {
        co_await WaitForRoutine{other};
        Note("other ended");
    }
    // Destroy does not cut the running step short: the body goes on to its next co_await, and the
    // wait there is never resumed.
    Routine DestroysItsObject() {
        Note("before");
        GetScene().Destroy(Object());
        Note("after destroy, same step");
        co_await NextFrame{};
        Note("never");
    }
    // Deactivating ends the routine while its own body is still on the stack, so the lines up to
    // the next co_await are still written.
    Routine HidesItsObject() {
        Note("before");
        Object().SetActive(false);
        Note("after hide, same step");
        co_await NextFrame{};
        Note("never");
    }
    Routine StopsItself() {
        Note("before");
        StopAllRoutines();
        // If the inner routine were started after the stop, it would write "never.0", so the
        // journal catches a wrong hand-over as well as a wrong resume.
        co_await Steps("never", 1);
        Note("never");
    }
    // Stopped in its own step, then awaiting what needs no wait: it still must not go on.
    Routine StopsItselfThenWaitsFor(RoutineHandle ended) {
        Note("before");
        StopAllRoutines();
        co_await WaitForRoutine{ended};
        Note("never");
    }
    Routine StopsItselfThenHandsOverNothing() {
        Note("before");
        StopAllRoutines();
        co_await Routine{};
        Note("never");
    }
};

struct RoutineTest : ::testing::Test {
    TestHost host;
    // Not owned: it points into the host's scene and must not be used once the object or component
    // has been destroyed.
    Runner* runner = nullptr;

    void SetUp() override {
        host.Load([](Scene& scene) { scene.CreateObject("Runner").AddComponent<Runner>(); });
        runner = host.FindComponent<Runner>("Runner");
    }
    // Empties the journal as it reads it. Tests also call it with the result unused, to drop the
    // lines written during their set-up.
    Lines Journal() const { return Take(runner->journal); }
};
} // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartAndTheRestOnLaterFrames) {
    const RoutineHandle handle = runner->StartRoutine(runner->Steps("a", 2));
    EXPECT_EQ(Journal(), (Lines{"a.0"}));
    EXPECT_TRUE(handle.IsRunning());
    host.Step();
    EXPECT_EQ(Journal(), (Lines{"a.1"}));
    host.Step();
    EXPECT_EQ(Journal(), (Lines{"a.2"}));
    EXPECT_FALSE(handle.IsRunning());
    host.Step();
    EXPECT_EQ(Journal(), Lines{});
}

TEST_F(RoutineTest, HandedOverRoutineRunsToItsEndBeforeTheOuterResumes) {
    // Three levels deep: all three bodies begin within StartRoutine, and when the innermost ends
    // on the second frame, both outer ones finish in that same step.
    runner->StartRoutine(runner->Deep());
    EXPECT_EQ(Journal(), (Lines{"deep.begin", "outer.begin", "inner.0"}));
    host.Step();
    EXPECT_EQ(Journal(), (Lines{"inner.1"}));
    host.Step();
    EXPECT_EQ(Journal(), (Lines{"inner.2", "outer.end", "deep.end"}));
    EXPECT_EQ(host.GetScene().Routines().Count(), 0u);
}

TEST_F(RoutineTest, InnerRoutineThatEndsAtOnceLetsTheOuterGoOnInTheSameStep) {
    const RoutineHandle handle = runner->StartRoutine(runner->Immediate());
    EXPECT_EQ(Journal(), (Lines{"immediate.begin", "instant.0", "immediate.end"}));
    EXPECT_FALSE(handle.IsRunning());
}

// Each hand-over goes back through the runner's loop: a routine handing over to a hundred
// thousand routines in a row, each ending at once, needs no deeper stack than one.
TEST_F(RoutineTest, HandOversInARowRunInOneStepWithoutGrowingTheStack) {
    int count = 0;
    const RoutineHandle handle = runner->StartRoutine(runner->ManyHandOvers(&count, 100000));
    EXPECT_EQ(count, 100000);
    EXPECT_EQ(Journal(), (Lines{"many.end"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StoppingAllStopsTheInnerRoutinesToo) {
    runner->StartRoutine(runner->Outer());
    runner->StartRoutine(runner->OuterWithLongName());
    runner->StartRoutine(runner->Steps("other", 3));
    host.Step();
    Journal();
    runner->StopAllRoutines();
    // Four more frames are enough for each of the three routines to have finished had it survived,
    // so an empty journal means they were really stopped.
    host.Step(1.0f / 60.0f, 4);
    EXPECT_EQ(Journal(), Lines{});
    EXPECT_EQ(host.GetScene().Routines().Count(), 0u);
}

TEST_F(RoutineTest, StoppingOneByItsHandleLeavesTheOthers) {
    const RoutineHandle outer = runner->StartRoutine(runner->Outer());
    runner->StartRoutine(runner->Steps("other", 2));
    Journal();
    // The handle of the outer routine covers the one it handed over to: "inner.1" must not appear
    // either.
    runner->StopRoutine(outer);
    EXPECT_FALSE(outer.IsRunning());
    host.Step(1.0f / 60.0f, 3);
    EXPECT_EQ(Journal(), (Lines{"other.1", "other.2"}));
}

TEST_F(RoutineTest, SecondsFollowTheScaledOrTheRealClock) {
    struct Case {
        bool real;
        float timeScale;
        Lines expected;
    };
    // Frames of 0.25 real seconds; a wait of 0.5 seconds begun before frame 1.
    const std::vector<Case> cases = {
        {false, 1.0f, {"wait", "frame 2"}},
        {false, 0.5f, {"wait", "frame 4"}},
        {true, 0.5f, {"wait", "frame 2"}},
        {false, 0.0f, {"wait"}},
    };
    for (const Case& c : cases) {
        // A new host for each case, so that the frame numbers in the expected lines count from the
        // start again.
        TestHost fresh;
        fresh.Load([](Scene& scene) { scene.CreateObject("R").AddComponent<Runner>(); });
        Runner* r = fresh.FindComponent<Runner>("R");
        // At scale 0.5 a frame of 0.25 real seconds adds 0.125 scaled seconds, so 0.5 seconds take
        // 4 frames; on the real clock they take 2. At scale 0 scaled time stands still, and the
        // wait is not over after all 6 frames.
        Time::SetTimeScale(c.timeScale);
        r->StartRoutine(r->Seconds(0.5f, c.real));
        fresh.Step(0.25f, 6);
        EXPECT_EQ(Take(r->journal), c.expected) << "real " << c.real << " scale " << c.timeScale;
    }
    // The time scale is set through a static function and not on a host, so it is put back for the
    // tests that follow.
    Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsForTheNextFrame) {
    runner->StartRoutine(runner->Seconds(0.0f, false));
    EXPECT_EQ(Journal(), (Lines{"wait"}));
    host.Step();
    EXPECT_EQ(Journal(), (Lines{"frame 1"}));
}

TEST_F(RoutineTest, EndOfFrameComesAfterDrawingOfTheSameFrameOrTheNext) {
    host.Backend().SetDrawHook([this](Scene&) { runner->Note("draw"); });
    // Started between frames: the first end of frame is frame 1's.
    runner->StartRoutine(runner->AtEndOfFrame(2));
    host.Step();
    host.Step();
    EXPECT_EQ(Journal(), (Lines{"draw", "eof 1", "draw", "eof 2"}));
}

TEST_F(RoutineTest, WaitForRoutineResumesOnceTheOtherHasEnded) {
    const RoutineHandle other = runner->StartRoutine(runner->Steps("other", 2));
    runner->StartRoutine(runner->WaitFor(other));
    // The waiting routine was started second, yet it resumes in the very step in which the other
    // one ends, as the next read shows.
    host.Step();
    EXPECT_EQ(Journal(), (Lines{"other.0", "other.1"}));
    host.Step();
    EXPECT_EQ(Journal(), (Lines{"other.2", "other ended"}));

    const RoutineHandle stopped = runner->StartRoutine(runner->Steps("stopped", 5));
    runner->StartRoutine(runner->WaitFor(stopped));
    // A stopped routine counts as ended: the waiter is let go on the next step, though "stopped"
    // had five frames to run.
    runner->StopRoutine(stopped);
    host.Step();
    EXPECT_EQ(Journal(), (Lines{"stopped.0", "other ended"}));

    // An empty handle has nothing to wait for, so the routine goes through inside StartRoutine,
    // with no Step needed.
    runner->StartRoutine(runner->WaitFor(RoutineHandle{}));
    EXPECT_EQ(Journal(), (Lines{"other ended"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutines) {
    const RoutineHandle handle = runner->StartRoutine(runner->Outer());
    Journal();
    runner->Object().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    // Activating the object again must not revive the routine that deactivating it ended.
    runner->Object().SetActive(true);
    host.Step(1.0f / 60.0f, 3);
    EXPECT_EQ(Journal(), Lines{});
}

TEST_F(RoutineTest, DisablingTheComponentLeavesItsRoutinesRunning) {
    runner->StartRoutine(runner->Steps("a", 1));
    // Unlike deactivating the object, this does not end the routine: "a.1" still arrives on the
    // next frame.
    runner->SetEnabled(false);
    host.Step();
    EXPECT_EQ(Journal(), (Lines{"a.0", "a.1"}));
}

TEST_F(RoutineTest, DestroyingTheObjectFromItsOwnRoutineIsSafe) {
    Ref<Runner> ref(runner);
    // Copied before the object goes, because the runner pointer can't be followed to its journal
    // afterwards.
    const Recorder::Journal journal = runner->journal;
    runner->StartRoutine(runner->DestroysItsObject());
    EXPECT_EQ(Take(journal), (Lines{"before", "after destroy, same step"}));
    // Destruction is put off: the object outlives the step that asked for it and is gone after the
    // next frame.
    EXPECT_TRUE(ref);
    host.Step();
    EXPECT_FALSE(ref);
    host.Step(1.0f / 60.0f, 2);
    EXPECT_EQ(Take(journal), Lines{});
    EXPECT_EQ(host.GetScene().Routines().Count(), 0u);
}

TEST_F(RoutineTest, HidingTheObjectFromItsOwnRoutineStopsIt) {
    const RoutineHandle handle = runner->StartRoutine(runner->HidesItsObject());
    EXPECT_EQ(Journal(), (Lines{"before", "after hide, same step"}));
    EXPECT_FALSE(handle.IsRunning());
    runner->Object().SetActive(true);
    host.Step(1.0f / 60.0f, 2);
    EXPECT_EQ(Journal(), Lines{});
}

TEST_F(RoutineTest, StoppingItselfNeverHandsOverNorContinues) {
    runner->StartRoutine(runner->StopsItself());
    host.Step(1.0f / 60.0f, 2);
    EXPECT_EQ(Journal(), (Lines{"before"}));
    EXPECT_EQ(host.GetScene().Routines().Count(), 0u);
}

TEST_F(RoutineTest, StoppedRoutineGoesNoFurtherThanAWaitThatIsAlreadyOver) {
    const RoutineHandle ended = runner->StartRoutine(runner->Steps("ended", 0));
    Journal();
    runner->StartRoutine(runner->StopsItselfThenWaitsFor(ended));
    EXPECT_EQ(Journal(), (Lines{"before"})) << "waiting for a routine that has ended";
    runner->StartRoutine(runner->StopsItselfThenHandsOverNothing());
    EXPECT_EQ(Journal(), (Lines{"before"})) << "handing over an empty routine";
    host.Step();
    EXPECT_EQ(Journal(), Lines{});
    EXPECT_EQ(host.GetScene().Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutinesOnInactiveObjectsDoNotStart) {
    runner->Object().SetActive(false);
    // Calling Steps alone runs none of its body. Since the start is refused, "a.0" is not written,
    // and the handle that comes back is not running.
    const RoutineHandle handle = runner->StartRoutine(runner->Steps("a", 1));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Journal(), Lines{});
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_NE(host.ErrorLog()[0].find("'Runner'"), std::string::npos);
}

TEST_F(RoutineTest, DestroyingTheComponentEndsItsRoutines) {
    runner->StartRoutine(runner->Steps("a", 3));
    Journal();
    const Recorder::Journal journal = runner->journal;
    // Destroys the component alone. The object stays in the scene, which is why the last check can
    // still find it and count no components on it.
    host.GetScene().Destroy(*runner);
    host.Step(1.0f / 60.0f, 3);
    EXPECT_EQ(Take(journal), Lines{}) << "a component being destroyed is not resumed";
    EXPECT_EQ(host.Find("Runner")->ComponentCount(), 0u);
}

namespace {
// Adds a child running a routine under its own object while that object is being destroyed.
struct LateSpawner : Cloneable<LateSpawner> {
    // Chooses the callback that spawns the child: OnDestroy when true, OnHide during destruction
    // when false.
    bool inOnDestroy = true;
    Recorder::Journal journal = MakeJournal();

    // Loops for ever, so it can end only by being stopped. It is static and takes the journal by
    // value, so it does not depend on the LateSpawner that started it.
    static Routine Tick(Recorder::Journal journal) {
        for (;;) {
            co_await NextFrame{};
            journal->push_back("tick");
        }
    }
    void Spawn() {
        SceneObject& child = GetScene().CreateObject("Late", &GetTransform());
        Runner& late = child.AddComponent<Runner>();
        // The routine belongs to the new child's Runner, not to this component, so ending the
        // dying object's own routines would not be enough to stop it.
        late.StartRoutine(Tick(journal));
    }

protected:
    void OnHide() override {
        // OnHide also comes when an object is merely deactivated; the check limits spawning to a
        // hide that is part of destruction.
        if (!inOnDestroy && Object().IsBeingDestroyed()) {
            Spawn();
        }
    }
    void OnDestroy() override {
        if (inOnDestroy) {
            Spawn();
        }
    }
};
} // namespace

TEST(RoutineLifetime, RoutinesOfObjectsAddedUnderADyingObjectEndWithIt) {
    for (const bool inOnDestroy : {true, false}) {
        TestHost host;
        host.Load([inOnDestroy](Scene& scene) {
            scene.CreateObject("Dying").AddComponent<LateSpawner>().inOnDestroy = inOnDestroy;
        });
        host.Step();
        const Recorder::Journal journal = host.FindComponent<LateSpawner>("Dying")->journal;
        host.GetScene().Destroy(*host.Find("Dying"));
        // A surviving routine would write "tick" on these frames and still be counted by the
        // scene, so both checks below would catch it.
        host.Step(1.0f / 60.0f, 3);
        EXPECT_EQ(host.Find("Dying"), nullptr);
        EXPECT_EQ(host.GetScene().Routines().Count(), 0u) << "in OnDestroy: " << inOnDestroy;
        EXPECT_EQ(Take(journal), Lines{}) << "in OnDestroy: " << inOnDestroy;
    }
}
