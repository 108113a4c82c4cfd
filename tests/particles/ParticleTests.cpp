// The particle agent on a small hand-made graph, driven by a test clock that plays the
// simulation view's part (simulated seconds += real seconds x multiplier; whole minutes into
// the session before the frame runs).
#include "particles/Particle.hpp"

#include "ParticleScene.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/TestHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using namespace particles_test;
using Quillon::Substance::LifeStep;
using State = Quillon::Substance::ParticleState;

// Drives single particles over a graph of fifteen short paths and checks where they are, when they
// show and when they go. A test sets the session's multiplier, calls Spawn, then moves time on
// with Frame or with host.Step alone. Frame advances the clock and derives the session's minute
// from it, while host.Step leaves the minute as the test wrote it, so a test that sets curDuration
// by hand goes on with host.Step. The session, the clock and dt are shared by the helpers and
// fresh for each test.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed repeats the same random draws on each run, so a pass time or a branch that
        // fails a test fails it again.
        platform::Random::SetSeed(7);
        host.Load([this](platform::Scene& scene) {
            session = &MakeSession(scene);
            // Minutes. The follow factor test divides a path's ten units by 840 x 60 = 50400
            // simulated seconds.
            session->maxDuration = 840.0f;
            templ = &MakeParticleTemplate(scene, looks);
            auto& cameraObject = scene.CreateObject("Camera");
            cameraObject.SetTag("MainCamera");
            camera = &cameraObject.AddComponent<platform::Camera>();

            // Each path is a straight piece ten units long on the x axis. Starts lie 20 apart, so
            // start covers 0 to 10 and c1 covers 20 to 30, and no two paths share a point.
            const auto line = [](float x) {
                return std::vector<Vector3>{{x, 0, 0}, {x + 10, 0, 0}};
            };
            start = &MakePath(scene, "Start", OrganType::Stomach, false, line(0));
            c1 = &MakePath(scene, "C1", OrganType::Stomach, false, line(20));
            c2 = &MakePath(scene, "C2", OrganType::Stomach, false, line(40));
            stomach = &MakePath(scene, "StomachMain", OrganType::Stomach, true, line(60));
            toLiver = &MakePath(scene, "ToLiver", OrganType::Liver, false, line(80));
            toLiverB = &MakePath(scene, "ToLiverB", OrganType::Liver, false, line(100));
            liver = &MakePath(scene, "LiverMain", OrganType::Liver, true, line(120));
            liverLoop = &MakePath(scene, "LiverLoop", OrganType::Liver, false, line(140));
            liver2 = &MakePath(scene, "LiverMain2", OrganType::Liver, true, line(160));
            toCirculation =
                &MakePath(scene, "ToCirculation", OrganType::Circulation, false, line(180));
            circulation =
                &MakePath(scene, "CirculationMain", OrganType::Circulation, true, line(200));
            toColon = &MakePath(scene, "ToColon", OrganType::Colon, false, line(220));
            colon = &MakePath(scene, "ColonMain", OrganType::Colon, true, line(240));
            bladder = &MakePath(scene, "BladderMain", OrganType::Bladder, true, line(260));
            deadEnd = &MakePath(scene, "DeadEnd", OrganType::Bladder, false, line(280));

            start->connectedPath = {c1};
            c1->connectedPath = {c2};
            c2->connectedPath = {stomach};
            // Two exits tagged Liver give the random draw something to choose from, and no exit is
            // tagged Circulation, which the test of endless circling needs.
            stomach->connectedPath = {toLiver, toLiverB, toColon, deadEnd};
            toLiver->connectedPath = {liver};
            toLiverB->connectedPath = {liver};
            liver->connectedPath = {toCirculation, liverLoop};
            // From the liver this loop leads to a second main liver path, so a particle on its
            // last step can enter a main path twice and start two countdowns.
            liverLoop->connectedPath = {liver2};
            toCirculation->connectedPath = {circulation};
            toColon->connectedPath = {colon};
        });
        // Run directly and not through Frame, so the clock is still 0 when a test begins.
        host.Step(0.1f);
    }

    // A particle as its initializer makes one: from the template, hidden, started on `from`.
    Particle& Spawn(std::vector<LifeStep> steps, OrganPath* from, bool is2D = false) {
        Particle& particle = host.GetScene().Instantiate(*templ);
        // Hidden first, so that a visible renderer in a test can only come from the particle's own
        // release.
        particle.HideParticle();
        particle.SetIs2D(is2D);
        // The itinerary has to be in place before Init, which acts on it at once: an empty one
        // destroys the particle there.
        particle.lifeSteps = std::move(steps);
        particle.InitWithNewSection(from);
        // With a non-zero multiplier Init already takes a movement step. A particle spawned on
        // start is on c1 when Spawn returns, and one spawned on c2 is in the stomach.
        particle.Init(nullptr, camera);
        return particle;
    }

    // One frame of the run: the clock advances, the session's minute follows, the frame runs.
    void Frame() {
        // At dt 0.5 and multiplier 60 a frame adds 30 simulated seconds, so the minute changes
        // every second frame: a clock of 30 gives minute 0, one of 60 gives minute 1.
        clock += dt * session->timeMultiplier;
        session->curDuration = std::floor(clock / 60.0f);
        host.Step(dt);
    }
    // Stops after the first frame that reaches the minute and runs none if it is already reached.
    // The multiplier must be above 0, or the clock stands still and the loop does not end.
    void FramesUntilMinute(float minute) {
        while (session->curDuration < minute) {
            Frame();
        }
    }

