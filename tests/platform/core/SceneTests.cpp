/*
 * Checks a scene's life through a TestHost: loading, lookup, copying of templates, activation,
 * destruction and the walk over shown components. A typical test builds objects in a function
 * given to Load, which wakes them once that function has returned, then changes flags or asks for
 * a load and calls Step to run frames. Recorder components write labelled callback names to a
 * shared journal; Take returns those lines and empties it, so a comparison covers just what
 * happened since the previous Take. Loads and destructions asked for through the scene take effect
 * when a Step reaches the end of its frame.
 */
#include "Recorder.hpp"

#include "platform/core/TestHost.hpp"

#include <gtest/gtest.h>

using namespace platform;
using Lines = std::vector<std::string>;

namespace {
// The session-singleton pattern: the first one is kept across loads, a later one removes itself.
struct Singleton : Cloneable<Singleton> {
    // Static, so the value outlives a host; the test that uses it clears both this and the counter
    // before loading.
    static inline Ref<Singleton> Instance;
    static inline int destroyed = 0;
    int value = 0;
    int frames = 0;

protected:
    void OnCreate() override {
        // A copy built by a reload meets a live Instance that is not itself. The early return
        // matters: falling through would make the duplicate the registered and kept one.
        if (Instance && Instance.Get() != this) {
            GetScene().Destroy(Object());
            return;
        }
        Instance = this;
        GetScene().KeepAcrossLoads(Object());
    }
    void OnFrame() override { ++frames; }
    void OnDestroy() override { ++destroyed; }
};

// Configured fields of several kinds, references into and out of its own tree.
struct Configured : Cloneable<Configured> {
    float speed = 1.0f;
    std::string caption;
    std::vector<int> steps;
    // A Ref to something inside the copied tree must move to the copy's counterpart, while one to
    // something outside must stay. The list of parts gets one of each, so containers are checked
    // element by element.
    Ref<SceneObject> child;
    Ref<Recorder> childRecorder;
    Ref<SceneObject> outside;
    std::vector<Ref<Transform>> parts;
};

struct Marker : Cloneable<Marker> {};
// Names Marker as its base, so a query for Marker also matches this type.
struct SpecialMarker : Cloneable<SpecialMarker, Marker> {};
} // namespace

TEST(Scene, SingletonSurvivesReloadAndTheDuplicateRemovesItself) {
    TestHost host;
    Singleton::Instance = nullptr;
    Singleton::destroyed = 0;
    auto journal = MakeJournal();
    // Load leaves this function as build index 0, so LoadScene(0) below runs it again and builds a
    // second Manager that writes to the same journal.
    host.Load([journal](Scene& scene) {
        SceneObject& manager = scene.CreateObject("Manager");
        manager.AddComponent<Singleton>();
        manager.AddComponent<Recorder>("M", journal);
        scene.CreateObject("Screen");
    });
    host.Step();
    Singleton* first = Singleton::Instance.Get();
    ASSERT_NE(first, nullptr);
    first->value = 42;
    // Drops the callbacks of the first load and frame, so that a later M.OnCreate could come only
    // from the duplicate.
    Take(journal);

    host.GetScene().LoadScene(0);
    EXPECT_EQ(host.GetScene().RootCount(), 2u) << "a load waits for the end of the frame";
    host.Step();

    EXPECT_EQ(Singleton::Instance.Get(), first);
    EXPECT_EQ(first->value, 42);
    EXPECT_EQ(host.GetScene().FindAll<Singleton>().size(), 1u);
    EXPECT_EQ(host.GetScene().RootCount(), 2u); // the kept manager and the new screen
    // The duplicate destroyed itself while waking: its later components never woke.
    EXPECT_EQ(Singleton::destroyed, 1);
    EXPECT_EQ(Take(journal), (Lines{"M.OnFrame", "M.OnLateFrame"}));
    host.Step();
    // One frame before the reload, one that ended with it and one after: 1 + 1 + 1 = 3.
    EXPECT_EQ(first->frames, 3);
    EXPECT_EQ(host.GetScene().ActiveBuildIndex(), 0);
}

