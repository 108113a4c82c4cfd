/*
 * Sends simulated pointer and keyboard input to buttons, a slider, toggles and a nested canvas,
 * then checks the values, events, selection and colours that result. A fixture builds the same
 * canvas afresh for each of its tests, and its listeners record clicks per button and the values
 * the slider announces. Controls are named by their path in the scene, which the host turns into a
 * place on screen; its calls succeed even when the control there ignores the input, so the effect
 * is checked separately. The last test builds its own scene to look at the listeners of copied
 * controls.
 */
#include "platform/core/Scene.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/OpacityGroup.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

// Three buttons in a row, a slider and two grouped toggles below, and a label.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Load([this](Scene& scene) {
            SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
            for (int i = 0; i < 3; ++i) {
                Button& button = UiFactory::CreateButton(
                    scene, "Button" + std::to_string(i), canvas,
                    UiFactory::At({0.25f + 0.25f * static_cast<float>(i), 0.2f}, {300, 100}),
                    "Bouton " + std::to_string(i));
                // The index is captured by value because the listener runs long after the loop has
                // ended.
                button.onClick.AddListener([this, i] { ++clicks[i]; });
            }
            Slider& slider = UiFactory::CreateSlider(
                scene, "Slider", canvas, UiFactory::At({0.5f, 0.5f}, {1000, 60}), 10, 20, 15);
            slider.onValueChanged.AddListener([this](float v) { changes.push_back(v); });
            SceneObject& group =
                UiFactory::CreateElement(scene, "Group", canvas, UiFactory::Fill());
            ToggleGroup& toggleGroup = group.AddComponent<ToggleGroup>();
            for (int i = 0; i < 2; ++i) {
                Toggle& toggle = UiFactory::CreateToggle(
                    scene, "Toggle" + std::to_string(i), group,
                    UiFactory::At({0.3f + 0.4f * static_cast<float>(i), 0.8f}, {300, 60}), "Choix");
                // Toggle0 starts on and Toggle1 off. Setting this without notice means no change
                // is announced before a test begins.
                toggle.SetGroup(&toggleGroup);
                toggle.SetIsOnWithoutNotify(i == 0);
            }
        });
        // Runs one frame before any test asks where a control is on screen.
        host.Step();
    }

    UiTestHost host;
    int clicks[3] = {0, 0, 0};
    std::vector<float> changes;
};

TEST_F(ControlsTest, ButtonTakesPrimaryClicksAndSubmits) {
    ASSERT_TRUE(host.Click("Canvas/Button1"));
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(clicks[0] + clicks[2], 0);
    // The click is delivered, but only the primary button counts, so the total stays at 1.
    ASSERT_TRUE(host.Click("Canvas/Button1", PointerButton::Right));
    EXPECT_EQ(clicks[1], 1);
    // A click on the label inside reaches the button; the press selected it.
    ASSERT_TRUE(host.Click("Canvas/Button1/Label"));
    EXPECT_EQ(clicks[1], 2);
    EXPECT_EQ(host.SelectedName(), "Button1");
    ASSERT_TRUE(host.Submit("Canvas/Button2"));
    EXPECT_EQ(clicks[2], 1);
    // Submitting to Button2 moved the selection there from Button1, so the key now goes to
    // Button2.
    host.PressKey(Key::KeypadEnter);
    EXPECT_EQ(clicks[2], 2);
}

TEST_F(ControlsTest, PressThenReleaseElsewhereIsNoClick) {
    const Vector2 from = *host.ScreenCenter("Canvas/Button0");
    const Vector2 to = *host.ScreenCenter("Canvas/Button2");
    // Both ends of the drag lie on working buttons, yet neither may count a click: the press and
    // the release must meet on the same one.
    host.DragBetween(from, to);
    EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 0);
}

TEST_F(ControlsTest, DisabledControlsIgnoreInput) {
    host.FindComponent<Button>("Canvas/Button0")->SetInteractable(false);
    ASSERT_TRUE(host.Click("Canvas/Button0"));
    ASSERT_TRUE(host.Submit("Canvas/Button0"));
    EXPECT_EQ(clicks[0], 0);
    EXPECT_EQ(host.FindComponent<Button>("Canvas/Button0")->CurrentSelectionState(),
              SelectionState::Disabled);

    Slider* slider = host.FindComponent<Slider>("Canvas/Slider");
    slider->SetInteractable(false);
    // On a working slider this drag would give 19, so an unchanged 15 shows it was ignored.
    ASSERT_TRUE(host.Drag("Canvas/Slider", {0.5f, 0.5f}, {0.9f, 0.5f}));
    EXPECT_EQ(slider->value(), 15.0f);

    // An opacity group above that forbids interaction disables the toggles below it.
    host.Find("Canvas/Group")->AddComponent<OpacityGroup>().interactable = false;
    ASSERT_TRUE(host.Click("Canvas/Group/Toggle1"));
    EXPECT_FALSE(host.FindComponent<Toggle>("Canvas/Group/Toggle1")->isOn());
    // Tab skips what cannot be used.
    host.PressKey(Key::Tab);
    EXPECT_EQ(host.SelectedName(), "Button1");
}