public:
    // Public access is needed by the table of state changes, which forms pointers such as
    // &ParticleTest::circulation. A test body is a class derived from the fixture, and C++ does
    // not let it form a pointer to a protected member through the base's name.
    platform::TestHost host;
    Looks looks;
    SimuManager* session = nullptr;
    Particle* templ = nullptr;
    platform::Camera* camera = nullptr;
    OrganPath *start = nullptr, *c1 = nullptr, *c2 = nullptr, *stomach = nullptr;
    OrganPath *toLiver = nullptr, *toLiverB = nullptr, *liver = nullptr, *liverLoop = nullptr;
    OrganPath *liver2 = nullptr, *toCirculation = nullptr, *circulation = nullptr;
    OrganPath *toColon = nullptr, *colon = nullptr, *bladder = nullptr, *deadEnd = nullptr;
    float clock = 0.0f;
    // Real seconds a frame. Tests that want one unit of path a step lower it to 0.1.
    float dt = 0.5f;
};

// Each step is a minute and an organ. The first minute is also the release: the particle stays
// hidden through minute 11 and shows at 12.
const std::vector<LifeStep> ExampleSteps = {
    {12, OrganType::Stomach}, {45, OrganType::Liver}, {80, OrganType::Circulation}};

TEST_F(ParticleTest, ConnectingPathsArePassedOnePerFrameUntilAMainOrganPath) {
    session->timeMultiplier = 60.0f;
    Particle& p = Spawn(ExampleSteps, start);
    EXPECT_EQ(p.CurrentPath(), c1) << "the start path is left on the first movement step";
    EXPECT_EQ(p.TimeToTravel(), 0.0f);
    EXPECT_EQ(p.CurLifeStep(), ExampleSteps[0]);
    Frame();
    EXPECT_EQ(p.CurrentPath(), c2);
    EXPECT_EQ(p.CurLifeStep(), ExampleSteps[0]) << "only a main-organ path advances the step";
    Frame();
    EXPECT_EQ(p.CurrentPath(), stomach);
    EXPECT_EQ(p.CurLifeStep(), ExampleSteps[1]);
    // The test holds the pass time to a range, not to one number: 300 to 1000 simulated seconds,
    // or 10 to 34 frames of 30 seconds.
    EXPECT_GE(p.TimeToTravel(), 300.0f);
    EXPECT_LE(p.TimeToTravel(), 1000.0f);
    EXPECT_EQ(p.InitSpeed(), Particle::MainOrganSpeed);
}