TEST(Scene, LoadReplacesObjectsNotKeptAndLogsABadIndex) {
    TestHost host;
    host.SetBuildList({[](Scene& scene) { scene.CreateObject("First"); },
                       [](Scene& scene) { scene.CreateObject("Second"); }});
    // The host's own LoadScene takes effect at once, as the Find on the next line needs; the
    // scene's LoadScene waits for Step.
    host.LoadScene(0);
    Ref<SceneObject> first(host.Find("First"));
    host.GetScene().LoadScene(1);
    host.Step();
    // A Ref turns false when its object is destroyed, so it can be tested where a raw pointer
    // would dangle.
    EXPECT_FALSE(first);
    EXPECT_NE(host.Find("Second"), nullptr);
    EXPECT_EQ(host.GetScene().ActiveBuildIndex(), 1);

    // With two scenes the valid indices are 0 and 1. Each rejected request adds one line to the
    // error log and leaves the current scene in place.
    host.GetScene().LoadScene(2);
    host.GetScene().LoadScene(-1);
    host.Step();
    EXPECT_EQ(host.ErrorLog(),
              (Lines{"Scene build index 2 is out of range: the build list has 2 scene(s)",
                     "Scene build index -1 is out of range: the build list has 2 scene(s)"}));
    EXPECT_NE(host.Find("Second"), nullptr);
}

TEST(Scene, KeepAcrossLoadsKeepsTheWholeRoot) {
    TestHost host;
    host.Load([](Scene& scene) {
        SceneObject& root = scene.CreateObject("Root");
        scene.CreateObject("Leaf", &root.GetTransform());
        scene.CreateObject("Other");
    });
    Ref<SceneObject> leaf(host.Find("Root/Leaf"));
    // Asked of the leaf, the request still covers the root above it; otherwise the leaf's parent
    // would go with the old scene.
    host.GetScene().KeepAcrossLoads(*leaf);
    host.GetScene().LoadScene(0);
    host.Step();
    EXPECT_TRUE(leaf);
    EXPECT_TRUE(leaf->KeptAcrossLoads());
    // The kept root plus the reloaded pair.
    EXPECT_EQ(host.GetScene().RootCount(), 3u);
}

TEST(Scene, FindByNameAndPath) {
    TestHost host;
    host.Load([](Scene& scene) {
        SceneObject& canvas = scene.CreateObject("Canvas");
        SceneObject& panel = scene.CreateObject("Panel", &canvas.GetTransform());
        scene.CreateObject("Button", &panel.GetTransform());
        SceneObject& hidden = scene.CreateObject("Hidden", &canvas.GetTransform());
        scene.CreateObject("Button", &hidden.GetTransform()).SetTag("Inner");
        hidden.SetActive(false);
    });
    Scene& scene = host.GetScene();
    struct Case {
        const char* query;
        bool includeInactive;
        // The parent's name is compared because both possible matches are called Button.
        const char* expectedParent; // nullptr: not found
    };
    // A query without a slash matches a name at any depth, one with slashes walks down from a
    // root, and a leading slash changes nothing. An inactive ancestor hides its children from
    // Find, so Canvas/Hidden/Button gives null in one row and the object in the next.
    const std::vector<Case> cases = {
        {"Canvas/Panel/Button", false, "Panel"},
        {"/Canvas/Panel/Button", false, "Panel"},
        {"Button", false, "Panel"},
        {"Canvas/Hidden/Button", false, nullptr},
        {"Canvas/Hidden/Button", true, "Hidden"},
        {"Canvas/Nothing", true, nullptr},
        {"Nothing", true, nullptr},
    };
    for (const Case& c : cases) {
        SceneObject* found =
            c.includeInactive ? scene.FindIncludingInactive(c.query) : scene.Find(c.query);
        if (c.expectedParent == nullptr) {
            EXPECT_EQ(found, nullptr) << c.query;
        } else {
            // Must stop the test on failure, since the next line dereferences the result.
            ASSERT_NE(found, nullptr) << c.query;
            EXPECT_EQ(found->GetTransform().Parent()->Object().Name(), c.expectedParent) << c.query;
        }
    }
    // The host's Find reaches inactive objects too, and a transform's Find takes a path relative
    // to that transform.
    EXPECT_EQ(host.Find("Canvas/Hidden/Button")->Tag(), "Inner");
    EXPECT_EQ(host.Find("Canvas")->GetTransform().Find("Hidden/Button")->Object().Tag(), "Inner");
}

