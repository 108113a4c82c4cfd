/*
 * Builds the formula scene in a headless host and reads the debug overlay back as text, to check
 * that the slider's minute reaches the rows of all eight scenarios. Each test calls Load first,
 * then drives the slider through the host and looks at DebugOverlay::Labels(). The overlay's
 * visibility is static, so the fixture hides it before and after each test.
 */
#include "app/demo/FormulaScene.hpp"

#include "simulation/FormulaTesting.hpp"

#include "platform/gfx/DebugOverlay.hpp"
#include "platform/gfx/RecordingDevice.hpp"
#include "platform/ui/UiTestHost.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

// Each scenario's rows in the overlay, and the row of its time.
constexpr std::size_t RowsPerScenario = 21;
constexpr std::size_t TimeRow = 1;

class FormulaSceneTest : public ::testing::Test {
protected:
    FormulaSceneTest() : drawing(host.Backend()) { DebugOverlay::SetVisible(false); }
    ~FormulaSceneTest() override { DebugOverlay::SetVisible(false); }

    void Load() {
        host.Load([](Scene& scene) { BuildFormulaScene(scene); });
        host.Step();
    }

    // Every scenario's time row reads the same minute.
    void ExpectTimeEverywhere(const std::string& row) {
        const auto& labels = DebugOverlay::Labels();
        // Guards the indexing below: the last time row read is 7 * 21 + 1 = 148. A failure here
        // leaves this helper only, not the calling test.
        ASSERT_EQ(labels.size(), 8 * RowsPerScenario);
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(labels[i * RowsPerScenario + TimeRow].text, row) << "scenario " << i;
        }
    }

    // Must stay declared before drawing, whose initializer takes host.Backend(): members are built
    // in declaration order.
    UiTestHost host;
    HeadlessDrawing drawing;
};

TEST_F(FormulaSceneTest, OpensOnTheOverlayWithTheEightScenariosAtTheStartMinute) {
    Load();
    EXPECT_TRUE(DebugOverlay::Visible()) << "readable without F12";
    const auto* formulas = host.FindComponent<FormulaTesting>("Formulas");
    ASSERT_NE(formulas, nullptr);
    ASSERT_EQ(formulas->Scenarios().size(), 8u);
    ASSERT_EQ(DebugOverlay::Labels().size(), 8 * RowsPerScenario);
    EXPECT_EQ(DebugOverlay::Labels()[0].text, "Scenario : Paracetamol tablet");
    ExpectTimeEverywhere("Time : 120 min");
    // The particle template carries a Particle: all fifty are made, and nothing is reported.
    EXPECT_EQ(formulas->GetTransform().ChildCount(), 50u);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

TEST_F(FormulaSceneTest, TheSliderChoosesTheMinuteShown) {
    Load();
    ASSERT_TRUE(host.Drag("Canvas/Minute", {0.5f, 0.5f}, {1.0f, 0.5f}));
    EXPECT_EQ(host.SliderValue("Canvas/Minute"), FormulaSceneLayout::LastMinute);
    ExpectTimeEverywhere("Time : 1440 min");

    ASSERT_TRUE(host.Drag("Canvas/Minute", {0.5f, 0.5f}, {0.0f, 0.5f}));
    ExpectTimeEverywhere("Time : 0 min");
    // Index 7 is below 21, so this row belongs to the first scenario.
    EXPECT_EQ(DebugOverlay::Labels()[7].text, "Total particle released : 0");

    // Whole minutes: one key step is the next minute.
    ASSERT_TRUE(host.Select("Canvas/Minute"));
    // Counts on the drag above having left the slider at 0, hence 1 afterwards.
    host.PressKey(Key::Right);
    ExpectTimeEverywhere("Time : 1 min");
}

} // namespace