TEST_F(ParticleTest, FollowsItsItineraryAgainstTheClock) {
    session->timeMultiplier = 60.0f;
    Particle& p = Spawn(ExampleSteps, start);
    Frame();
    Frame();
    ASSERT_EQ(p.CurrentPath(), stomach);
    // Kept because the connecting path after the stomach is expected to take over the same pass
    // time.
    const float pass = p.TimeToTravel();

    FramesUntilMinute(11);
    EXPECT_FALSE(p.GetRenderer()->Enabled()) << "hidden until its release minute";
    FramesUntilMinute(12);
    EXPECT_TRUE(p.GetRenderer()->Enabled());
    EXPECT_TRUE(p.IsLiberated());

    FramesUntilMinute(37);
    // Both frames of minute 37 are checked, so leaving even one frame early fails. The next step
    // is due once fewer than 8 minutes remain: 45 - 38 = 7 is the first such gap.
    while (session->curDuration == 37.0f) {
        EXPECT_EQ(p.CurrentPath(), stomach) << "45 - 37 is not less than 8 minutes";
        Frame();
    }
    ASSERT_EQ(session->curDuration, 38.0f);
    ASSERT_NE(p.CurrentPath(), nullptr);
    EXPECT_EQ(p.CurrentPath()->organ, OrganType::Liver) << "left mid-pass at minute 38";
    EXPECT_FALSE(p.CurrentPath()->isMainOrgan);
    EXPECT_EQ(p.TimeToTravel(), pass) << "a connecting path keeps the pass time";

    // The connecting path takes the same pass: pass / 60 real seconds at multiplier 60.
    int frames = 0;
    // The cap ends the loop for a particle that never arrives. The longest pass, 1000 simulated
    // seconds, needs only 35 frames.
    while (p.CurrentPath() != liver && frames < 1000) {
        Frame();
        ++frames;
    }
    // A pass of 400 simulated seconds, for example, fills 400 / 30 = 13.3 frames, rounded up to
    // 14, and the liver is reached one frame later, after 15.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(pass / 30.0f)) + 1);
    EXPECT_EQ(p.CurLifeStep(), ExampleSteps[2]);
}

TEST_F(ParticleTest, WobbleGrowsWithTheSpeedAndIsInvertedBelowOne) {
    struct Case {
        float multiplier;
        float depth; // the compartmental view's depth offset, -(1 - 1 / multiplier)
    };
    // Traced through the formula: 0.5 gives -(1 - 2) = 1, 2 gives -(1 - 0.5) = -0.5 and 4 gives
    // -(1 - 0.25) = -0.75. Below 1 the sign turns round.
    for (const Case c :
         {Case{1.0f, 0.0f}, Case{0.5f, 1.0f}, Case{2.0f, -0.5f}, Case{4.0f, -0.75f}}) {
        SCOPED_TRACE(c.multiplier);
        session->timeMultiplier = c.multiplier;
        // The offset is read straight after Spawn, so it comes from the step inside Init and the
        // multiplier must be set before. A first step at minute 600 is far off and keeps the
        // particle on its path.
        Particle& flat = Spawn({{600, OrganType::Stomach}}, stomach, true);
        EXPECT_FLOAT_EQ(flat.Offset().z, c.depth);
        EXPECT_EQ(flat.Offset().x, 0.0f);
    }
    // At multiplier 1 the factor 1 - 1 / 1 is 0, which cancels the wobble whatever its phases are.
    // It is checked after Init and again after a frame.
    session->timeMultiplier = 1.0f;
    Particle& organic = Spawn({{600, OrganType::Stomach}}, stomach);
    EXPECT_EQ(organic.Offset(), Vector3::Zero()) << "no wobble at the natural speed";
    Frame();
    EXPECT_EQ(organic.Offset(), Vector3::Zero());
}