TEST(Scene, ComponentQueries) {
    TestHost host;
    host.Load([](Scene& scene) {
        SceneObject& root = scene.CreateObject("Root");
        root.AddComponent<Marker>();
        SceneObject& middle = scene.CreateObject("Middle", &root.GetTransform());
        SceneObject& leaf = scene.CreateObject("Leaf", &middle.GetTransform());
        leaf.AddComponent<SpecialMarker>();
        leaf.AddComponent<Marker>();
        SceneObject& off = scene.CreateObject("Off");
        off.AddComponent<SpecialMarker>();
        off.SetActive(false);
    });
    Scene& scene = host.GetScene();
    SceneObject& leaf = *host.Find("Root/Middle/Leaf");
    SceneObject& middle = *host.Find("Root/Middle");
    // SpecialMarker counts as a Marker, so the leaf answers with both of its components.
    EXPECT_EQ(leaf.GetComponents<Marker>().size(), 2u);
    EXPECT_NE(leaf.GetComponent<SpecialMarker>(), nullptr);
    EXPECT_EQ(middle.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(middle.GetComponentInParent<Marker>(), host.Find("Root")->GetComponent<Marker>());
    // The upward search starts at the object itself, so the leaf finds its own component, while
    // the middle object has none and climbs to the root.
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), leaf.GetComponent<Marker>());
    // One on Root plus two on Leaf; the downward search includes its starting object as well.
    EXPECT_EQ(host.Find("Root")->GetComponentsInChildren<Marker>().size(), 3u);
    EXPECT_EQ(middle.GetComponentInChildren<SpecialMarker>(), leaf.GetComponent<SpecialMarker>());
    EXPECT_EQ(scene.FindFirst<SpecialMarker>(), leaf.GetComponent<SpecialMarker>());
    // The component on the inactive object is left out by default and counted on request: 1, then
    // 2.
    EXPECT_EQ(scene.FindAll<SpecialMarker>().size(), 1u);
    EXPECT_EQ(scene.FindAll<SpecialMarker>(true).size(), 2u);
    EXPECT_EQ(leaf.GetComponent<SpecialMarker>()->TypeName(),
              "(anonymous namespace)::SpecialMarker");
}

