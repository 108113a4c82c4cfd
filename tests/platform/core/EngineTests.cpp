/*
 * Checks when the engine calls components, routines and hooks within a frame, how Run ends, and
 * which engine and scene are current. Recorder components, a routine probe and hooks append names
 * to one shared journal. A test loads a scene, acts or steps, then compares the journal with the
 * expected list; Take also empties it, so each comparison sees just what happened since the last
 * one. Loading already wakes the objects, so their OnCreate and OnShow entries stand in the
 * journal before the first step.
 */
#include "Recorder.hpp"

#include "platform/core/HeadlessBackend.hpp"
#include "platform/core/TestHost.hpp"

#include <gtest/gtest.h>

using namespace platform;
using Lines = std::vector<std::string>;

namespace {
// Notes when its routines resume: one waiting each frame, one waiting for each end of frame.
struct RoutineProbe : Cloneable<RoutineProbe> {
    Recorder::Journal journal;
    explicit RoutineProbe(Recorder::Journal j = {}) : journal(std::move(j)) {}

    Routine EveryFrame() {
        for (;;) {
            // The wait comes before the note, so starting the routine writes nothing and an entry
            // means that it was resumed. The loop has no end of its own; destroying the object
            // stops it.
            co_await NextFrame{};
            journal->push_back("routine.NextFrame");
        }
    }
    Routine EveryEndOfFrame() {
        for (;;) {
            co_await EndOfFrame{};
            journal->push_back("routine.EndOfFrame");
        }
    }

protected:
    void OnCreate() override {
        // OnCreate runs during the load, so both routines are already waiting when the first frame
        // starts and resume in it.
        StartRoutine(EveryFrame());
        StartRoutine(EveryEndOfFrame());
    }
};
} // namespace

// The frame order written in Engine.hpp, step by step, parent and child included.
TEST(FrameOrder, CallbacksRunInTheWrittenOrder) {
    TestHost host;
    auto journal = MakeJournal();
    host.Backend().SetDrawHook([journal](Scene&) { journal->push_back("draw"); });
    host.Load([journal](Scene& scene) {
        SceneObject& parent = scene.CreateObject("Parent");
        parent.AddComponent<Recorder>("P1", journal);
        parent.AddComponent<Recorder>("P2", journal);
        SceneObject& child = scene.CreateObject("Child", &parent.GetTransform());
        child.AddComponent<Recorder>("C", journal);
        scene.CreateObject("Probe").AddComponent<RoutineProbe>(journal);
        scene.CreateObject("Second").AddComponent<Recorder>("S", journal);
    });

    struct Case {
        const char* what;
        std::function<void()> act;
        Lines expected;
    };
    // The cases share one scene and each starts from the state the one before left, so their order
    // matters. The first does nothing because its entries come from the load above.
    const std::vector<Case> cases = {
        {"load wakes in tree order",
         [] {},
         {"P1.OnCreate", "P1.OnShow", "P2.OnCreate", "P2.OnShow", "C.OnCreate", "C.OnShow",
          "S.OnCreate", "S.OnShow"}},
        {"first frame",
         [&] { host.Step(); },
         {"P1.OnFirstFrame", "P2.OnFirstFrame", "C.OnFirstFrame", "S.OnFirstFrame", "P1.OnFrame",
          "P2.OnFrame", "C.OnFrame", "S.OnFrame", "routine.NextFrame", "P1.OnLateFrame",
          "P2.OnLateFrame", "C.OnLateFrame", "S.OnLateFrame", "draw", "routine.EndOfFrame"}},
        {"later frame",
         [&] { host.Step(); },
         {"P1.OnFrame", "P2.OnFrame", "C.OnFrame", "S.OnFrame", "routine.NextFrame",
          "P1.OnLateFrame", "P2.OnLateFrame", "C.OnLateFrame", "S.OnLateFrame", "draw",
          "routine.EndOfFrame"}},
        {"hiding the parent hides its subtree, pre-order",
         [&] { host.Find("Parent")->SetActive(false); },
         {"P1.OnHide", "P2.OnHide", "C.OnHide"}},
        {"hiding what is hidden calls nothing",
         [&] { host.Find("Parent/Child")->SetActive(false); },
         {}},
        {"showing wakes the subtree again without OnCreate",
         [&] {
             // Under a hidden parent this changes just the child's own state and calls nothing.
             // Were C woken here, C.OnShow would come before P1.OnShow.
             host.Find("Parent/Child")->SetActive(true);
             host.Find("Parent")->SetActive(true);
         },
         {"P1.OnShow", "P2.OnShow", "C.OnShow"}},
        {"showing what is shown calls nothing", [&] { host.Find("Parent")->SetActive(true); }, {}},
        {"destruction waits for the end of the frame: hide, then destroy",
         [&] {
             // A doomed object drops out at once although it is destroyed later: this frame has no
             // P1.OnFrame and no routine entry, and the hide and destroy calls follow draw.
             host.GetScene().Destroy(*host.Find("Parent"));
             host.GetScene().Destroy(*host.Find("Probe"));
             host.Step();
         },
         {"S.OnFrame", "S.OnLateFrame", "draw", "P1.OnHide", "P2.OnHide", "C.OnHide",
          "P1.OnDestroy", "P2.OnDestroy", "C.OnDestroy"}},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(Take(journal), c.expected) << c.what;
    }
}

