/*
 * Builds a 100 by 40 track with a knob and two icons, then sets the animation to chosen times and
 * reads the poses back. Layout comes first: the host loads the scene and steps once, and the
 * animation is made from the laid-out images afterwards. The knob's place and the icons' opacity
 * both follow from one normalized time, so no frame has to pass between setting it and checking.
 */
#include "platform/ui/Image.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "widgets/animation/SlidingCheckboxAnimation.hpp"

#include <gtest/gtest.h>

using namespace platform;
using Quillon::Animation::SlidingCheckboxAnimation;

namespace {

TEST(SlidingCheckboxAnimationTest, PosesKnobAndIconsAlongTheTravel) {
    UiTestHost host;
    Image* knob = nullptr;
    Image* leftIcon = nullptr;
    Image* rightIcon = nullptr;
    host.Load([&](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        RectLayout trackLayout = UiFactory::At({0.5f, 0.5f}, {100, 40});
        // Track and knob both pivot on their left edge, so the knob's local x is 0 at the start
        // and 100 - 40 = 60 at the end.
        trackLayout.pivot = {0.0f, 0.5f};
        SceneObject& track = UiFactory::CreateElement(scene, "Track", canvas, trackLayout);
        RectLayout knobLayout = UiFactory::At({0.0f, 0.5f}, {40, 40});
        knobLayout.pivot = {0.0f, 0.5f};
        knob = &UiFactory::CreateImage(scene, "Knob", track, knobLayout, Color::Blue());
        leftIcon = &UiFactory::CreateImage(scene, "Left", track, UiFactory::At({0, 0}, {10, 10}),
                                           Color(0.1f, 0.2f, 0.3f, 0.9f));
        rightIcon = &UiFactory::CreateImage(scene, "Right", track, UiFactory::At({1, 0}, {10, 10}),
                                            Color(0.3f, 0.2f, 0.1f, 0.9f));
    });
    host.Step(0.0f);
    SlidingCheckboxAnimation animation(knob, leftIcon, rightIcon);
    EXPECT_FLOAT_EQ(animation.SlidingDistance(), 60.0f);
    // The icons start with alpha 0.9, yet half way they must read 0.5, not 0.45: the time replaces
    // the alpha, while red and blue stay as they were.
    const struct {
        float t, x, left, right;
    } cases[] = {{0.0f, 0.0f, 0.0f, 1.0f}, {0.5f, 30.0f, 0.5f, 0.5f}, {1.0f, 60.0f, 1.0f, 0.0f}};
    for (const auto& c : cases) {
        animation.SetNormalizedTime(c.t);
        EXPECT_FLOAT_EQ(knob->GetTransform().LocalPosition().x, c.x) << c.t;
        EXPECT_FLOAT_EQ(knob->GetTransform().LocalPosition().y, 0.0f) << c.t;
        EXPECT_FLOAT_EQ(leftIcon->color.a, c.left) << c.t;
        EXPECT_FLOAT_EQ(rightIcon->color.a, c.right) << c.t;
        EXPECT_FLOAT_EQ(leftIcon->color.r, 0.1f);
        EXPECT_FLOAT_EQ(rightIcon->color.b, 0.1f);
    }
}

TEST(SlidingCheckboxAnimationTest, AbsentPartsAreSkipped) {
    SlidingCheckboxAnimation empty(nullptr, nullptr, nullptr);
    empty.SetNormalizedTime(0.5f);
    EXPECT_FLOAT_EQ(empty.SlidingDistance(), 0.0f);
}

} // namespace