TEST(Scene, TemplateCopyCarriesConfiguredFieldsAndPointsInnerRefsAtTheCopy) {
    TestHost host;
    auto journal = MakeJournal();
    Ref<SceneObject> templateRef;
    // The Ref is captured by reference so that the builder can hand the template out; a template
    // cannot be looked up by name afterwards.
    host.Load([journal, &templateRef](Scene& scene) {
        SceneObject& outside = scene.CreateObject("Outside");
        SceneObject& source = scene.CreateTemplate("Particle");
        templateRef = source;
        source.SetTag("Drug");
        source.GetTransform().SetLocalPosition({1, 2, 3});
        SceneObject& child = scene.CreateObject("Dot", &source.GetTransform());
        child.AddComponent<Recorder>("T", journal);
        scene.CreateObject("Glow", &source.GetTransform()).SetActive(false);
        auto& configured = source.AddComponent<Configured>();
        configured.speed = 2.5f;
        configured.caption = "comprimé";
        configured.steps = {3, 1, 4};
        configured.child = child;
        configured.childRecorder = child.GetComponent<Recorder>();
        configured.outside = outside;
        configured.parts = {&child.GetTransform(), &outside.GetTransform()};
        configured.SetEnabled(false);
    });
    EXPECT_EQ(Take(journal), Lines{}) << "a template is never called back";
    EXPECT_EQ(host.GetScene().FindFirst<Configured>(true), nullptr) << "nor found";
    EXPECT_EQ(host.Find("Particle"), nullptr);
    ASSERT_TRUE(templateRef);
    EXPECT_TRUE(templateRef->IsTemplate());

    Scene& scene = host.GetScene();
    SceneObject& outside = *host.Find("Outside");
    const Configured& original = *templateRef->GetComponent<Configured>();
    // Instantiating through a component copies its whole object tree and returns the matching
    // component of the copy, placed here under Outside.
    Configured& copy = scene.Instantiate(original, &outside.GetTransform());
    SceneObject& made = copy.Object();

    EXPECT_FALSE(made.IsTemplate());
    EXPECT_EQ(made.Name(), "Particle");
    EXPECT_EQ(made.Tag(), "Drug");
    EXPECT_EQ(made.GetTransform().Parent(), &outside.GetTransform());
    EXPECT_EQ(made.GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(made.GetTransform().ChildCount(), 2u);
    EXPECT_FALSE(made.GetTransform().GetChild(1).Object().ActiveSelf());
    EXPECT_EQ(copy.speed, 2.5f);
    EXPECT_EQ(copy.caption, "comprimé");
    EXPECT_EQ(copy.steps, (std::vector<int>{3, 1, 4}));
    EXPECT_FALSE(copy.Enabled());
    SceneObject& dot = made.GetTransform().GetChild(0).Object();
    EXPECT_EQ(copy.child.Get(), &dot);
    EXPECT_EQ(copy.childRecorder.Get(), dot.GetComponent<Recorder>());
    EXPECT_EQ(copy.outside.Get(), &outside) << "a reference out of the tree is kept";
    ASSERT_EQ(copy.parts.size(), 2u);
    EXPECT_EQ(copy.parts[0].Get(), &dot.GetTransform());
    EXPECT_EQ(copy.parts[1].Get(), &outside.GetTransform());
    EXPECT_EQ(original.child.Get(), &templateRef->GetTransform().GetChild(0).Object())
        << "the template's own references are unchanged";
    EXPECT_EQ(Take(journal), (Lines{"T.OnCreate", "T.OnShow"})) << "the copy is woken at once";

    // Copies of copies, under an inactive parent: not woken until shown.
    outside.SetActive(false);
    SceneObject& second = scene.Instantiate(made, &outside.GetTransform());
    EXPECT_EQ(Take(journal), (Lines{"T.OnHide"}));
    EXPECT_EQ(second.GetComponent<Configured>()->child.Get(),
              &second.GetTransform().GetChild(0).Object());
    outside.SetActive(true);
    // The first copy was created earlier and is just shown again; the second then gets OnCreate
    // before its OnShow. Both write with the label T, so the order alone tells them apart.
    EXPECT_EQ(Take(journal), (Lines{"T.OnShow", "T.OnCreate", "T.OnShow"}));
}

TEST(Scene, DestructionIsDeferredToTheEndOfTheFrame) {
    TestHost host;
    auto journal = MakeJournal();
    host.Load([journal](Scene& scene) {
        scene.CreateObject("A").AddComponent<Recorder>("A", journal);
        // Good for a single frame: once A is marked as destroyed Find returns null, so the test
        // takes exactly one Step.
        scene.CreateObject("B").AddComponent<Recorder>("B", journal).onFrame = [](Recorder& self) {
            SceneObject* a = self.GetScene().Find("A");
            self.GetScene().Destroy(*a);
            self.GetScene().Destroy(*a); // twice is harmless
        };
    });
    Ref<SceneObject> a(host.Find("A"));
    bool reachableWhileDrawing = false;
    // The hook runs after A has been marked and before it is removed, the one moment when the Ref
    // still holds but Find no longer does.
    host.Backend().SetDrawHook([&](Scene& scene) {
        reachableWhileDrawing = a && a->IsBeingDestroyed() && scene.Find("A") == nullptr;
    });
    Take(journal);
    host.Step();
    EXPECT_TRUE(reachableWhileDrawing) << "reachable until the end, but no longer found";
    EXPECT_FALSE(a);
    // Every OnFirstFrame comes before the first OnFrame. A is marked during B.OnFrame, so it gets
    // no OnLateFrame, and the two requests lead to a single OnDestroy after B's late call.
    EXPECT_EQ(Take(journal), (Lines{"A.OnFirstFrame", "B.OnFirstFrame", "A.OnFrame", "B.OnFrame",
                                    "B.OnLateFrame", "A.OnHide", "A.OnDestroy"}));
}

TEST(Scene, ComponentFlagIsApartFromTheObjectFlag) {
    TestHost host;
    auto journal = MakeJournal();
    host.Load(
        [journal](Scene& scene) { scene.CreateObject("A").AddComponent<Recorder>("A", journal); });
    Recorder& recorder = *host.FindComponent<Recorder>("A");
    Take(journal);
    // A component is shown when its own flag and its object's are both set. Disabling it gives
    // A.OnHide; the Step, the object's deactivation and the re-enabling add nothing; reactivating
    // the object gives A.OnShow.
    recorder.SetEnabled(false);
    host.Step();
    recorder.Object().SetActive(false);
    recorder.SetEnabled(true);
    EXPECT_FALSE(recorder.IsShown());
    recorder.Object().SetActive(true);
    host.Step();
    // OnFirstFrame waited for the first frame in which the component was shown, although a frame
    // had already run.
    EXPECT_EQ(Take(journal),
              (Lines{"A.OnHide", "A.OnShow", "A.OnFirstFrame", "A.OnFrame", "A.OnLateFrame"}));
}

TEST(Scene, ObjectCreatedInactiveIsCreatedOnFirstActivation) {
    TestHost host;
    auto journal = MakeJournal();
    host.Load([journal](Scene& scene) {
        SceneObject& screen = scene.CreateObject("Screen");
        screen.AddComponent<Recorder>("S", journal);
        // Waking waits for the builder to return, so switching the object off here still comes
        // before OnCreate.
        screen.SetActive(false);
    });
    host.Step();
    EXPECT_EQ(Take(journal), Lines{});
    host.Find("Screen")->SetActive(true);
    EXPECT_EQ(Take(journal), (Lines{"S.OnCreate", "S.OnShow"}));
    host.Step();
    EXPECT_EQ(Take(journal), (Lines{"S.OnFirstFrame", "S.OnFrame", "S.OnLateFrame"}));
    // Off and on again between two frames: both changes are reported, but OnCreate is not
    // repeated.
    host.Find("Screen")->SetActive(false);
    host.Find("Screen")->SetActive(true);
    host.Step();
    EXPECT_EQ(Take(journal), (Lines{"S.OnHide", "S.OnShow", "S.OnFrame", "S.OnLateFrame"}))
        << "OnFirstFrame runs once";
}

TEST(SceneDeathTest, LoadingAtOnceFromACallbackIsRefused) {
    // This style runs the death test in a freshly executed copy of the test program instead of
    // continuing from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The message is matched as a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(
        {
            TestHost host;
            auto journal = MakeJournal();
            host.Load([journal](Scene& scene) {
                // An immediate load from here would destroy the very component whose callback is
                // still running.
                scene.CreateObject("A").AddComponent<Recorder>("A", journal).onFrame =
                    [](Recorder& self) { self.GetScene().LoadSceneNow(0); };
            });
            host.Step();
        },
        "LoadSceneNow\\(0\\) called during a frame or a callback; use LoadScene");
}

