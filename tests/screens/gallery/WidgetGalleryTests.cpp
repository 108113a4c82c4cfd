/*
 * Exercises the widget gallery scene headlessly: sliding radio box, checkbox, speed toggles,
 * popup, curtain, page panel and a model that can be turned and zoomed. Tests act through pointer,
 * keys or touch, then advance time with Step wherever a widget animates, because some results are
 * immediate and others arrive only when the animation ends. The final test mixes random input with
 * time steps and checks that the radio tab and the zoom stay in range and that the page fades
 * settle.
 */
#include "platform/core/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/OpacityGroup.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/gallery/WidgetGalleryScene.hpp"
#include "widgets/controller/ScrollWheelOrganZoom.hpp"
#include "widgets/ui/SlidingCheckbox.hpp"
#include "widgets/ui/SlidingRadiobox.hpp"
#include "widgets/ui/ToggleC.hpp"

#include <gtest/gtest.h>

#include <random>

using namespace platform;

namespace {

class WidgetGalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Load(BuildWidgetGalleryScene);
        host.Step();
    }

    // Find's result is used unchecked, so the path must name an object in the scene; inactive
    // objects are found as well.
    bool Active(const char* path) const { return host.Find(path)->ActiveSelf(); }
    // The screen point at a fraction of the radio box's track.
    Vector2 RadioAt(float fraction) const {
        // The fraction runs along the width at mid height. With three steps, 0.9 falls in the last
        // third and so picks tab 2.
        return *host.ScreenPoint("Canvas/Radio", {fraction, 0.5f});
    }

    UiTestHost host;
};

TEST_F(WidgetGalleryTest, BuildsWithoutErrorsOnTheFirstPage) {
    // Gives the opening animations time to finish before the resting state is checked.
    host.Step(0.5f, 2);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
    EXPECT_TRUE(Active("Canvas/Page0"));
    EXPECT_FALSE(Active("Canvas/Page1"));
    EXPECT_FALSE(Active("Canvas/FadePage2"));
    EXPECT_EQ(*host.LabelText("Canvas/CheckboxState"), "Fenêtres d’information : non");
    EXPECT_EQ(*host.LabelText("Canvas/PagePanel/Current"), "1");
    EXPECT_EQ(*host.LabelText("Canvas/PagePanel/Max"), "3");
    EXPECT_FALSE(Active("Canvas/Overlay/WidgetPopup"));
}

TEST_F(WidgetGalleryTest, RadioBoxClickSwitchesAndCrossFadesItsPages) {
    host.ClickAt(RadioAt(0.9f));
    EXPECT_EQ(host.FindComponent<SlidingRadiobox>("Canvas/Radio")->SelectedTab(), 2);
    // The plain pages switch at once with the click, whereas the fading pages need the time step
    // below: the new one reaches full opacity and the old one is then deactivated.
    EXPECT_TRUE(Active("Canvas/Page2"));
    EXPECT_FALSE(Active("Canvas/Page0"));
    host.Step(0.5f);
    EXPECT_FLOAT_EQ(host.FindComponent<OpacityGroup>("Canvas/FadePage2")->alpha, 1.0f);
    EXPECT_FALSE(Active("Canvas/FadePage0"));
    ASSERT_TRUE(host.Select("Canvas/Radio"));
    // Return advances the selected radio box by one tab; from tab 2, the last, it wraps round to
    // tab 0.
    host.PressKey(Key::Return);
    EXPECT_EQ(host.FindComponent<SlidingRadiobox>("Canvas/Radio")->SelectedTab(), 0);
}

TEST_F(WidgetGalleryTest, CheckboxClickSwitchesSides) {
    ASSERT_TRUE(host.Click("Canvas/Checkbox"));
    EXPECT_FALSE(host.FindComponent<Quillon::UI::SlidingCheckbox>("Canvas/Checkbox")->IsLeft());
    // The label changes with the click itself; the knob only slides over as time passes, so its
    // position is read after the step.
    EXPECT_EQ(*host.LabelText("Canvas/CheckboxState"), "Fenêtres d’information : oui");
    host.Step(0.5f);
    EXPECT_GT(host.Find("Canvas/Checkbox/Knob")->GetTransform().LocalPosition().x, 100.0f);
}