// At four times the natural speed the organic wobble is three quarters of its size: the sine of
// its Y phase upwards, the cosine of its Z phase in depth, both phases turning with real
// seconds, not simulated ones.
TEST_F(ParticleTest, TheOrganicWobbleAtFourTimesTheSpeed) {
    session->timeMultiplier = 4.0f;
    dt = 0.1f;
    Frame(); // a frame of dt before the spawn, whose seconds Init's first step counts
    Particle& p = Spawn({{600, OrganType::Stomach}}, stomach);
    ASSERT_GT(p.Amplitude(), 0.0f);
    for (int frames = 1; frames <= 5; ++frames) {
        SCOPED_TRACE(frames);
        Frame();
        // One dt more than the frames counted, for the step inside Init: after the first frame of
        // the loop the phases stand at 0.1 x 2 = 0.2 seconds.
        const float seconds = dt * static_cast<float>(frames + 1);
        // The phase makes a full turn of 360 degrees in each period. The last factor turns degrees
        // into the radians that std::sin takes.
        const float y = std::fmod(seconds * 360.0f / p.PeriodY(), 360.0f) * 0.017453292f;
        const float z = std::fmod(seconds * 360.0f / p.PeriodZ(), 360.0f) * 0.017453292f;
        EXPECT_EQ(p.Offset().x, 0.0f);
        // 0.75 is 1 - 1 / 4, the size of the wobble at multiplier 4.
        EXPECT_NEAR(p.Offset().y, p.Amplitude() * std::sin(y) * 0.75f, 1e-4f);
        EXPECT_NEAR(p.Offset().z, p.Amplitude() * std::cos(z) * 0.75f, 1e-4f);
    }
}

TEST_F(ParticleTest, TrailsItsPathPointByTheFollowFactor) {
    session->timeMultiplier = 1.0f;
    Particle& p = Spawn({{600, OrganType::Stomach}}, stomach);
    // 10 / 50400, or about 0.0002 of the remaining gap closed in each step.
    const float factor = 10.0f / (840.0f * 60.0f);
    EXPECT_FLOAT_EQ(p.InitSpeed(), factor) << "path length over the run in simulated seconds";
    const Vector3 before = p.GetTransform().WorldPosition();
    Frame();
    // The old position is read before the frame but the path point and the offset after it, since
    // the particle moves toward the target of the same frame.
    const Vector3 expected = Vector3::Lerp(before, p.RPoint().position + p.Offset(), factor);
    EXPECT_NEAR(Vector3::Distance(p.GetTransform().WorldPosition(), expected), 0.0f, 1e-5f);
    // Without this check a particle that stood still on its target would pass the comparison
    // above.
    EXPECT_GT(Vector3::Distance(before, expected), 0.0f);
}

TEST_F(ParticleTest, NothingMovesWhilePaused) {
    session->timeMultiplier = 60.0f;
    Particle& p = Spawn(ExampleSteps, start);
    Frame();
    Frame();
    // The first two frames lead into the stomach and the third is spent there, so the pause falls
    // within a pass.
    Frame();
    session->timeMultiplier = 0.0f;
    const Vector3 position = p.GetTransform().WorldPosition();
    const float onSection = p.TimeOnThisSection();
    session->curDuration = 100.0f; // even a step long past is not taken while paused
    for (int i = 0; i < 50; ++i) {
        // Frame would put the minute back from 100 to 1, since the clock stands at 90 simulated
        // seconds, and the step would no longer be overdue.
        host.Step(dt);
    }
    EXPECT_EQ(p.GetTransform().WorldPosition(), position);
    EXPECT_EQ(p.TimeOnThisSection(), onSection);
    EXPECT_EQ(p.CurrentPath(), stomach);
    EXPECT_EQ(p.MoveSpeed(), 0.0f);
}

TEST_F(ParticleTest, NoReleaseWhileTheClockStandsStill) {
    // Set before Spawn, so that the movement step inside Init is held back as well.
    session->timeMultiplier = 0.0f;
    Particle& p = Spawn({{3, OrganType::Stomach}}, start);
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_FALSE(p.GetRenderer()->Enabled());
    EXPECT_EQ(p.CurrentPath(), start) << "not even the start path is left";
}

TEST_F(ParticleTest, AStepAlreadyPastIsDueAtOnceMidPass) {
    session->timeMultiplier = 60.0f;
    Particle& p = Spawn(ExampleSteps, start);
    Frame();
    Frame();
    Frame();
    ASSERT_EQ(p.CurrentPath(), stomach);
    // The pass must still be running, or its end could explain why the stomach is left and the
    // overdue step would prove nothing.
    ASSERT_LT(p.TimeOnThisSection(), p.TimeToTravel());
    session->curDuration = 100.0f;
    host.Step(dt);
    ASSERT_NE(p.CurrentPath(), nullptr);
    EXPECT_EQ(p.CurrentPath()->organ, OrganType::Liver);
}

