/*
 * Checks how a ResetController passes a partial or full reset to the elements listed in its _refs,
 * and when Resetable::SkipAction makes an element sit one out. The fixture lists three recording
 * elements, which append their name and the kind of reset to one shared log. The tests trigger a
 * reset and compare the whole log, so order and repeats count as well as membership.
 */
#include "screens/reset/ResetController.hpp"

#include "platform/core/TestHost.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_resets;

// Records which element acted, and for which reset.
class RecordingReset : public platform::Cloneable<RecordingReset, Resetable> {
public:
    std::string name;

    void ResetElement(bool resetAll) override {
        if (!SkipAction(resetAll)) {
            g_resets.push_back(name + (resetAll ? ":all" : ":animation"));
        }
    }
};

class ResetControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is a global that outlives each fixture, so entries from an earlier test must go
        // first.
        g_resets.clear();
        host.Load([this](platform::Scene& scene) {
            controller = &scene.CreateObject("Reset").AddComponent<ResetController>();
            graph = &Element(scene, "Graph", true);
            board = &Element(scene, "Board", false);
            slider = &Element(scene, "Slider", true);
            // Graph is listed twice and so must act twice, while the null entry must be passed
            // over without a record.
            controller->_refs = {graph, board, nullptr, slider, graph};
        });
        host.Step();
    }

    static RecordingReset& Element(platform::Scene& scene, const char* name, bool onAnimation) {
        auto& element = scene.CreateObject(name).AddComponent<RecordingReset>();
        element.name = name;
        element._isOnAnimationScreen = onAnimation;
        return element;
    }

    platform::TestHost host;
    ResetController* controller = nullptr;
    RecordingReset *graph = nullptr, *board = nullptr, *slider = nullptr;
};

TEST_F(ResetControllerTest, PartialResetReachesOnlyTheAnimationScreenInListOrder) {
    controller->ResetAnimationOnly();
    EXPECT_EQ(g_resets,
              (std::vector<std::string>{"Graph:animation", "Slider:animation", "Graph:animation"}));
}

TEST_F(ResetControllerTest, FullResetReachesEveryElementAsOftenAsListed) {
    controller->ResetToMainBoard();
    EXPECT_EQ(g_resets,
              (std::vector<std::string>{"Graph:all", "Board:all", "Slider:all", "Graph:all"}));
}

TEST_F(ResetControllerTest, DestroyedElementsAreSkipped) {
    // The slider's entry stays in _refs; after the step the controller has to pass over it.
    host.GetScene().Destroy(slider->Object());
    host.Step();
    controller->ResetToMainBoard();
    EXPECT_EQ(g_resets, (std::vector<std::string>{"Graph:all", "Board:all", "Graph:all"}));
}

TEST(Resetable, SkipsOnlyAPartialResetOffTheAnimationScreen) {
    Resetable element;
    EXPECT_TRUE(element.SkipAction(false));
    EXPECT_FALSE(element.SkipAction(true));
    element._isOnAnimationScreen = true;
    EXPECT_FALSE(element.SkipAction(false));
    EXPECT_FALSE(element.SkipAction(true));
}

} // namespace