TEST_F(ControlsTest, SliderDragAndArrowsStayInRange) {
    Slider* slider = host.FindComponent<Slider>("Canvas/Slider");
    ASSERT_TRUE(host.Drag("Canvas/Slider", {0.5f, 0.5f}, {0.8f, 0.5f}));
    // The range runs from 10 to 20, so 0.8 of the way along is 10 + 0.8 * 10 = 18.
    EXPECT_NEAR(*host.SliderValue("Canvas/Slider"), 18.0f, 0.05f);
    // The pointer ends far outside the slider. The drag still belongs to it, and the value stops
    // at the maximum.
    ASSERT_TRUE(host.Drag("Canvas/Slider", {0.5f, 0.5f}, {3.0f, 0.5f}));
    EXPECT_EQ(*host.SliderValue("Canvas/Slider"), 20.0f);
    // A press on the track puts the value under the pointer.
    ASSERT_TRUE(host.Click("Canvas/Slider/Background"));
    EXPECT_NEAR(slider->value(), 15.0f, 0.05f);
    ASSERT_TRUE(host.Drag("Canvas/Slider", {0.5f, 0.5f}, {-2.0f, 0.5f}));
    EXPECT_EQ(slider->value(), 10.0f);
    // The slider is selected now: Left at the minimum stays there, Right moves a tenth.
    host.PressKey(Key::Left);
    EXPECT_EQ(slider->value(), 10.0f);
    host.PressKey(Key::Right);
    EXPECT_NEAR(slider->value(), 11.0f, 1e-5f);
    // Fifteen more steps of 1 from 11 would reach 26, so the last ones push against the maximum.
    for (int i = 0; i < 15; ++i) {
        host.PressKey(Key::Right);
    }
    EXPECT_EQ(slider->value(), 20.0f);
    // Listeners must not see an out-of-range value either, not even one corrected straight
    // afterwards.
    for (float v : changes) {
        EXPECT_GE(v, 10.0f);
        EXPECT_LE(v, 20.0f);
    }
    // The handle stands at the value.
    const UiRect handle = host.Find("Canvas/Slider/Handle Slide Area/Handle")
                              ->GetComponent<LayoutRect>()
                              ->ScreenRectangle();
    const UiRect track =
        host.Find("Canvas/Slider/Handle Slide Area")->GetComponent<LayoutRect>()->ScreenRectangle();
    // At the maximum the handle's centre lies on the right edge of its slide area.
    EXPECT_NEAR(handle.Center().x, track.x + track.width, 0.01f);
}

// A release the event system missed (it was disabled then) ends the press: moving the pointer
// afterwards, with no button held, drags nothing and leaves no control pressed.
TEST_F(ControlsTest, ReleaseMissedWhileDisabledEndsThePress) {
    Slider* slider = host.FindComponent<Slider>("Canvas/Slider");
    EventSystem* events = EventSystem::Current();
    ASSERT_TRUE(slider && events);
    host.MovePointerTo(*host.ScreenPoint("Canvas/Slider", {0.5f, 0.5f}));
    // Press and release are sent as separate events, unlike a click, so that the event system can
    // be disabled between them.
    host.Backend().QueueEvent([] { Input::FeedMouseButton(0, true); });
    host.Step();
    ASSERT_TRUE(slider->IsPointerDown());
    events->SetEnabled(false);
    // The input state learns that the button is up, but the disabled event system cannot pass the
    // release on to the slider.
    host.Backend().QueueEvent([] { Input::FeedMouseButton(0, false); });
    host.Step();
    events->SetEnabled(true);
    const float before = slider->value();
    // Had the press survived, these moves would drag the value to about 19 and then 19.5.
    host.MovePointerTo(*host.ScreenPoint("Canvas/Slider", {0.9f, 0.5f}));
    host.MovePointerTo(*host.ScreenPoint("Canvas/Slider", {0.95f, 0.5f}));
    EXPECT_EQ(slider->value(), before);
    EXPECT_FALSE(slider->IsPointerDown());
}