// With two equally likely branches, 30 draws that all fall on one of them have a chance of about 1
// in 500 million, and the fixed seed makes the outcome the same each time. Earlier particles stay
// in the scene and keep moving, but only the newest one's path is recorded.
TEST_F(ParticleTest, BranchesAreDrawnAtRandomAmongTheCandidates) {
    session->timeMultiplier = 60.0f;
    session->curDuration = 20.0f;
    std::set<OrganPath*> branches;
    for (int i = 0; i < 30; ++i) {
        Particle& p = Spawn({{0, OrganType::Stomach}, {20, OrganType::Liver}}, c2);
        ASSERT_EQ(p.CurrentPath(), stomach) << "the first step was due at once";
        host.Step(dt); // the second one too: one of the two Liver branches
        branches.insert(p.CurrentPath());
    }
    EXPECT_EQ(branches, (std::set<OrganPath*>{toLiver, toLiverB}));
}

TEST_F(ParticleTest, StopsForGoodAtTheEndOfADeadEnd) {
    session->timeMultiplier = 60.0f;
    Particle& p = Spawn({{0, OrganType::Stomach}, {20, OrganType::Bladder}}, c2);
    ASSERT_EQ(p.CurrentPath(), stomach);
    // Raised only after the spawn: at minute 0 the Bladder step is 20 minutes away and not due, so
    // the particle is first seen in the stomach.
    session->curDuration = 20.0f;
    host.Step(dt);
    ASSERT_EQ(p.CurrentPath(), deadEnd);
    // 40 frames are 1200 simulated seconds, more than the longest pass of 1000, so the end of the
    // path is reached whatever the pass time.
    for (int i = 0; i < 40; ++i) {
        host.Step(dt);
    }
    EXPECT_EQ(p.CurrentPath(), nullptr);
    const Vector3 position = p.GetTransform().WorldPosition();
    host.Step(dt, 10);
    EXPECT_EQ(p.GetTransform().WorldPosition(), position);
}

TEST_F(ParticleTest, WithNoPathTowardTheStepAMainOrganPathIsCircledForever) {
    session->timeMultiplier = 60.0f;
    Particle& p = Spawn({{0, OrganType::Stomach}, {5, OrganType::Circulation}}, c2);
    ASSERT_EQ(p.CurrentPath(), stomach);
    session->curDuration = 100.0f; // long past, yet the stomach leads nowhere near circulation
    float longest = 0.0f;
    // 100 frames are 3000 simulated seconds, at least three passes of the longest kind, so the end
    // of the path is met several times.
    for (int i = 0; i < 100; ++i) {
        host.Step(dt);
        ASSERT_EQ(p.CurrentPath(), stomach) << "frame " << i;
        // The largest distance is kept because a single reading could fall just where a pass
        // starts over at 0.
        longest = std::max(longest, p.DistanceOnCurrentPath());
    }
    EXPECT_EQ(p.CurLifeStep().organ, OrganType::Circulation);
    EXPECT_GT(longest, 0.0f) << "it still moves along the path";
}

