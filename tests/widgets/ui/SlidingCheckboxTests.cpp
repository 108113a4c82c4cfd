/*
 * Checks a two-sided switch whose knob slides between local x 0 and 60 while two icons cross-fade.
 * The fixture builds the switch and records its left and right events in one list, so order can be
 * checked as well as number. Tests then move time by hand with host.Step and compare the knob's
 * position and the icons' alpha at the start, middle and end of the 0.2 s slide. Build runs no
 * frame itself, so a test decides when start-up happens.
 */
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "widgets/ui/SlidingCheckbox.hpp"
#include "widgets/utils/Easing.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using Quillon::UI::SlidingCheckbox;

namespace {

// A 100-wide track with a 40-wide knob pivoted on its left edge: the knob travels 60.
class SlidingCheckboxTest : public ::testing::Test {
protected:
    // left is the side configured before start-up. With active false the object is switched off
    // while the scene is being built, so the switch has not been shown when the test begins.
    void Build(bool left, bool active = true) {
        host.Load([this, left, active](Scene& scene) {
            SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
            UiFactory::CreateButton(scene, "Other", canvas, UiFactory::At({0.5f, 0.9f}, {200, 60}),
                                    "Autre");
            RectLayout trackLayout = UiFactory::At({0.5f, 0.5f}, {100, 40});
            trackLayout.pivot = {0.0f, 0.5f};
            SceneObject& object = UiFactory::CreateElement(scene, "Switch", canvas, trackLayout);
            object.AddComponent<Image>().color = Color::White();
            RectLayout knobLayout = UiFactory::At({0.0f, 0.5f}, {40, 40});
            // Anchor and pivot both on the left edge make the left rest position x 0. On the right
            // the knob covers 60 to 100.
            knobLayout.pivot = {0.0f, 0.5f};
            knob = &UiFactory::CreateImage(scene, "Knob", object, knobLayout, Color::Blue());
            // The child images lie over the track; with their ray target off, a click lands on the
            // switch's own image.
            knob->raycastTarget = false;
            // Alpha 0.9 is neither end of the fade, so a test can tell an icon that was never
            // posed from one at 0 or 1.
            leftIcon = &UiFactory::CreateImage(scene, "LeftIcon", object,
                                               UiFactory::At({0.25f, 0.5f}, {20, 20}),
                                               Color(0.1f, 0.2f, 0.3f, 0.9f));
            rightIcon = &UiFactory::CreateImage(scene, "RightIcon", object,
                                                UiFactory::At({0.75f, 0.5f}, {20, 20}),
                                                Color(0.3f, 0.2f, 0.1f, 0.9f));
            leftIcon->raycastTarget = rightIcon->raycastTarget = false;
            Image& focus =
                UiFactory::CreateImage(scene, "Focus", object, UiFactory::Fill(), Color::Red());
            focus.raycastTarget = false;
            focus.Object().SetActive(false);
            focusObject = &focus.Object();
            box = &object.AddComponent<SlidingCheckbox>();
            box->SetSlidingCircle(knob);
            box->SetSlidingLeftIcon(leftIcon);
            box->SetSlidingRightIcon(rightIcon);
            box->SetSelectionBackground(&focus);
            box->SetLeft(left);
            // Listeners are added before the first frame, so the event of a start-up slide is
            // recorded too.
            box->ToogleToLeft().AddListener([this] { events.push_back("left"); });
            box->ToogleToRight().AddListener([this] { events.push_back("right"); });
            object.SetActive(active);
        });
    }

    float KnobX() const { return knob->GetTransform().LocalPosition().x; }

