/*
 * Feeds two-finger gestures and wheel notches to a zoom component and checks its level, its depth
 * and its label. The level, `increment`, is the shared state: gestures add to it, tests write it
 * directly, and a frame clamps it to 0..1 and turns it into a local z. Input therefore has to be
 * followed by a host step before the depth is read. The fixture's scene has a view that accepts
 * the wheel, a panel covering its middle and an image elsewhere, so that the pointer's target can
 * be varied.
 */
#include "platform/ui/Image.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "widgets/controller/ScrollWheelOrganZoom.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

class ScrollWheelOrganZoomTest : public ::testing::Test {
protected:
    // The object starts at x 3 and y 4 so that a zoom which overwrote the whole position, not just
    // z, would be noticed.
    void Build() {
        host.Load([this](Scene& scene) {
            SceneObject& object = scene.CreateObject("Organs");
            object.GetTransform().SetLocalPosition({3.0f, 4.0f, 0.0f});
            zoom = &object.AddComponent<ScrollWheelOrganZoom>();
            SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
            label = &UiFactory::CreateLabel(scene, "Delta", canvas, UiFactory::Fill(), "");
            zoom->delta = label;
            // The model's surface on the left half, a panel over part of it.
            SceneObject& area =
                UiFactory::CreateImage(scene, "View", canvas,
                                       UiFactory::At({0.25f, 0.5f}, {400, 400}), Color::Clear())
                    .Object();
            // Created after the view and centred on the same point, the panel is what a pointer at
            // the view's middle meets first.
            UiFactory::CreateImage(scene, "Panel", canvas, UiFactory::At({0.25f, 0.5f}, {100, 100}),
                                   Color::White());
            UiFactory::CreateImage(scene, "Elsewhere", canvas,
                                   UiFactory::At({0.75f, 0.5f}, {400, 400}), Color::White());
            zoom->SetWheelArea(&area);
        });
        host.Step();
    }

    float Depth() const { return zoom->GetTransform().LocalPosition().z; }

    UiTestHost host;
    ScrollWheelOrganZoom* zoom = nullptr;
    TextLabel* label = nullptr;
};

TEST_F(ScrollWheelOrganZoomTest, PinchChangesTheLevelByTheDistanceChange) {
    Build();
    // A pixel of gap change is worth 0.01 of level: 300 to 312.5 adds 0.125 to 0.5, giving 0.625
    // and a depth of -200 x 0.625 = -125. Changes of -100 and +200 pixels would leave the range
    // and stop at 0 and 1.
    const struct {
        float startLevel;
        float startGap, endGap;
        float level;
        const char* name;
    } cases[] = {
        {0.0f, 300.0f, 350.0f, 0.5f, "spread by 50"},
        {0.5f, 300.0f, 312.5f, 0.625f, "spread by 12.5 from half way"},
        {0.0f, 400.0f, 300.0f, 0.0f, "pinched below the range"},
        {0.0f, 100.0f, 300.0f, 1.0f, "spread beyond the range"},
    };
    for (const auto& c : cases) {
        zoom->increment = c.startLevel;
        host.TwoFingerTouch({500.0f, 500.0f}, {500.0f + c.startGap, 500.0f}, {500.0f, 500.0f},
                            {500.0f + c.endGap, 500.0f}, 1);
        EXPECT_FLOAT_EQ(zoom->increment, c.level) << c.name;
        EXPECT_FLOAT_EQ(Depth(), -200.0f * c.level) << c.name;
        EXPECT_FLOAT_EQ(zoom->GetTransform().LocalPosition().x, 3.0f);
        EXPECT_FLOAT_EQ(zoom->GetTransform().LocalPosition().y, 4.0f);
    }
}