// Page Up and Page Down move the selected slider ten steps (here ten tenths of the range), never
// past its ends; a slider not selected takes no page key.
TEST_F(ControlsTest, PageKeysMoveTheSelectedSliderTenSteps) {
    Slider* slider = host.FindComponent<Slider>("Canvas/Slider");
    // With a button selected the page key must leave the slider at its starting 15.
    ASSERT_TRUE(host.Select("Canvas/Button0"));
    host.PressKey(Key::PageUp);
    EXPECT_EQ(slider->value(), 15.0f);
    ASSERT_TRUE(host.Select("Canvas/Slider"));
    slider->SetValue(11);
    // Ten steps of 1 from 11 would give 21, so the value stops at 20.
    host.PressKey(Key::PageUp);
    EXPECT_EQ(slider->value(), 20.0f);
    host.PressKey(Key::PageDown);
    // Ten tenths of the range down from 20 is 10, give or take float rounding; the next press is
    // clamped and so compares exactly.
    EXPECT_NEAR(slider->value(), 10.0f, 1e-5f);
    host.PressKey(Key::PageDown);
    EXPECT_EQ(slider->value(), 10.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(12);
    host.PressKey(Key::PageUp);
    EXPECT_EQ(slider->value(), 20.0f);
    // In whole-number mode a step is 1, not a tenth of the range. With 0 to 100, ten steps take 42
    // to 32, where ten tenths would have gone all the way to 0.
    slider->SetRange(0, 100);
    slider->SetValue(42);
    host.PressKey(Key::PageDown);
    EXPECT_EQ(slider->value(), 32.0f);
}

TEST_F(ControlsTest, SliderWholeNumbersAndBadValues) {
    Slider* slider = host.FindComponent<Slider>("Canvas/Slider");
    slider->SetWholeNumbers(true);
    // Halves round to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14. Rounding halves up
    // would give 13 for the first.
    slider->SetValue(12.5f);
    EXPECT_EQ(slider->value(), 12.0f);
    slider->SetValue(13.5f);
    EXPECT_EQ(slider->value(), 14.0f);
    slider->SetValue(99.0f);
    EXPECT_EQ(slider->value(), 20.0f);
    // A value that is not a number would slip through comparisons with the limits, so it is
    // refused and the old value stays.
    slider->SetValue(NAN);
    EXPECT_EQ(slider->value(), 20.0f);
    // A reversed range is refused as a whole, so the minimum keeps its old 10 instead of taking
    // the 5.
    slider->SetRange(5, 1);
    EXPECT_EQ(slider->minValue(), 10.0f);
    // One error for the bad value and one for the bad range; the 99 above was clamped without any.
    ASSERT_EQ(host.ErrorLog().size(), 2u);
    EXPECT_NE(host.ErrorLog()[0].find("not a number"), std::string::npos);
    EXPECT_NE(host.ErrorLog()[1].find("must be <= maximum"), std::string::npos);
    // A range that holds no whole number still holds the value, and so does what is announced.
    slider->SetRange(0.2f, 0.8f);
    // Rounding can only give 0 or 1 here, both outside 0.2 to 0.8, so the limits have to win over
    // whole numbers.
    EXPECT_GE(slider->value(), 0.2f);
    EXPECT_LE(slider->value(), 0.8f);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), slider->value());
}