    UiTestHost host;
    SlidingCheckbox* box = nullptr;
    Image* knob = nullptr;
    Image* leftIcon = nullptr;
    Image* rightIcon = nullptr;
    SceneObject* focusObject = nullptr;
    std::vector<std::string> events;
};

// A zero-length frame runs start-up without moving time: the event is out and the side has
// changed, but the knob is still at 0. Steps of 0.1 s then give the middle and the end of the
// slide.
TEST_F(SlidingCheckboxTest, SwitchConfiguredRightSlidesThereOnItsFirstFrame) {
    Build(false);
    host.Step(0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"right"});
    EXPECT_FALSE(box->IsLeft());
    EXPECT_FLOAT_EQ(KnobX(), 0.0f);
    EXPECT_FLOAT_EQ(rightIcon->color.a, 1.0f);
    host.Step(0.1f);
    EXPECT_NEAR(KnobX(), 60.0f * Quillon::Utils::Easing::EaseOutExpo(0.5f), 1e-3f);
    host.Step(0.1f);
    EXPECT_FLOAT_EQ(KnobX(), 60.0f);
    // The icon that shows is the one the knob does not cover: at 60 the knob hides the right icon,
    // centred at 75, and leaves the left one, centred at 25.
    EXPECT_FLOAT_EQ(leftIcon->color.a, 1.0f);
    EXPECT_FLOAT_EQ(rightIcon->color.a, 0.0f);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(SlidingCheckboxTest, SecondClickStopsTheFirstSlideAndSlidesBackFromTheEnd) {
    Build(true);
    // Lets start-up finish, so that the events cleared next cannot mix with those of the clicks.
    host.Step(0.5f, 2);
    events.clear();
    ASSERT_TRUE(host.Click("Canvas/Switch"));
    EXPECT_EQ(events, std::vector<std::string>{"right"});
    EXPECT_FALSE(box->IsLeft());
    // The side and the event change with the click itself, while the knob has yet to leave its
    // starting pose.
    EXPECT_FLOAT_EQ(KnobX(), 0.0f);
    host.Step(0.02f);
    const float partway = KnobX();
    EXPECT_GT(partway, 0.0f);
    EXPECT_LT(partway, 60.0f);
    // The next click lands 0.05 s later, inside the slide: moving left starts from pose 1.
    ASSERT_TRUE(host.Click("Canvas/Switch"));
    EXPECT_EQ(events, (std::vector<std::string>{"right", "left"}));
    EXPECT_TRUE(box->IsLeft());
    EXPECT_FLOAT_EQ(KnobX(), 60.0f);
    EXPECT_FLOAT_EQ(leftIcon->color.a, 1.0f);
    // Longer than the 0.2 s slide, so the knob is at rest whatever part of it had already run.
    host.Step(0.3f);
    EXPECT_FLOAT_EQ(KnobX(), 0.0f);
    EXPECT_FLOAT_EQ(rightIcon->color.a, 1.0f);
}

TEST_F(SlidingCheckboxTest, SameSideDoesNothingUnlessForced) {
    Build(true);
    host.Step(0.5f, 2);
    events.clear();
    box->CheckToLeft(false);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(KnobX(), 0.0f);
    box->CheckToRight(true);
    // The switch is already on the right, so this call adds no event and the list below holds a
    // single "right".
    box->CheckToRight(false);
    EXPECT_EQ(events, std::vector<std::string>{"right"});
    host.Step(0.3f);
    box->CheckToLeft(true);
    // The forced move replays the slide from the other end.
    EXPECT_FLOAT_EQ(KnobX(), 60.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"right", "left"}));
    host.Step(0.3f);
    EXPECT_FLOAT_EQ(KnobX(), 0.0f);
}

// The side and the event still change, but the knob and icons keep the values the scene gave them,
// hence alpha 0.9 and not 0 or 1.
TEST_F(SlidingCheckboxTest, NeverShownSwitchTakesTheSideWithoutAPose) {
    Build(false, false);
    host.Step(0.1f);
    box->CheckToLeft(true);
    EXPECT_TRUE(box->IsLeft());
    EXPECT_EQ(events, std::vector<std::string>{"left"});
    EXPECT_FLOAT_EQ(KnobX(), 0.0f);
    EXPECT_FLOAT_EQ(leftIcon->color.a, 0.9f);
    EXPECT_TRUE(host.ErrorLog().empty());
}

TEST_F(SlidingCheckboxTest, HiddenSwitchPosesAtOnceAndItsSlideEnds) {
    Build(true);
    host.Step(0.5f, 2);
    box->CheckToRight(false);
    host.Step(0.05f);
    const float x = KnobX();
    // Switching the object off ends the slide: the knob stays at x however much time passes, and
    // does not jump to the end.
    box->Object().SetActive(false);
    host.Step(0.3f);
    EXPECT_FLOAT_EQ(KnobX(), x);
    // No frame runs between this call and the checks, so a hidden switch that has started takes
    // the final pose inside the call.
    box->CheckToLeft(false);
    EXPECT_FLOAT_EQ(KnobX(), 0.0f);
    EXPECT_FLOAT_EQ(leftIcon->color.a, 0.0f);
    EXPECT_FLOAT_EQ(rightIcon->color.a, 1.0f);
    EXPECT_TRUE(host.ErrorLog().empty());
}

TEST_F(SlidingCheckboxTest, ReturnWithFocusSwitchesAndFocusShowsTheBackground) {
    Build(true);
    host.Step(0.5f, 2);
    events.clear();
    // Without focus the key is ignored, so the list stays empty.
    host.PressKey(Key::Return);
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(host.Select("Canvas/Switch"));
    EXPECT_TRUE(focusObject->ActiveSelf());
    host.PressKey(Key::Return);
    EXPECT_FALSE(box->IsLeft());
    host.PressKey(Key::KeypadEnter);
    EXPECT_TRUE(box->IsLeft());
    EXPECT_EQ(events, (std::vector<std::string>{"right", "left"}));
    // Keys do not stop the slide under way: the later one ends later and leaves its pose.
    host.Step(0.3f);
    EXPECT_FLOAT_EQ(KnobX(), 0.0f);
    ASSERT_TRUE(host.Select("Canvas/Other"));
    EXPECT_FALSE(focusObject->ActiveSelf());
}

// The other tests click with the default button; this one shows that the right one switches too.
TEST_F(SlidingCheckboxTest, AnyPointerButtonSwitches) {
    Build(true);
    host.Step(0.5f, 2);
    ASSERT_TRUE(host.Click("Canvas/Switch", PointerButton::Right));
    EXPECT_FALSE(box->IsLeft());
}

} // namespace