// The wheel (and a touchpad's pinch, a wheel with Ctrl) zooms a tenth of the range a notch, only
// while the pointer is on the view with nothing over it.
TEST_F(ScrollWheelOrganZoomTest, TheWheelOverTheViewZoomsByATenthANotch) {
    Build();
    // The first three rows expect an unchanged level because the pointer is not on the view
    // itself. Of the others, -2 notches take 0.5 to 0.3, a quarter notch adds 0.025, and 0.95 +
    // 0.3 is cut to 1.
    const struct {
        const char* over;
        float startLevel;
        float notches;
        float level;
    } cases[] = {
        {"Canvas/Elsewhere", 0.5f, 1.0f, 0.5f}, {"Canvas/Panel", 0.5f, 1.0f, 0.5f},
        {"Canvas/Delta", 0.5f, 1.0f, 0.5f},     {"Canvas/View", 0.0f, 1.0f, 0.1f},
        {"Canvas/View", 0.5f, -2.0f, 0.3f},     {"Canvas/View", 0.0f, 0.25f, 0.025f},
        {"Canvas/View", 0.95f, 3.0f, 1.0f},     {"Canvas/View", 0.05f, -1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        zoom->increment = c.startLevel;
        // Scrolling at the view by name would not do here, so the pointer is moved to a chosen
        // point and the wheel is fed before one step handles both.
        if (std::string(c.over) == "Canvas/View") {
            // The view's corner, clear of the panel in its middle.
            ASSERT_TRUE(host.ScreenPoint(c.over, {0.1f, 0.1f}));
            host.MovePointerTo(*host.ScreenPoint(c.over, {0.1f, 0.1f}));
            Input::FeedMouseWheel(c.notches);
            host.Step();
        } else {
            ASSERT_TRUE(host.Scroll(c.over, c.notches));
        }
        EXPECT_NEAR(zoom->increment, c.level, 1e-6f) << c.over << " " << c.notches;
        EXPECT_NEAR(Depth(), -200.0f * c.level, 1e-4f) << c.over << " " << c.notches;
    }
}

TEST_F(ScrollWheelOrganZoomTest, LabelShowsTheLastChange) {
    Build();
    const struct {
        float gap;
        const char* text;
    } frames[] = {{300.0f, "Delta0"}, {350.0f, "Delta50"}, {337.5f, "Delta-12.5"}};
    // Both fingers land in the same frame, so there is no earlier gap to compare with and the
    // label reads 0, not 300.
    Input::FeedTouchDown(0, {500.0f, 500.0f});
    Input::FeedTouchDown(1, {500.0f + frames[0].gap, 500.0f});
    host.Step();
    EXPECT_EQ(label->Text(), frames[0].text);
    // The change is taken from the previous frame, not from the first touch: 337.5 - 350 gives
    // -12.5, where the first gap would give 37.5.
    for (const auto& frame : {frames[1], frames[2]}) {
        Input::FeedTouchMove(1, {500.0f + frame.gap, 500.0f});
        host.Step();
        EXPECT_EQ(label->Text(), frame.text);
    }
}

TEST_F(ScrollWheelOrganZoomTest, LevelsOutsideTheRangeAreClampedEveryFrame) {
    Build();
    const struct { float level, clamped; } cases[] = {{1.7f, 1.0f}, {-0.3f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        zoom->increment = c.level;
        host.Step();
        EXPECT_FLOAT_EQ(zoom->increment, c.clamped);
        EXPECT_FLOAT_EQ(Depth(), -200.0f * c.clamped);
    }
    // The reset changes the level but not the position: the depth still shows -200 x 0.25 = -50
    // from the last case until the next step applies level 0.
    zoom->ResetZoom();
    EXPECT_FLOAT_EQ(Depth(), -50.0f);
    host.Step();
    EXPECT_FLOAT_EQ(Depth(), 0.0f);
}

TEST_F(ScrollWheelOrganZoomTest, ConfiguredDepthsAndOneFingerOrMouseDoNothing) {
    Build();
    // The first depth belongs to level 1 and the second to level 0, so half way is -30 + 0.5 x 40
    // = -10.
    zoom->SetDepths(10.0f, -30.0f);
    zoom->increment = 0.5f;
    host.Step();
    EXPECT_FLOAT_EQ(Depth(), -10.0f);
    // A drag with a single pointer has no gap to measure, so neither the level nor the label may
    // change.
    host.DragBetween({100, 100}, {400, 100});
    EXPECT_FLOAT_EQ(zoom->increment, 0.5f);
    EXPECT_EQ(label->Text(), "");
    // Off the middle, so that swapped depths would show.
    const struct { float level, depth; } cases[] = {{0.25f, -20.0f}, {1.0f, 10.0f}, {0.0f, -30.0f}};
    for (const auto& c : cases) {
        zoom->increment = c.level;
        host.Step();
        EXPECT_FLOAT_EQ(Depth(), c.depth) << c.level;
    }
}

TEST(ScrollWheelOrganZoomAloneTest, WorksWithoutADeltaLabel) {
    UiTestHost host;
    ScrollWheelOrganZoom* zoom = nullptr;
    host.Load([&](Scene& scene) {
        zoom = &scene.CreateObject("Z").AddComponent<ScrollWheelOrganZoom>();
    });
    host.Step();
    // The gap grows by 50 pixels, which must still give 0.5 when there is no label to write to.
    host.TwoFingerTouch({0, 0}, {300, 0}, {0, 0}, {350, 0}, 1);
    EXPECT_FLOAT_EQ(zoom->increment, 0.5f);
}

} // namespace
