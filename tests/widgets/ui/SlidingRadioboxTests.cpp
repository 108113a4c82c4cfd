/*
 * Checks a radio box that divides its track into equal steps and slides an element to the chosen
 * one while per-step alphas and icons cross-fade. Build turns a RadioConfig into a scene, runs one
 * zero-length frame for start-up and leaves the start-up log readable. Tests then choose a step by
 * call, pointer or key and move time with host.Step. They compare the slider, the alphas and the
 * order and number of "alpha" and "selected" events. The last two tests load their own scenes to
 * act before start-up.
 */
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "widgets/ui/SlidingRadiobox.hpp"
#include "widgets/utils/Easing.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// The defaults form a valid box: 400 wide with 4 steps makes each step 100, so step n rests at x =
// 100 * n. Tests name just the fields they change, and designated initializers must follow the
// order of declaration, so moving a field breaks those calls.
struct RadioConfig {
    int stepCount = 4;
    int icons = 4;
    float slideDuration = 0.2f;
    int currentSelected = 0;
    float width = 400.0f;
};

// A radio box whose track spans local x 0..width (pivot on its left edge), in the middle of
// the screen.
class SlidingRadioboxTest : public ::testing::Test {
protected:
    // The log is cleared before the load, not after it, so errors raised at start-up stay for the
    // test to read. events is not cleared, so a test that builds more than once has to do that
    // itself.
    void Build(RadioConfig config = {}) {
        host.ClearLog();
        host.Load([this, config](Scene& scene) {
            SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
            UiFactory::CreateButton(scene, "Other", canvas, UiFactory::At({0.5f, 0.9f}, {200, 60}),
                                    "Autre");
            RectLayout layout = UiFactory::At({0.5f, 0.5f}, {config.width, 60});
            // With the pivot on the left edge, local x on the track counts from 0, which AtLocalX
            // and the slider checks depend on.
            layout.pivot = {0.0f, 0.5f};
            SceneObject& object = UiFactory::CreateElement(scene, "Radio", canvas, layout);
            Image& background =
                UiFactory::CreateImage(scene, "Track", object, UiFactory::Fill(), Color::White());
            // Shared by the slider, the hover marker and the icons. The width of 10 matches no
            // step length in these tests, so a slider of width 100 shows that start-up resized it.
            RectLayout left = UiFactory::At({0.0f, 0.5f}, {10, 60});
            left.pivot = {0.0f, 0.5f};
            Image& element = UiFactory::CreateImage(scene, "Slider", object, left, Color::Blue());
            element.raycastTarget = false;
            SceneObject& hover = UiFactory::CreateElement(scene, "Hover", object, left);
            hover.SetActive(false);
            Image& selection =
                UiFactory::CreateImage(scene, "Focus", object, UiFactory::Fill(), Color::Red());
            selection.raycastTarget = false;
            selection.Object().SetActive(false);
            std::vector<Ref<Graphic>> iconRefs;
            icons.clear();
            for (int i = 0; i < config.icons; ++i) {
                // Alpha 0.7 lies between the two ends of the fade, so an icon still holding it has
                // not been written by the widget.
                Image& icon = UiFactory::CreateImage(scene, "Icon" + std::to_string(i), object,
                                                     left, Color(0.2f, 0.4f, 0.6f, 0.7f));
                icon.raycastTarget = false;
                icons.push_back(&icon);
                iconRefs.emplace_back(&icon);
            }
            radio = &object.AddComponent<SlidingRadiobox>();
            radio->SetStepCount(config.stepCount);
            radio->SetBackground(&background);
            radio->SetSlidingElement(&element);
            // Passed on as configured, even when out of range; the range is applied at start-up,
            // where the fault table checks it.
            radio->SetCurrentSelected(config.currentSelected);
            radio->SetSlideDuration(config.slideDuration);
            radio->SetSlidingIcons(iconRefs);
            radio->SetHoverElement(hover.GetComponent<LayoutRect>());
            radio->SetSelectionBackground(&selection);
            radio->OnSelectedChanged().AddListener([this] { events.push_back("selected"); });
            radio->OnAlphaChanged().AddListener([this] { events.push_back("alpha"); });
            slider = &element;
            hoverRect = hover.GetComponent<LayoutRect>();
            focus = &selection.Object();
        });
        // Zero seconds run the start-up code without moving any slide forward.
        host.Step(0.0f);
    }