TEST_F(WidgetGalleryTest, SpeedTogglesAndPlayPause) {
    // Starting from x4 matters: play then has to change the speed back to x1, which would go
    // unnoticed if x1 were already lit.
    ASSERT_TRUE(host.Click("Canvas/Speeds/Speedx4"));
    EXPECT_EQ(*host.LabelText("Canvas/SpeedState"), "Vitesse x4");
    ASSERT_TRUE(host.Click("Canvas/Play"));
    EXPECT_TRUE(Active("Canvas/Pause"));
    EXPECT_FALSE(Active("Canvas/Play"));
    EXPECT_TRUE(host.FindComponent<ToggleC>("Canvas/Speeds/Speedx1")->isOn);
    EXPECT_FALSE(host.FindComponent<ToggleC>("Canvas/Speeds/Speedx4")->isOn);
    // The label follows the lit toggle: play presses the normal speed, not only lights it.
    EXPECT_EQ(*host.LabelText("Canvas/SpeedState"), "Vitesse x1");
    ASSERT_TRUE(host.Click("Canvas/Pause"));
    EXPECT_TRUE(Active("Canvas/Play"));
    EXPECT_FALSE(Active("Canvas/Pause"));
}

TEST_F(WidgetGalleryTest, NarrationToggleShowsItsOnBackground) {
    ASSERT_TRUE(host.Click("Canvas/Narration"));
    EXPECT_TRUE(Active("Canvas/Narration/On"));
    EXPECT_FALSE(Active("Canvas/Narration/Off"));
}

// Opening activates the popup immediately and grows its body to full scale. Closing works the
// other way round: the object stays active until its animation has run, so the inactive check
// comes after four steps of 0.25.
TEST_F(WidgetGalleryTest, PopupOpensAndClosesAndTheFadeEnds) {
    ASSERT_TRUE(host.Click("Canvas/OpenPopup"));
    EXPECT_TRUE(Active("Canvas/Overlay/WidgetPopup"));
    host.Step(0.25f, 4);
    EXPECT_FLOAT_EQ(host.Find("Canvas/Overlay/WidgetPopup/Body")->GetTransform().LocalScale().x,
                    1.0f);
    ASSERT_TRUE(host.Click("Canvas/Overlay/WidgetPopup/Body/Close"));
    host.Step(0.25f, 4);
    EXPECT_FALSE(Active("Canvas/Overlay/WidgetPopup"));

    ASSERT_TRUE(host.Click("Canvas/FadeButton"));
    EXPECT_TRUE(Active("Canvas/Overlay/Curtain"));
    // Five steps of 0.25 add up to 1.25, enough for the curtain to finish its fade and deactivate
    // itself.
    host.Step(0.25f, 5);
    EXPECT_FALSE(Active("Canvas/Overlay/Curtain"));
}

TEST_F(WidgetGalleryTest, PagesTurnWithTheirDotsSideBySide) {
    ASSERT_TRUE(host.Click("Canvas/PagePanel/Next"));
    // The label counts pages from 1 while the text objects count from 0, so page "2" shows Text1.
    EXPECT_EQ(*host.LabelText("Canvas/PagePanel/Current"), "2");
    EXPECT_TRUE(Active("Canvas/PagePanel/Texts/Text1"));
    EXPECT_FALSE(Active("Canvas/PagePanel/Texts/Text0"));
    ASSERT_TRUE(host.Click("Canvas/PagePanel/Previous"));
    EXPECT_EQ(*host.LabelText("Canvas/PagePanel/Current"), "1");
    const Transform& dots = host.Find("Canvas/PagePanel/Dots")->GetTransform();
    ASSERT_EQ(dots.ChildCount(), 3u);
    // Dots laid on top of each other would share one x, so comparing the first two shows that they
    // are spread out.
    EXPECT_LT(dots.GetChild(0).LocalPosition().x, dots.GetChild(1).LocalPosition().x);
}