TEST(FrameOrder, ObjectsCreatedDuringAFrameJoinTheNextWalk) {
    TestHost host;
    auto journal = MakeJournal();
    host.Load([journal](Scene& scene) {
        auto& spawner = scene.CreateObject("Spawner").AddComponent<Recorder>("A", journal);
        // The name lookup keeps this to one spawn, in the first frame. The hook runs after
        // A.OnFrame is noted, which is why B.OnCreate follows it.
        spawner.onFrame = [journal](Recorder& self) {
            if (self.GetScene().Find("Spawned") == nullptr) {
                self.GetScene().CreateObject("Spawned").AddComponent<Recorder>("B", journal);
            }
        };
    });
    host.Step();
    // B wakes as soon as it is created but has no OnFrame or OnLateFrame in this frame; the next
    // one gives it OnFirstFrame ahead of A.OnFrame.
    EXPECT_EQ(Take(journal), (Lines{"A.OnCreate", "A.OnShow", "A.OnFirstFrame", "A.OnFrame",
                                    "B.OnCreate", "B.OnShow", "A.OnLateFrame"}));
    host.Step();
    EXPECT_EQ(Take(journal), (Lines{"B.OnFirstFrame", "A.OnFrame", "B.OnFrame", "A.OnLateFrame",
                                    "B.OnLateFrame"}));
}

TEST(FrameOrder, StageHooksRunAtTheirStage) {
    TestHost host;
    auto journal = MakeJournal();
    host.Backend().SetDrawHook([journal](Scene&) { journal->push_back("draw"); });
    host.Load(
        [journal](Scene& scene) { scene.CreateObject("A").AddComponent<Recorder>("A", journal); });
    Take(journal);
    // A queued event is delivered once, ahead of the Input hooks, so the second step has none.
    host.Backend().QueueEvent([journal] { journal->push_back("event"); });
    const auto input = host.GetEngine().AddStageHook(FrameStage::Input,
                                                     [journal] { journal->push_back("input"); });
    host.GetEngine().AddStageHook(FrameStage::Draw, [journal] { journal->push_back("draw hook"); });
    host.Step();
    EXPECT_EQ(Take(journal), (Lines{"event", "input", "A.OnFirstFrame", "A.OnFrame",
                                    "A.OnLateFrame", "draw", "draw hook"}));
    host.GetEngine().RemoveStageHook(input);
    host.Step();
    EXPECT_EQ(Take(journal), (Lines{"A.OnFrame", "A.OnLateFrame", "draw", "draw hook"}));
}

TEST(FrameOrder, AHookRemovingItselfOrAnotherSkipsNoOtherHook) {
    TestHost host;
    auto journal = MakeJournal();
    Engine& engine = host.GetEngine();
    // The hooks read these ids through references, because an id is known only after AddStageHook
    // has returned; a copy would still hold 0.
    Engine::HookId first = 0;
    Engine::HookId third = 0;
    first = engine.AddStageHook(FrameStage::Input, [&] {
        journal->push_back("first");
        engine.RemoveStageHook(first);
    });
    engine.AddStageHook(FrameStage::Input, [&] {
        journal->push_back("second");
        engine.RemoveStageHook(third);
        engine.AddStageHook(FrameStage::Input, [journal] { journal->push_back("added"); });
    });
    third = engine.AddStageHook(FrameStage::Input, [journal] { journal->push_back("third"); });
    engine.AddStageHook(FrameStage::Input, [journal] { journal->push_back("fourth"); });
    host.Step();
    // The third hook is removed before its turn and never runs, and the one added during the stage
    // waits for the next frame. In the second step another is added, which again doesn't run yet,
    // so added appears once.
    EXPECT_EQ(Take(journal), (Lines{"first", "second", "fourth"}));
    host.Step();
    EXPECT_EQ(Take(journal), (Lines{"second", "fourth", "added"}));
}

TEST(Engine, RunStopsOnQuitRequest) {
    TestHost host;
    int frames = 0;
    host.GetEngine().AddStageHook(FrameStage::Input, [&frames] {
        // The third frame is still counted, and Run must return before a fourth.
        if (++frames == 3) {
            Application::Quit();
        }
    });
    host.GetEngine().Run();
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(Application::QuitRequested());
}

TEST(Engine, HeadlessScreenIsFullHd) {
    TestHost host;
    EXPECT_EQ(host.GetEngine().ScreenSize(), Vector2(1920.0f, 1080.0f));
    EXPECT_EQ(Engine::Current(), &host.GetEngine());
    EXPECT_EQ(Scene::Current(), &host.GetScene());
}

// Scenes and engines may end in any order (a test host inside another, a scene built beside the
// running one): the current one is always the latest made that is still alive.
TEST(Engine, CurrentIsTheLatestAliveWhateverOrderTheyEndIn) {
    for (const bool firstEndsFirst : {true, false}) {
        SCOPED_TRACE(firstEndsFirst ? "first made ends first" : "last made ends first");
        auto first = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
        auto second = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
        auto scene = std::make_unique<Scene>();
        EXPECT_EQ(Engine::Current(), second.get());
        EXPECT_EQ(Scene::Current(), scene.get());
        // The lone scene was made last and so was current; without it the choice falls back to the
        // scene inside the second engine.
        scene.reset();
        EXPECT_EQ(Scene::Current(), &second->GetScene());
        // References to the owners, so that one reset below ends whichever engine the round has
        // chosen. When the second ends first, the current engine must fall back to the first; in
        // the other round the second stays current.
        std::unique_ptr<Engine>& early = firstEndsFirst ? first : second;
        std::unique_ptr<Engine>& late = firstEndsFirst ? second : first;
        Engine* const survivor = late.get();
        early.reset();
        EXPECT_EQ(Engine::Current(), survivor);
        EXPECT_EQ(Scene::Current(), &survivor->GetScene());
        // The survivor still runs frames on its own scene.
        survivor->GetScene().CreateObject("After");
        survivor->Step();
        EXPECT_NE(Scene::Current()->Find("After"), nullptr);
        late.reset();
        EXPECT_EQ(Engine::Current(), nullptr);
        EXPECT_EQ(Scene::Current(), nullptr);
    }
}