// Each tagged path changes the state at its own event's distance, in each view its own: one
// unit of path a step, the state holds up to the last step short of the distance.
TEST_F(ParticleTest, StateChangesPastTheDistanceOfEachTaggedPathInEachView) {
    // The first five values index the two distance tables of the scene header and must keep their
    // order. Never is 5, one past their end, and must not be used as an index.
    enum Event { Liberated, Absorbed, Degraded, ByBladder, ByRectum, Never };
    struct Case {
        const char* name;
        // A pointer to member, since the table names paths of the fixture. It is resolved below
        // through this.
        OrganPath* ParticleTest::*path;
        bool headingForALaterStep;
        State before;
        State after;
        Event event;
        const char* material;
    };
    const Case cases[] = {
        {"circulation", &ParticleTest::circulation, false, State::Liberated, State::Absorbed,
         Absorbed, "absorbed"},
        {"liver", &ParticleTest::liver, false, State::Liberated, State::Degraded, Degraded,
         "degraded"},
        {"bladder", &ParticleTest::bladder, false, State::Liberated, State::Eliminated, ByBladder,
         "eliminated"},
        {"stomach", &ParticleTest::stomach, false, State::Absorbed, State::Absorbed, Never,
         "absorbed"},
        // Still heading for its first step: the colon releases.
        {"colon, first step", &ParticleTest::colon, false, State::Absorbed, State::Liberated,
         Liberated, "liberated"},
        {"colon, later step", &ParticleTest::colon, true, State::Degraded, State::Eliminated,
         ByRectum, "eliminated"},
    };
    session->timeMultiplier = 1.0f;
    dt = 0.1f;
    for (const bool flat : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (flat ? " 2D" : " 3D"));
            OrganPath* path = this->*c.path;
            // Spawned without a path so that Init covers no distance. Both steps lie hundreds of
            // minutes ahead and never become due, which leaves the distance alone to change the
            // state.
            Particle& p = Spawn({{600, path->organ}, {700, path->organ}}, nullptr, flat);
            // Set before the path is entered, and different from the expected state wherever a
            // change is due, so that the change can be seen.
            p.ChangeState(c.before);
            p.InitWithNewSection(path);
            if (c.headingForALaterStep) {
                // Moves on to the second step. In the colon this decides the outcome: a particle
                // on its first step is liberated there, one on a later step is eliminated.
                p.UpdateLifeStep();
                ASSERT_EQ(p.CurLifeStep().timeCode, 700.0f);
            }
            // Never is tested first to keep it out of the tables and gets the whole path of ten
            // units. The liver, for example, has distance 5 in the organic view and 3 in the flat
            // one, so there its state holds for four steps or two and changes on the next.
            const float distance = c.event == Never
                                       ? 10.0f
                                       : (flat ? CompartmentalDistances : OrganDistances)[c.event];
            const int steps = static_cast<int>(std::ceil(distance));
            // Passes of one simulated second over ten units: one unit each 0.1 s.
            for (int i = 1; i < steps; ++i) {
                host.Step(dt);
                ASSERT_FLOAT_EQ(p.DistanceOnCurrentPath(), static_cast<float>(i));
                ASSERT_EQ(p.ParticleState(), c.before) << "at " << i << " units";
            }
            host.Step(dt);
            EXPECT_EQ(p.ParticleState(), c.after) << "at " << steps << " units";
            EXPECT_EQ(p.GetRenderer()->sharedMaterial->name, c.material);
        }
    }
}

TEST_F(ParticleTest, TheColonEliminatesAParticleHeadingForALaterStep) {
    session->timeMultiplier = 60.0f;
    const std::vector<LifeStep> steps = {
        {0, OrganType::Stomach}, {10, OrganType::Colon}, {100, OrganType::Liver}};
    Particle& p = Spawn(steps, c2);
    ASSERT_EQ(p.CurrentPath(), stomach);
    // At minute 0 the Colon step is 10 minutes away, above the limit of 8, so the particle waits
    // in the stomach until the minute is raised here.
    session->curDuration = 10.0f;
    host.Step(dt);
    ASSERT_EQ(p.CurrentPath(), toColon);
    EXPECT_EQ(p.CurLifeStep(), steps[1]);
    // Ends once the connecting path is left. On that path the particle is heading for its second
    // step, which already counts as a later one.
    for (int i = 0; i < 60 && p.CurrentPath() == toColon; ++i) {
        host.Step(dt);
    }
    EXPECT_EQ(p.ParticleState(), State::Eliminated);
}