TEST_F(WidgetGalleryTest, DragTurnsTheModelAndResetPutsItBack) {
    // The drag covers only 0.02 of the surface's width, which is enough to turn the model by more
    // than half a degree.
    ASSERT_TRUE(host.Drag("Canvas/RotationSurface", {0.5f, 0.5f}, {0.52f, 0.5f}));
    const Transform& model = host.Find("Model")->GetTransform();
    EXPECT_GT(Quaternion::Angle(model.LocalRotation(), Quaternion::Identity()), 0.5f);
    // The two pairs of points lie 300 and 350 pixels apart, a pinch that opens by 50 and brings
    // the zoom increment to 0.5.
    host.TwoFingerTouch({800, 500}, {1100, 500}, {800, 500}, {1150, 500}, 1);
    EXPECT_FLOAT_EQ(host.FindComponent<ScrollWheelOrganZoom>("Model")->increment, 0.5f);
    ASSERT_TRUE(host.Click("Canvas/ResetModel"));
    // Reset has to undo both the turn and the zoom, so the rotation and the depth position are
    // checked separately.
    EXPECT_FLOAT_EQ(Quaternion::Angle(model.LocalRotation(), Quaternion::Identity()), 0.0f);
    EXPECT_FLOAT_EQ(model.LocalPosition().z, 0.0f);
}

TEST_F(WidgetGalleryTest, SeededRandomInputKeepsEveryWidgetInRange) {
    std::mt19937 random(20261223);
    std::uniform_real_distribution<float> x(0.0f, 1920.0f);
    std::uniform_real_distribution<float> y(0.0f, 1080.0f);
    std::uniform_int_distribution<int> action(0, 5);
    const Key keys[] = {Key::Return, Key::Tab, Key::Left, Key::Right, Key::KeypadEnter};
    for (int i = 0; i < 300; ++i) {
        // Clicks get two of the six values; drags, keys, touches and time steps get one each. The
        // small time steps let input land in the middle of animations.
        switch (action(random)) {
        case 0:
        case 1:
            host.ClickAt({x(random), y(random)});
            break;
        case 2:
            host.DragBetween({x(random), y(random)}, {x(random), y(random)}, 3);
            break;
        case 3:
            // The divisor is the number of keys in the array and has to change with it.
            host.PressKey(keys[static_cast<std::size_t>(random() % 5)]);
            break;
        case 4:
            host.TwoFingerTouch({x(random), y(random)}, {x(random), y(random)},
                                {x(random), y(random)}, {x(random), y(random)}, 2);
            break;
        default:
            host.Step(0.1f);
            break;
        }
        const auto* radio = host.FindComponent<SlidingRadiobox>("Canvas/Radio");
        ASSERT_GE(radio->SelectedTab(), 0);
        ASSERT_LT(radio->SelectedTab(), 3);
        const float zoom = host.FindComponent<ScrollWheelOrganZoom>("Model")->increment;
        // The zoom is a fraction from 0 to 1 whatever the fingers do, including pinches that start
        // or end far apart.
        ASSERT_GE(zoom, 0.0f);
        ASSERT_LE(zoom, 1.0f);
    }
    // Lets any fade still running finish, since the opacities below are exact only at rest.
    host.Step(1.0f, 3);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
    const auto* radio = host.FindComponent<SlidingRadiobox>("Canvas/Radio");
    for (int i = 0; i < 3; ++i) {
        // Interrupted cross-fades must not leave a page half visible: the selected tab ends at 1
        // and the other two at 0.
        EXPECT_FLOAT_EQ(radio->TabAlpha(i), i == radio->SelectedTab() ? 1.0f : 0.0f);
    }
}

} // namespace