    float SliderX() const { return slider->GetTransform().LocalPosition().x; }
    // Screen point at local x of the track, on its middle line.
    Vector2 AtLocalX(float x) const {
        // x may lie outside the track, such as -300 or 1000, to aim beside the widget.
        return radio->Object().GetComponent<LayoutRect>()->Placement().ToScreen({x, 0.0f});
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    UiTestHost host;
    SlidingRadiobox* radio = nullptr;
    Image* slider = nullptr;
    LayoutRect* hoverRect = nullptr;
    SceneObject* focus = nullptr;
    std::vector<Image*> icons;
    std::vector<std::string> events;
};

// 400 / 4 gives a step of 100, so step 2 rests at 200. The step alphas are set at start-up, but
// the icons keep the alpha of the scene until a choice fades them.
TEST_F(SlidingRadioboxTest, StartUpLaysOutTheStepsWithoutTouchingIconsOrEvents) {
    Build({.stepCount = 4, .icons = 4, .slideDuration = 0.2f, .currentSelected = 2});
    EXPECT_TRUE(host.ErrorLog().empty());
    EXPECT_FLOAT_EQ(radio->StepLength(), 100.0f);
    EXPECT_FLOAT_EQ(slider->Rect()->Rect().width, 100.0f);
    EXPECT_FLOAT_EQ(SliderX(), 200.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(radio->TabAlpha(i), i == 2 ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(icons[static_cast<std::size_t>(i)]->color.a, 0.7f);
    }
    EXPECT_TRUE(events.empty());
}

// The whole log is compared, so both the wording and the order count: steps, then duration, then
// icons. A step count of 1 is raised to 2 before the icons are counted, which is why 2 icons add
// no second error there. A selected step out of range is moved to the nearest valid one without an
// error: 7 of 3 becomes 2, and -2 becomes 0.
TEST_F(SlidingRadioboxTest, ConfigurationFaultsAreLoggedAndRepaired) {
    const struct {
        RadioConfig config;
        std::vector<std::string> errors;
        int steps;
        float duration;
        int selected;
    } cases[] = {
        {{.stepCount = 1, .icons = 2}, {"Step count must be >= 2"}, 2, 0.2f, 0},
        {{.stepCount = -3, .icons = 2}, {"Step count must be >= 2"}, 2, 0.2f, 0},
        {{.stepCount = 3, .icons = 3, .slideDuration = -1.0f},
         {"Slide duration must be > 0"},
         3,
         0.1f,
         0},
        {{.stepCount = 3, .icons = 3, .slideDuration = 0.0f},
         {"Slide duration must be > 0"},
         3,
         0.1f,
         0},
        {{.stepCount = 3, .icons = 2}, {"Sliding icons count must be == step count"}, 3, 0.2f, 0},
        {{.stepCount = 1, .icons = 0, .slideDuration = -1.0f},
         {"Step count must be >= 2", "Slide duration must be > 0",
          "Sliding icons count must be == step count"},
         2,
         0.1f,
         0},
        {{.stepCount = 3, .icons = 3, .currentSelected = 7}, {}, 3, 0.2f, 2},
        {{.stepCount = 3, .icons = 3, .currentSelected = -2}, {}, 3, 0.2f, 0},
    };
    for (const auto& c : cases) {
        events.clear();
        Build(c.config);
        EXPECT_EQ(host.ErrorLog(), c.errors) << c.config.stepCount;
        EXPECT_EQ(radio->TabCount(), c.steps);
        EXPECT_FLOAT_EQ(radio->SlideDuration(), c.duration);
        EXPECT_EQ(radio->SelectedTab(), c.selected);
        EXPECT_FLOAT_EQ(radio->TabAlpha(c.selected), 1.0f);
    }
}

// Two steps on 400 make the second rest at 200. The first 0.05 s is half of the repaired 0.1 s, so
// the slider is between the ends; the second half completes the slide.
TEST_F(SlidingRadioboxTest, RepairedSlideLastsATenthOfASecond) {
    Build({.stepCount = 2, .icons = 2, .slideDuration = -1.0f});
    radio->SetSelected(1, false);
    host.Step(0.05f);
    EXPECT_GT(SliderX(), 0.0f);
    EXPECT_LT(SliderX(), 200.0f);
    host.Step(0.05f);
    EXPECT_FLOAT_EQ(SliderX(), 200.0f);
    EXPECT_FLOAT_EQ(icons[1]->color.a, 1.0f);
}

// The step is the local x divided by 100 and rounded down, then held to 0..3. So 99 gives 0, 100
// already gives 1, and 400 would give 4 but is held to 3.
TEST_F(SlidingRadioboxTest, ClickChoosesTheStepUnderThePointerClampedToTheTrack) {
    Build();
    const struct {
        float localX;
        int step;
    } cases[] = {{250.0f, 2},  {400.0f, 3}, {1000.0f, 3}, {-5.0f, 0},
                 {-300.0f, 0}, {99.0f, 0},  {100.0f, 1},  {399.0f, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(radio->StepAtScreenPoint(AtLocalX(c.localX)), c.step) << c.localX;
    }
    host.ClickAt(AtLocalX(250.0f));
    EXPECT_EQ(radio->SelectedTab(), 2);
    // Exactly one slide length, so the element is at rest before the next click.
    host.Step(0.2f);
    EXPECT_FLOAT_EQ(SliderX(), 200.0f);
    host.ClickAt(AtLocalX(390.0f), PointerButton::Right);
    EXPECT_EQ(radio->SelectedTab(), 3);
}

// The call itself runs the first step of the slide at progress 0, so the pose is still that of the
// old step, while SelectedTab already names the new one. Code that listens for the choice can
// therefore read alphas that belong to the start of the fade.
TEST_F(SlidingRadioboxTest, SlideReportsAtOnceThenGlidesAndCrossFades) {
    Build();
    radio->SetSelected(2, false);
    // The first slide pose and fade step ran before the choice was reported.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "alpha");
    EXPECT_EQ(events[1], "selected");
    EXPECT_EQ(radio->SelectedTab(), 2);
    EXPECT_FLOAT_EQ(SliderX(), 0.0f);
    EXPECT_FLOAT_EQ(radio->TabAlpha(0), 1.0f);
    EXPECT_FLOAT_EQ(radio->TabAlpha(2), 0.0f);
    EXPECT_FLOAT_EQ(icons[0]->color.a, 1.0f);
    EXPECT_FLOAT_EQ(icons[1]->color.a, 0.0f);
    EXPECT_FLOAT_EQ(icons[2]->color.a, 0.0f);
    // The fade writes alpha alone; the colour given by the scene stays.
    EXPECT_FLOAT_EQ(icons[0]->color.r, 0.2f);

    host.Step(0.1f);
    // Half of 0.2 s has passed. One eased value drives the position, the step alphas and the
    // icons, and the two alphas add up to 1.
    const float eased = Quillon::Utils::Easing::EaseOutExpo(0.5f);
    EXPECT_NEAR(SliderX(), 200.0f * eased, 1e-3f);
    EXPECT_NEAR(radio->TabAlpha(2), eased, 1e-6f);
    EXPECT_NEAR(radio->TabAlpha(0), 1.0f - eased, 1e-6f);
    EXPECT_NEAR(icons[2]->color.a, eased, 1e-6f);
    EXPECT_EQ(radio->SelectedTab(), 2);

    host.Step(0.1f);
    EXPECT_FLOAT_EQ(SliderX(), 200.0f);
    EXPECT_FLOAT_EQ(radio->TabAlpha(2), 1.0f);
    EXPECT_FLOAT_EQ(radio->TabAlpha(0), 0.0f);
    EXPECT_FLOAT_EQ(icons[2]->color.a, 1.0f);
    EXPECT_FLOAT_EQ(icons[0]->color.a, 0.0f);
    EXPECT_EQ(Count("selected"), 1);
    // One from the call and one from each of the two frames. The extra frame that follows adds
    // none, because the slide has ended.
    EXPECT_EQ(Count("alpha"), 3);
    host.Step(0.1f);
    EXPECT_EQ(Count("alpha"), 3);
}

// A new slide starts from the rest pose of the step chosen last, not from where the element
// happens to be. Here that is step 3 at 300, although the slider had not got there.
TEST_F(SlidingRadioboxTest, SecondChoiceDuringASlideStartsFromThePreviousTarget) {
    Build();
    radio->SetSelected(3, false);
    host.Step(0.05f);
    const float midway = SliderX();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 300.0f);
    radio->SetSelected(1, false);
    // The element jumps to the rest position of step 3 and glides back from there.
    EXPECT_FLOAT_EQ(SliderX(), 300.0f);
    EXPECT_FLOAT_EQ(radio->TabAlpha(3), 1.0f);
    EXPECT_FLOAT_EQ(radio->TabAlpha(1), 0.0f);
    // The first choice's start is back at rest, not where its fade left it.
    EXPECT_FLOAT_EQ(radio->TabAlpha(0), 0.0f);
    EXPECT_FLOAT_EQ(icons[0]->color.a, 0.0f);
    // A full slide later only step 1 is lit; a fade left running for the first choice would
    // disturb steps 0 or 3.
    host.Step(0.2f);
    EXPECT_FLOAT_EQ(SliderX(), 100.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(radio->TabAlpha(i), i == 1 ? 1.0f : 0.0f) << i;
        EXPECT_FLOAT_EQ(icons[static_cast<std::size_t>(i)]->color.a, i == 1 ? 1.0f : 0.0f) << i;
    }
}

TEST_F(SlidingRadioboxTest, SameStepDoesNothingUnlessForced) {
    Build({.currentSelected = 1});
    radio->SetSelected(1, false);
    EXPECT_TRUE(events.empty());
    // Still the alpha of the scene: the refused call did not even start a fade.
    EXPECT_FLOAT_EQ(icons[1]->color.a, 0.7f);

    // Forcing runs the whole slide from step 1 to step 1: the position stays at 100, but the alpha
    // drops to 0 and climbs back.
    radio->SetSelected(1, true);
    EXPECT_EQ(Count("selected"), 1);
    // Both writes hit the same step: the second (the target, 0) wins at the first step.
    EXPECT_FLOAT_EQ(radio->TabAlpha(1), 0.0f);
    EXPECT_FLOAT_EQ(icons[1]->color.a, 0.0f);
    EXPECT_FLOAT_EQ(SliderX(), 100.0f);
    host.Step(0.25f);
    EXPECT_FLOAT_EQ(radio->TabAlpha(1), 1.0f);
    EXPECT_FLOAT_EQ(icons[1]->color.a, 1.0f);
    EXPECT_FLOAT_EQ(SliderX(), 100.0f);
}

// Valid steps are 0 to 3, so 4 is the first one too high. A refused choice changes neither the
// step nor the events.
TEST_F(SlidingRadioboxTest, OutOfRangeChoiceIsRefusedWithAnError) {
    Build();
    for (const int index : {-1, 4, 99}) {
        host.ClearLog();
        radio->SetSelected(index, false);
        ASSERT_EQ(host.ErrorLog().size(), 1u) << index;
        EXPECT_NE(host.ErrorLog()[0].find("out of range"), std::string::npos);
    }
    EXPECT_EQ(radio->SelectedTab(), 0);
    EXPECT_TRUE(events.empty());
    // Asking for the alpha of a step that does not exist gives 0, and does not read past the
    // stored values.
    EXPECT_FLOAT_EQ(radio->TabAlpha(9), 0.0f);
}

// No frame runs after the call, so everything checked here was done inside it: one final pose,
// then one event of each kind, with the alpha first as in a real slide.
TEST_F(SlidingRadioboxTest, InactiveWidgetMovesAtOnceWithOneFadeAndOneReport) {
    Build();
    radio->Object().SetActive(false);
    radio->SetSelected(3, false);
    ASSERT_EQ(events, (std::vector<std::string>{"alpha", "selected"}));
    EXPECT_FLOAT_EQ(SliderX(), 300.0f);
    EXPECT_FLOAT_EQ(radio->TabAlpha(3), 1.0f);
    EXPECT_FLOAT_EQ(radio->TabAlpha(0), 0.0f);
    EXPECT_FLOAT_EQ(icons[3]->color.a, 1.0f);
    EXPECT_FLOAT_EQ(icons[0]->color.a, 0.0f);
    EXPECT_TRUE(host.ErrorLog().empty());
}

// Switching the object off ends the slide for good; switching it on again does not take it up.
// Slider, alpha and event count stay as they were at the moment of hiding.
TEST_F(SlidingRadioboxTest, HidingMidSlideEndsItsRoutinesWhereTheyStood) {
    Build();
    radio->SetSelected(2, false);
    host.Step(0.05f);
    const float x = SliderX();
    const float alpha = radio->TabAlpha(2);
    const std::size_t raised = events.size();
    radio->Object().SetActive(false);
    radio->Object().SetActive(true);
    host.Step(0.3f, 3);
    EXPECT_FLOAT_EQ(SliderX(), x);
    EXPECT_FLOAT_EQ(radio->TabAlpha(2), alpha);
    EXPECT_EQ(events.size(), raised);
    // The cut-off slide had already made 2 the selected step, so 0 counts as a change and needs no
    // force. The new slide brings the widget back to a proper rest pose.
    radio->SetSelected(0, false);
    host.Step(0.3f);
    EXPECT_FLOAT_EQ(SliderX(), 0.0f);
    EXPECT_FLOAT_EQ(radio->TabAlpha(0), 1.0f);
}

// The key moves one step on from the selected one and wraps from 3 to 0. The selected step changes
// at once, so presses need not wait for a slide to end. Without focus, before and after, the key
// does nothing.
TEST_F(SlidingRadioboxTest, ReturnWithFocusCyclesThroughTheSteps) {
    Build({.currentSelected = 2});
    host.PressKey(Key::Return);
    EXPECT_EQ(radio->SelectedTab(), 2);
    ASSERT_TRUE(host.Select("Canvas/Radio"));
    EXPECT_TRUE(focus->ActiveSelf());
    host.PressKey(Key::Return);
    EXPECT_EQ(radio->SelectedTab(), 3);
    host.PressKey(Key::KeypadEnter);
    EXPECT_EQ(radio->SelectedTab(), 0);
    host.PressKey(Key::Return);
    EXPECT_EQ(radio->SelectedTab(), 1);
    ASSERT_TRUE(host.Select("Canvas/Other"));
    EXPECT_FALSE(focus->ActiveSelf());
    host.PressKey(Key::Return);
    EXPECT_EQ(radio->SelectedTab(), 1);
}

// The marker sits at the start of the step under the pointer, not at the pointer itself: 150 lies
// in step 1, which starts at 100, and 330 lies in step 3, which starts at 300.
TEST_F(SlidingRadioboxTest, HoverMarkerFollowsThePointerStepByStep) {
    Build();
    host.MovePointerTo(AtLocalX(150.0f));
    EXPECT_TRUE(hoverRect->Object().ActiveSelf());
    host.Step();
    EXPECT_FLOAT_EQ(hoverRect->GetTransform().LocalPosition().x, 100.0f);
    host.MovePointerTo(AtLocalX(330.0f));
    EXPECT_FLOAT_EQ(hoverRect->GetTransform().LocalPosition().x, 300.0f);
    host.Unhover();
    EXPECT_FALSE(hoverRect->Object().ActiveSelf());
}

// The object is inactive from the start, so start-up has not run: the step count is the default 3,
// and 5 comes back as configured, not yet brought into range. A choice still changes the step and
// reports it, even with no slider, background or icons set.
TEST_F(SlidingRadioboxTest, CountsAnswerFromTheSceneBeforeStartUp) {
    host.Load([this](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        SceneObject& object = UiFactory::CreateElement(scene, "Radio", canvas, UiFactory::Fill());
        object.SetActive(false);
        radio = &object.AddComponent<SlidingRadiobox>();
        radio->SetCurrentSelected(5);
    });
    EXPECT_EQ(radio->TabCount(), 3);
    EXPECT_EQ(radio->SelectedTab(), 5);
    radio->OnSelectedChanged().AddListener([this] { events.push_back("selected"); });
    radio->SetSelected(1, false);
    EXPECT_EQ(radio->SelectedTab(), 1);
    EXPECT_EQ(events, std::vector<std::string>{"selected"});
    EXPECT_TRUE(host.ErrorLog().empty());
}

// Here the track is 300 wide with the default 3 steps, so step 2 rests at 200.
TEST_F(SlidingRadioboxTest, ChoiceBeforeTheFirstFrameFadesTheIconsAndKeepsTheStep) {
    host.Load([this](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        RectLayout layout = UiFactory::At({0.5f, 0.5f}, {300, 60});
        layout.pivot = {0.0f, 0.5f};
        SceneObject& object = UiFactory::CreateElement(scene, "Radio", canvas, layout);
        Image& track =
            UiFactory::CreateImage(scene, "Track", object, UiFactory::Fill(), Color::White());
        Image& element = UiFactory::CreateImage(scene, "Slider", object,
                                                UiFactory::At({0, 0.5f}, {10, 60}), Color::Blue());
        std::vector<Ref<Graphic>> iconRefs;
        icons.clear();
        for (int i = 0; i < 3; ++i) {
            Image& icon = UiFactory::CreateImage(scene, "Icon" + std::to_string(i), object,
                                                 UiFactory::At({0, 0}, {5, 5}), Color::White());
            icons.push_back(&icon);
            iconRefs.emplace_back(&icon);
        }
        radio = &object.AddComponent<SlidingRadiobox>();
        radio->SetBackground(&track);
        radio->SetSlidingElement(&element);
        radio->SetSlidingIcons(iconRefs);
        slider = &element;
    });
    // No frame has run yet, so this choice comes before start-up. Start-up must then lay out the
    // steps around the choice and not return to the configured step 0, nor undo the fade of the
    // icons.
    radio->SetSelected(2, false);
    host.Step(0.3f, 2);
    EXPECT_FLOAT_EQ(icons[2]->color.a, 1.0f);
    EXPECT_FLOAT_EQ(icons[0]->color.a, 0.0f);
    EXPECT_EQ(radio->SelectedTab(), 2);
    EXPECT_FLOAT_EQ(radio->TabAlpha(2), 1.0f);
    EXPECT_FLOAT_EQ(SliderX(), 200.0f);
    EXPECT_TRUE(host.ErrorLog().empty());
}

} // namespace