TEST_F(ParticleTest, ChangeStateAppliesTheFourLooksOnly) {
    Particle& p = Spawn({{600, OrganType::Stomach}}, stomach);
    struct Case {
        State state;
        State expected;
        const char* material;
    };
    // The order matters. Each of the two eliminated states that have no look of their own follows
    // a state that is applied, and the expected value is that earlier state, left unchanged.
    for (const Case c : {Case{State::Degraded, State::Degraded, "degraded"},
                         Case{State::EliminatedUrinary, State::Degraded, "degraded"},
                         Case{State::Eliminated, State::Eliminated, "eliminated"},
                         Case{State::EliminatedFecal, State::Eliminated, "eliminated"},
                         Case{State::Absorbed, State::Absorbed, "absorbed"},
                         Case{State::Liberated, State::Liberated, "liberated"}}) {
        p.ChangeState(c.state);
        EXPECT_EQ(p.ParticleState(), c.expected);
        EXPECT_EQ(p.GetRenderer()->sharedMaterial->name, c.material);
        EXPECT_EQ(p.GetRenderer()->mesh->name, c.material);
    }
}

TEST_F(ParticleTest, VisibilityOperationsWaitForTheRelease) {
    session->timeMultiplier = 60.0f;
    Particle& p = Spawn({{5, OrganType::Stomach}}, start);
    p.ShowParticle();
    EXPECT_FALSE(p.GetRenderer()->Enabled()) << "not released yet";
    FramesUntilMinute(5);
    EXPECT_TRUE(p.GetRenderer()->Enabled());
    p.HideParticle();
    // Gives the show routine a frame in which it could reveal the particle again.
    Frame();
    EXPECT_FALSE(p.GetRenderer()->Enabled()) << "the show routine reveals only once";
    // A state that does not match hides the particle and the matching one shows it again, so the
    // three calls give hidden, shown, hidden.
    p.ShowOnlyIfState(State::Degraded);
    EXPECT_FALSE(p.GetRenderer()->Enabled());
    p.ShowOnlyIfState(State::Liberated);
    EXPECT_TRUE(p.GetRenderer()->Enabled());
    p.ShowOnlyIfState(State::Absorbed);
    EXPECT_FALSE(p.GetRenderer()->Enabled());
}

TEST_F(ParticleTest, AReleaseAtMinuteZeroShowsDuringInit) {
    session->timeMultiplier = 60.0f;
    // The session's minute is already 0 here, so the release is reached inside Spawn and no frame
    // is run before the check.
    Particle& p = Spawn({{0, OrganType::Stomach}}, start);
    EXPECT_TRUE(p.GetRenderer()->Enabled());
}

TEST_F(ParticleTest, WithoutRendererItStillMovesAndChangesState) {
    session->timeMultiplier = 1.0f;
    dt = 0.1f;
    // A release at minute 0 matters: ShowParticle does nothing for an unreleased particle, so the
    // call below would not get as far as the absent renderer.
    Particle& p = Spawn({{0, OrganType::Circulation}}, nullptr);
    host.GetScene().Destroy(*p.GetRenderer());
    // Lets the renderer's destruction take effect while the particle has no path yet and covers no
    // distance.
    host.Step(dt);
    p.InitWithNewSection(circulation);
    // One unit a step, up to the absorbed distance.
    host.Step(dt, static_cast<int>(OrganDistances[1]));
    p.ShowParticle();
    p.HideParticle();
    EXPECT_EQ(p.ParticleState(), State::Absorbed);
}

TEST_F(ParticleTest, AnEmptyItineraryDestroysTheParticleAtInit) {
    session->timeMultiplier = 60.0f;
    // Init marks the particle for destruction, but it lives until the end of the next frame, so
    // the reference is still valid here. The Ref then turns false.
    platform::Ref<Particle> p = &Spawn({}, start);
    EXPECT_TRUE(p->IsBeingDestroyed() || p->Object().IsBeingDestroyed());
    host.Step(dt);
    EXPECT_FALSE(p);
}

TEST_F(ParticleTest, AnOrganicParticleFacesLikeTheCameraAndAFlatOneDoesNot) {
    session->timeMultiplier = 60.0f;
    camera->GetTransform().SetWorldRotation(platform::Quaternion::Euler(10, 70, 0));
    Particle& organic = Spawn({{600, OrganType::Stomach}}, stomach);
    Particle& flat = Spawn({{600, OrganType::Stomach}}, stomach, true);
    host.Step(dt);
    const auto forward = [](const Particle& p) { return p.GetTransform().Forward(); };
    const Vector3 cameraForward = camera->GetTransform().Forward();
    // Only the forward directions are compared. The flat particle keeps the world's forward
    // although the camera is turned.
    EXPECT_NEAR(Vector3::Distance(forward(organic), cameraForward), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(forward(flat), Vector3::Forward()), 0.0f, 1e-6f);
}

