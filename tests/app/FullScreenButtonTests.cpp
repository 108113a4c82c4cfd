/*
 * Runs the same two tests on the entry and simulation screens, checking that the full-screen
 * button and its label stay in step with WindowMode. The label names the mode the next press leads
 * to, not the current one. WindowMode is static state, so TearDown disconnects whatever a test
 * connected.
 */
#include "platform/core/WindowMode.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiTestHost.hpp"

#include "AppRun.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::UiTestHost;
using platform::WindowMode;

// The screen's name is also the test's suffix, so it must be unique and hold only characters
// GoogleTest accepts in a name.
struct Place {
    const char* screen;
    std::string button;
};

class FullScreenButtonTest : public testing::TestWithParam<Place> {
protected:
    // The second test's callbacks capture its locals by reference, so they must not stay connected
    // once that test is over.
    void TearDown() override { WindowMode::Connect({}, {}); }

    std::string Label(UiTestHost& host) const {
        const platform::SceneObject* button = host.Find(GetParam().button);
        const auto* label =
            button != nullptr ? button->GetComponentInChildren<platform::TextLabel>(true) : nullptr;
        // A missing button or label shows up as a text mismatch instead of a null dereference.
        return label != nullptr ? label->Text() : "(no label)";
    }
};

TEST_P(FullScreenButtonTest, APressSwitchesTheWindowAndTheLabelSaysWhatTheNextDoes) {
    UiTestHost host;
    AppRun::Open(host, {.screen = GetParam().screen});
    ASSERT_FALSE(WindowMode::FullScreen());
    EXPECT_EQ(Label(host), "Plein écran");
    ASSERT_TRUE(host.Click(GetParam().button));
    EXPECT_TRUE(WindowMode::FullScreen());
    EXPECT_EQ(Label(host), "Fenêtre");
    ASSERT_TRUE(host.Click(GetParam().button));
    EXPECT_FALSE(WindowMode::FullScreen());
    EXPECT_EQ(Label(host), "Plein écran");
}

TEST_P(FullScreenButtonTest, TheLabelFollowsAModeChangedElsewhereAndTheWindowsOwnSwitchIsUsed) {
    UiTestHost host;
    AppRun::Open(host, {.screen = GetParam().screen});
    // The window's own switch, as the back end connects it; F11 goes through it too.
    bool windowFull = false;
    int switched = 0;
    WindowMode::Connect(
        [&](bool full) {
            windowFull = full;
            ++switched;
        },
        [&] { return windowFull; });
    WindowMode::ToggleFullScreen();
    // The mode changed without the button, so a frame runs before its label is read.
    host.Step();
    EXPECT_EQ(Label(host), "Fenêtre");
    ASSERT_TRUE(host.Click(GetParam().button));
    EXPECT_FALSE(windowFull);
    // One call from the toggle and one from the click.
    EXPECT_EQ(switched, 2);
    EXPECT_EQ(Label(host), "Plein écran");
}

INSTANTIATE_TEST_SUITE_P(
    EntryAndRun, FullScreenButtonTest,
    testing::Values(Place{"entry", AppPages::EntryPage::FullScreenButton},
                    Place{"simulation", AppPages::SimulationPage::FullScreenButton}),
    [](const testing::TestParamInfo<Place>& info) { return std::string(info.param.screen); });

} // namespace
