/*
 * Checks that a Ref to an object or component reads as absent once its target is destroyed,
 * whoever destroyed it. Destruction takes effect at the end of a frame, so the tests call Destroy,
 * see the target still there, step the host and look again. The fixture's scene has a disabled
 * Holder with refs to three recorders, which one test enables to destroy them during its own walk.
 */
#include "Recorder.hpp"

#include "platform/core/TestHost.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {
struct Holder : Cloneable<Holder> {
    std::vector<Ref<Recorder>> refs; // entries may be empty
    Ref<SceneObject> target;
    int absentSeen = 0;

protected:
    // An absent entry must be skipped before it is followed. The list keeps its size, as
    // destroying a target empties the ref and does not remove it.
    void OnFrame() override {
        // Destroys every listed recorder while walking the list that holds them.
        for (const Ref<Recorder>& ref : refs) {
            if (!ref) {
                ++absentSeen;
                continue;
            }
            GetScene().Destroy(ref->Object());
        }
    }
};

struct RefTest : ::testing::Test {
    TestHost host;
    Recorder::Journal journal = MakeJournal();
    Holder* holder = nullptr;

    void SetUp() override {
        host.Load([this](Scene& scene) {
            auto& h = scene.CreateObject("Holder").AddComponent<Holder>();
            // Kept off, or the first step of any test would destroy all three recorders.
            h.SetEnabled(false);
            for (const char* name : {"A", "B", "C"}) {
                h.refs.emplace_back(scene.CreateObject(name).AddComponent<Recorder>(name, journal));
            }
            // The fourth entry is empty from the start.
            h.refs.emplace_back();
            h.target = scene.Find("B");
        });
        holder = host.FindComponent<Holder>("Holder");
    }
};
} // namespace

// One object is followed through refs to itself, its recorder and its transform, and through a ref
// to the base class made from another ref; all must go absent together.
TEST_F(RefTest, DestroyedTargetsReadAbsent) {
    Ref<SceneObject> object(host.Find("A"));
    Ref<Recorder> component(host.FindComponent<Recorder>("A"));
    Ref<Transform> transform(host.Find("A")->GetTransform());
    Ref<Component> base(component);
    host.GetScene().Destroy(*object);
    EXPECT_TRUE(object) << "still there until the end of the frame";
    host.Step();
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(transform);
    EXPECT_FALSE(base);
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_TRUE(component == nullptr);
}

TEST_F(RefTest, DestroyingAnObjectOthersReferToLeavesTheirRefsAbsent) {
    host.GetScene().Destroy(*host.Find("B"));
    host.Step();
    EXPECT_FALSE(holder->target);
    EXPECT_FALSE(holder->refs[1]);
    EXPECT_TRUE(holder->refs[0]);
    // A new object may reuse the freed slot; the old reference must not see it.
    SceneObject& fresh = host.GetScene().CreateObject("Fresh");
    EXPECT_FALSE(holder->target);
    EXPECT_EQ(Ref<SceneObject>(fresh).Get(), &fresh);
}

// The first walk meets the one empty entry. The second finds all four absent, which brings the
// count to 1 + 4 = 5, and the journal shows that B was destroyed just once.
TEST_F(RefTest, DestroyingDuringIterationOfTheListThatHoldsThem) {
    holder->SetEnabled(true);
    host.Step();
    EXPECT_EQ(holder->absentSeen, 1); // the empty entry
    for (const auto& ref : holder->refs) {
        EXPECT_FALSE(ref);
    }
    host.Step();
    EXPECT_EQ(holder->absentSeen, 5);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "B.OnDestroy"), 1);
}

// Two refs made separately to the same component are equal, and resetting one leaves it empty.
TEST_F(RefTest, EmptyAndEqualRefs) {
    Ref<Recorder> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty, Ref<Recorder>(nullptr));
    Ref<Recorder> a(host.FindComponent<Recorder>("A"));
    Ref<Recorder> again(host.FindComponent<Recorder>("A"));
    EXPECT_EQ(a, again);
    EXPECT_FALSE(a == Ref<Recorder>(host.FindComponent<Recorder>("B")));
    again.Reset();
    EXPECT_FALSE(again);
}