TEST_F(ParticleTest, TheFinalCountdownStandsStillWhilePausedThenRemovesTheParticle) {
    session->timeMultiplier = 60.0f;
    Particle& spawned = Spawn({{0, OrganType::Stomach}}, c1);
    // Given in minutes, and set in time: Init has only led from c1 to c2, and the countdown starts
    // with the main path of the last step. One minute is 60 simulated seconds.
    spawned.SetTimeBeforeDestroy(1.0f);
    platform::Ref<Particle> p = &spawned;
    ASSERT_EQ(p->CurrentPath(), c2);
    Frame(); // into the stomach while heading for the last step: 60 - 30 s left
    ASSERT_EQ(p->CurrentPath(), stomach);
    session->timeMultiplier = 0.0f;
    // 100 paused frames, 50 real seconds, must take nothing off the 30 simulated seconds left.
    host.Step(dt, 100);
    ASSERT_TRUE(p);
    session->timeMultiplier = 60.0f;
    Frame(); // 0 left
    ASSERT_TRUE(p);
    Frame(); // the countdown ends: removed at the end of this frame
    EXPECT_FALSE(p);
}

// Without a template's own value, the particle goes 30 simulated minutes after it has entered
// the organ of its last step.
TEST_F(ParticleTest, TheFinalCountdownLastsThirtyMinutesByDefault) {
    session->timeMultiplier = 60.0f;
    // The stomach is entered inside Spawn, so the countdown is already under way before the first
    // frame of the loop.
    platform::Ref<Particle> p = &Spawn({{0, OrganType::Stomach}}, c2);
    ASSERT_EQ(p->CurrentPath(), stomach);
    // 30 simulated seconds a frame: 60 frames of countdown, noticed a frame later.
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        ASSERT_TRUE(p) << "removed after " << frame + 1 << " frames";
    }
    Frame();
    EXPECT_FALSE(p);
}

TEST_F(ParticleTest, TheFirstOfTwoCountdownsToEndRemovesTheParticle) {
    session->timeMultiplier = 60.0f;
    Particle& spawned = Spawn({{0, OrganType::Stomach}, {0, OrganType::Liver}}, c2);
    spawned.SetTimeBeforeDestroy(20.0f);
    platform::Ref<Particle> p = &spawned;
    int frame = 0;
    int firstCountdown = -1, secondCountdown = -1;
    while (p && frame < 1000) {
        // Read before the frame, which may remove the particle. The paths are compared only if it
        // is still there.
        OrganPath* before = p->CurrentPath();
        Frame();
        ++frame;
        if (p && p->CurrentPath() != before) {
            if (p->CurrentPath() == liver) {
                firstCountdown = frame;
            } else if (p->CurrentPath() == liver2) {
                secondCountdown = frame;
            }
        }
    }
    ASSERT_GT(firstCountdown, 0);
    // Both countdowns must have started, or the last check would say nothing about two of them. If
    // the second replaced the first, the particle would last until 40 frames after
    // secondCountdown.
    ASSERT_GT(secondCountdown, firstCountdown) << "the liver loop starts a second countdown";
    // 20 minutes at 30 simulated seconds a frame, the first step taken in the frame it starts;
    // the routine notices the end one frame later.
    EXPECT_EQ(frame, firstCountdown + 40);
}

TEST_F(ParticleTest, ADestroyedPathOrCameraIsReadAsAbsent) {
    session->timeMultiplier = 60.0f;
    Particle& p = Spawn({{600, OrganType::Stomach}}, stomach);
    host.GetScene().Destroy(stomach->Object());
    host.GetScene().Destroy(camera->Object());
    // The first frames find the path and the camera gone. The three frames after the check run
    // with no path at all and must pass without failing.
    host.Step(dt, 3);
    EXPECT_EQ(p.CurrentPath(), nullptr);
    host.Step(dt, 3);
}

} // namespace