TEST_F(ControlsTest, TabAndArrowsMoveTheSelection) {
    host.PressKey(Key::Tab);
    EXPECT_EQ(host.SelectedName(), "Button0");
    host.PressKey(Key::Tab);
    EXPECT_EQ(host.SelectedName(), "Button1");
    host.PressKey(Key::Right);
    EXPECT_EQ(host.SelectedName(), "Button2");
    // Nothing lies to the right of the last button, so the selection stays: arrows do not wrap
    // round as Tab does.
    host.PressKey(Key::Right);
    EXPECT_EQ(host.SelectedName(), "Button2");
    host.PressKey(Key::Left);
    EXPECT_EQ(host.SelectedName(), "Button1");
    host.PressKey(Key::Down);
    EXPECT_EQ(host.SelectedName(), "Slider");
    // Up and Down leave the slider, whose Left and Right keys change its value instead. The two
    // toggles lie equally far to either side below it, so the test accepts either.
    host.PressKey(Key::Down);
    EXPECT_NE(host.SelectedName().find("Toggle"), std::string::npos);
    // Up scores candidates by distance and angle: the button above-left is nearer in line.
    host.PressKey(Key::Up);
    EXPECT_EQ(host.SelectedName(), "Button0");
    // Shift+Tab goes back, and wraps round from the first.
    ASSERT_TRUE(host.Select("Canvas/Button0"));
    // Shift is fed directly so that it stays held while Tab is pressed and let go.
    Input::FeedKey(Key::LeftShift, true);
    host.PressKey(Key::Tab);
    EXPECT_EQ(host.SelectedName(), "Toggle1");
    Input::FeedKey(Key::LeftShift, false);
    // A frame passes with Shift up, so the next Tab goes forward, wrapping from the last control
    // to the first.
    host.Step();
    host.PressKey(Key::Tab);
    EXPECT_EQ(host.SelectedName(), "Button0");
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    Toggle* first = host.FindComponent<Toggle>("Canvas/Group/Toggle0");
    Toggle* second = host.FindComponent<Toggle>("Canvas/Group/Toggle1");
    std::vector<bool> secondChanges;
    second->onValueChanged.AddListener([&](bool on) { secondChanges.push_back(on); });
    ASSERT_TRUE(host.Click("Canvas/Group/Toggle1"));
    EXPECT_FALSE(first->isOn());
    EXPECT_TRUE(second->isOn());
    // Clicking the one that is on does not turn the group off.
    ASSERT_TRUE(host.Click("Canvas/Group/Toggle1"));
    EXPECT_TRUE(second->isOn());
    // Two clicks but a single announcement: the second click changed nothing and so told nobody.
    EXPECT_EQ(secondChanges, std::vector<bool>{true});
    // The check mark shows only on the toggle that is on.
    EXPECT_EQ(host.Find("Canvas/Group/Toggle0/Background/Checkmark")
                  ->GetComponent<Image>()
                  ->CurrentTint()
                  .a,
              0.0f);
    // The mark stays in the scene either way; its tint's alpha hides it at 0 and shows it at 1.
    EXPECT_EQ(host.Find("Canvas/Group/Toggle1/Background/Checkmark")
                  ->GetComponent<Image>()
                  ->CurrentTint()
                  .a,
              1.0f);
    // Turning a toggle on from code goes through the group as a click does, and switches the other
    // off.
    first->GetTransform().Object().GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_FALSE(second->isOn());
}

TEST_F(ControlsTest, HoverAndPressTintTheTargetGraphic) {
    Button* button = host.FindComponent<Button>("Canvas/Button0");
    Image* background = host.FindComponent<Image>("Canvas/Button0");
    // The pointer is over the label, and the button around it is what becomes highlighted.
    ASSERT_TRUE(host.Hover("Canvas/Button0/Label"));
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Highlighted);
    // The state changes at once but the tint fades towards its colour, so the colour is checked
    // only after 0.2 s.
    host.Step(0.2f);
    EXPECT_EQ(background->CurrentTint(), button->colors.highlightedColor);
    host.Unhover();
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Normal);
    host.Step(0.2f);
    EXPECT_EQ(background->CurrentTint(), button->colors.normalColor);
}

TEST_F(ControlsTest, AnimationTransitionFiresTheConfiguredTriggers) {
    SceneObject* object = host.Find("Canvas/Button2");
    Button* button = object->GetComponent<Button>();
    Animator& animator = object->AddComponent<Animator>();
    // Three states bear the usual trigger names. "Choisi" matches only the trigger text set below,
    // which shows that the configured name is what gets fired.
    animator.states = {{"Normal", Color::White(), Vector3::One()},
                       {"Highlighted", Color::Red(), Vector3{1.2f, 1.2f, 1}},
                       {"Pressed", Color::Blue(), Vector3{0.9f, 0.9f, 1}},
                       {"Choisi", Color::Green(), Vector3::One()}};
    animator.fadeDuration = 0.1f;
    button->transition = SelectableTransition::Animation;
    button->animationTriggers.selectedTrigger = "Choisi";
    ASSERT_TRUE(host.Hover("Canvas/Button2"));
    EXPECT_EQ(animator.CurrentState(), "Highlighted");
    // Ten frames of 1/60 s last about 0.17 s, longer than the 0.1 s fade, so the colour and scale
    // have arrived.
    host.Step(1.0f / 60, 10);
    // The animator changes the image's own colour, where the tint transition changes
    // CurrentTint().
    EXPECT_EQ(object->GetComponent<Image>()->color, Color::Red());
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.2f, 1e-5f);
    ASSERT_TRUE(host.Select("Canvas/Button2"));
    // The pointer still rests on the button, so being selected takes precedence over being
    // highlighted.
    EXPECT_EQ(animator.CurrentState(), "Choisi");
}