TEST(Scene, VisitShownWalksShownComponentsInTreeOrder) {
    TestHost host;
    auto journal = MakeJournal();
    host.Load([journal](Scene& scene) {
        SceneObject& root = scene.CreateObject("Root");
        root.AddComponent<Recorder>("R", journal);
        scene.CreateObject("Child", &root.GetTransform()).AddComponent<Recorder>("C", journal);
        scene.CreateObject("Off").AddComponent<Recorder>("O", journal);
        scene.CreateObject("Disabled").AddComponent<Recorder>("D", journal).SetEnabled(false);
        scene.Find("Off")->SetActive(false);
    });
    std::vector<std::string> labels;
    // Returning true continues the walk. The scene has four recorders, so the limit of five cannot
    // end it; O and D are missing because they are not shown. The cast is unchecked and relies on
    // Recorder being the sole component type added here.
    host.GetScene().VisitShown([&labels](Component& component) {
        labels.push_back(static_cast<Recorder&>(component).label);
        return labels.size() < 5;
    });
    EXPECT_EQ(labels, (Lines{"R", "C"}));
    labels.clear();
    host.GetScene().VisitShown([&labels](Component& component) {
        labels.push_back(static_cast<Recorder&>(component).label);
        return false;
    });
    EXPECT_EQ(labels, (Lines{"R"})) << "the visitor stops the walk";
}