// A nested canvas paints its own tree, above or below its parent's by sorting order, or not at
// all when disabled: the pointer reaches only what is painted on top.
TEST_F(ControlsTest, PointerReachesWhatANestedCanvasPaintsOnTop) {
    Scene& scene = host.GetScene();
    SceneObject& nested = scene.CreateObject("Nested", &host.Find("Canvas")->GetTransform());
    Canvas& nestedCanvas = nested.AddComponent<Canvas>();
    nested.AddComponent<LayoutRect>();
    int overClicks = 0;
    // Has the same anchor and size as Button0, so the two overlap and a click there has to choose
    // one of them.
    UiFactory::CreateButton(scene, "Over", nested, UiFactory::At({0.25f, 0.2f}, {300, 100}),
                            "Dessus")
        .onClick.AddListener([&overClicks] { ++overClicks; });
    struct Case {
        const char* what;
        bool enabled;
        int sortingOrder;
        bool overGetsClick;
    };
    const Case cases[] = {
        {"disabled", false, 0, false},
        {"painted below", true, -1, false},
        {"painted above", true, 1, true},
    };
    for (const Case& c : cases) {
        nestedCanvas.SetEnabled(c.enabled);
        nestedCanvas.sortingOrder = c.sortingOrder;
        // Both counters restart for each case, so the expected counts are just 0 or 1.
        clicks[0] = overClicks = 0;
        // The path serves only to find a point on screen; when the nested canvas is on top, the
        // click lands on its button instead.
        ASSERT_TRUE(host.Click("Canvas/Button0"));
        EXPECT_EQ(overClicks, c.overGetsClick ? 1 : 0) << c.what;
        EXPECT_EQ(clicks[0], c.overGetsClick ? 0 : 1) << c.what;
    }
}

TEST_F(ControlsTest, EnterAndExitReachTheHoveredChain) {
    // Counts the enter and exit calls that reach the object it is attached to.
    struct Counter : Cloneable<Counter> {
        int enters = 0;
        int exits = 0;
        void OnPointerEnter(PointerEventData&) override { ++enters; }
        void OnPointerExit(PointerEventData&) override { ++exits; }
    };
    Counter& parent = host.Find("Canvas/Button0")->AddComponent<Counter>();
    Counter& child = host.Find("Canvas/Button0/Label")->AddComponent<Counter>();
    // Makes the label itself what the pointer hits, so the hovered chain runs from the label up to
    // the button.
    host.FindComponent<TextLabel>("Canvas/Button0/Label")->raycastTarget = true;
    ASSERT_TRUE(host.Hover("Canvas/Button0/Label"));
    // Hovering again over the same object must not enter it a second time, so both counts stay at
    // 1.
    ASSERT_TRUE(host.Hover("Canvas/Button0/Label"));
    EXPECT_EQ(parent.enters, 1);
    EXPECT_EQ(child.enters, 1);
    host.Unhover();
    EXPECT_EQ(parent.exits, 1);
    EXPECT_EQ(child.exits, 1);
}

// A control copied from a template gets listeners of its own: their references into the
// template point at the copy, and state kept by a listener is not shared between copies.
TEST(ControlCopies, ListenersArePointedAtTheCopy) {
    UiTestHost host;
    host.Load([](Scene& scene) {
        SceneObject& counter = scene.CreateTemplate("Counter");
        TextLabel& label =
            scene.CreateObject("Count", &counter.GetTransform()).AddComponent<TextLabel>();
        Button& button = counter.AddComponent<Button>();
        // The listener carries two things that copying must treat differently: a reference to the
        // template's label, to be redirected to the copy's own label, and a click count, to be
        // duplicated so that each copy counts alone.
        button.onClick.AddListener([count = Ref<TextLabel>(label), clicks = 0]() mutable {
            if (TextLabel* shown = count.Get()) {
                shown->SetText(std::to_string(++clicks));
            }
        });
        scene.Instantiate(counter).SetName("First");
        scene.Instantiate(counter).SetName("Second");
    });
    Button* first = host.FindComponent<Button>("First");
    Button* second = host.FindComponent<Button>("Second");
    ASSERT_TRUE(first && second);
    first->onClick.Invoke();
    first->onClick.Invoke();
    // With a shared count the second label would read 3 instead of 1, and with references still
    // aimed at the template neither copy's label would change.
    second->onClick.Invoke();
    EXPECT_EQ(host.FindComponent<TextLabel>("First/Count")->Text(), "2");
    EXPECT_EQ(host.FindComponent<TextLabel>("Second/Count")->Text(), "1");
}

} // namespace
} // namespace platform
