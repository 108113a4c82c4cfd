/*
 * Drives toggle widgets through a test host that loads a scene, steps frames and sends clicks,
 * hovers, submits and focus moves by object path. Most tests share a fixture that builds a row of
 * three toggles under one group plus a spare button; they then compare the toggles' on flags, the
 * group's current member, the recorded selects and the animator's state name. The later tests
 * build small scenes of their own for a toggle without a group, a toggle with two backgrounds and
 * a sprite switch. Pointers into the scene are filled by the load callback, so the load comes
 * before any use of them.
 */
#include "platform/ui/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "widgets/ui/CustomToggle.hpp"
#include "widgets/ui/SimpleSpriteToggle.hpp"
#include "widgets/ui/ToggleC.hpp"
#include "widgets/ui/ToggleCheat.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// The five looks differ in name only and are all white, because the tests read the animator's
// CurrentState and not a colour.
void AddLooks(SceneObject& object) {
    Animator& animator = object.AddComponent<Animator>();
    animator.fadeDuration = 0.0f;
    for (const char* name : {"Normal", "Selected", "Highlighted", "Pressed", "Disabled"}) {
        animator.states.push_back({name, Color::White(), std::nullopt});
    }
}

// Three toggles in a group, side by side, and a plain button to move the selection to.
class ToggleCTest : public ::testing::Test {
protected:
    // Loads a new scene and leaves the toggle at onIndex on. An index outside 0 to 2, such as -1,
    // starts with every toggle off and skips the SetIsOn at the end. Calling it again replaces the
    // group and toggle pointers but does not empty selects.
    void Build(bool allowToggleOff = false, bool withAnimators = true, int onIndex = 1) {
        // Cleared before the load, so that the error log afterwards holds only what this build
        // reported; the test without animators counts its lines.
        host.ClearLog();
        host.Load([=, this](Scene& scene) {
            SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
            UiFactory::CreateButton(scene, "Other", canvas, UiFactory::At({0.5f, 0.9f}, {200, 60}),
                                    "Autre");
            SceneObject& row = UiFactory::CreateElement(scene, "Row", canvas, UiFactory::Fill());
            group = &row.AddComponent<ToggleGroupC>();
            group->allowToggleOff = allowToggleOff;
            // Pointers from an earlier Build belong to the scene before this one; if they stayed,
            // index i would still reach the old toggles.
            toggles.clear();
            for (int i = 0; i < 3; ++i) {
                // The anchors come out at 0.25, 0.5 and 0.75 of the width, all at half height,
                // while the button sits at 0.9 of the height.
                SceneObject& object = UiFactory::CreateElement(
                    scene, "T" + std::to_string(i), row,
                    UiFactory::At({0.25f * static_cast<float>(i + 1), 0.5f}, {100, 60}));
                object.AddComponent<Image>();
                if (withAnimators) {
                    AddLooks(object);
                }
                ToggleC& toggle = object.AddComponent<ToggleC>();
                toggle.isOn = i == onIndex;
                toggle.onSelect.AddListener([this, i] { selects.push_back(i); });
                toggles.push_back(&toggle);
            }
        });
        host.Step();
        // The field was written directly during the load. SetIsOn repeats the choice by the
        // regular way once the toggles have had a frame, and it does not run onSelect, so selects
        // is still empty when a test begins.
        if (onIndex >= 0 && onIndex < 3) {
            toggles[static_cast<std::size_t>(onIndex)]->SetIsOn(true);
        }
    }

    // Only for builds with animators, since the animator is used without a null check.
    std::string Look(int i) const {
        return toggles[static_cast<std::size_t>(i)]->GetAnimator()->CurrentState();
    }
    std::string Path(int i) const { return "Canvas/Row/T" + std::to_string(i); }

    UiTestHost host;
    ToggleGroupC* group = nullptr;
    std::vector<ToggleC*> toggles;
    // Indices of the toggles whose onSelect ran, in order. A test that builds twice has to clear
    // it between the runs.
    std::vector<int> selects;
};

// Membership is checked from both ends: the group lists the toggles in the order they were
// created, and each toggle points back at the group on its parent row, although the fixture
// assigns neither.
TEST_F(ToggleCTest, ShownTogglesJoinTheNearestGroupAndShowTheirState) {
    Build();
    ASSERT_EQ(group->togglez.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(group->togglez[static_cast<std::size_t>(i)].Get(),
                  toggles[static_cast<std::size_t>(i)]);
        EXPECT_EQ(toggles[static_cast<std::size_t>(i)]->toggleGroup.Get(), group);
    }
    EXPECT_EQ(Look(0), "Normal");
    EXPECT_EQ(Look(1), "Selected");
    EXPECT_EQ(group->currToggle.Get(), toggles[1]);
    // Hiding and showing again does not add a member twice.
    toggles[0]->Object().SetActive(false);
    toggles[0]->Object().SetActive(true);
    EXPECT_EQ(group->togglez.size(), 3u);
}

// One click has to move four things together: the old member goes off, the new one goes on, the
// group's current member follows and one select is recorded. The list holds 2 alone, so being
// turned off does not count as a select.
TEST_F(ToggleCTest, ClickingAnotherMemberMovesTheChoice) {
    Build();
    ASSERT_TRUE(host.Click(Path(2)));
    EXPECT_FALSE(toggles[1]->isOn);
    EXPECT_EQ(Look(1), "Normal");
    EXPECT_TRUE(toggles[2]->isOn);
    EXPECT_EQ(Look(2), "Selected");
    EXPECT_EQ(toggles[2]->lastState, ToggleStateC::Selected);
    EXPECT_EQ(group->currToggle.Get(), toggles[2]);
    EXPECT_EQ(selects, std::vector<int>{2});
    // Moving the keyboard selection away keeps the current member on.
    ASSERT_TRUE(host.Select("Canvas/Other"));
    EXPECT_TRUE(toggles[2]->isOn);
}

// The member stays on and looks selected under both settings. The difference is in the event: with
// allowToggleOff the click records no select, without it the click records one more for the same
// member.
TEST_F(ToggleCTest, ClickOnTheMemberThatIsOn) {
    for (const bool allowOff : {true, false}) {
        selects.clear();
        Build(allowOff);
        ASSERT_TRUE(host.Click(Path(1)));
        EXPECT_TRUE(toggles[1]->isOn) << allowOff;
        EXPECT_EQ(Look(1), "Selected") << allowOff;
        EXPECT_EQ(selects, allowOff ? std::vector<int>{} : std::vector<int>{1}) << allowOff;
    }
}

TEST_F(ToggleCTest, SecondaryButtonIsIgnoredAndSubmitAccepted) {
    Build();
    // The host reports the right click as delivered, so it is the toggle that ignores it and not a
    // click that missed.
    ASSERT_TRUE(host.Click(Path(0), PointerButton::Right));
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_TRUE(selects.empty());
    ASSERT_TRUE(host.Submit(Path(0)));
    EXPECT_TRUE(toggles[0]->isOn);
    EXPECT_FALSE(toggles[1]->isOn);
    EXPECT_EQ(selects, std::vector<int>{0});
    // The trigger sent on focus has the same name as the look of a toggle that is on. The focus
    // test below hangs its transitions on that name.
    EXPECT_EQ(toggles[0]->animationTriggers.selectedTrigger, "Selected");
}

// T1 is on, so hovering and leaving both keep its look. T0 is off, so its look and lastState go to
// Highlighted while isOn stays false.
TEST_F(ToggleCTest, HoverChangesOnlyTheLookOfAToggleThatIsOff) {
    Build();
    ASSERT_TRUE(host.Hover(Path(1)));
    EXPECT_EQ(Look(1), "Selected");
    host.Unhover();
    EXPECT_EQ(Look(1), "Selected");
    EXPECT_TRUE(toggles[1]->isOn);

    ASSERT_TRUE(host.Hover(Path(0)));
    EXPECT_EQ(Look(0), "Highlighted");
    EXPECT_EQ(toggles[0]->lastState, ToggleStateC::Highlighted);
    EXPECT_FALSE(toggles[0]->isOn);
    host.Unhover();
    EXPECT_EQ(Look(0), "Normal");
}

// The keyboard focus shows through the base's selected trigger, which the controller's
// transitions turn into a focus look of the toggle's state; leaving gives the toggle's own look.
TEST_F(ToggleCTest, TheFocusShowsThroughTheBaseSelectedTrigger) {
    Build();
    for (ToggleC* toggle : toggles) {
        Animator& looks = *toggle->GetAnimator();
        looks.states.push_back({"Focused", Color::White(), std::nullopt});
        looks.states.push_back({"SelectedFocused", Color::White(), std::nullopt});
        // Each entry reads as trigger, resulting state and the state it starts from. The trigger
        // Selected therefore leads from Normal to Focused, but from Selected to SelectedFocused,
        // and one trigger gives two looks.
        for (const char* from : {"Normal", "Highlighted", "Pressed"}) {
            looks.transitions.push_back({"Selected", "Focused", from});
        }
        looks.transitions.push_back({"Selected", "SelectedFocused", "Selected"});
    }
    ASSERT_TRUE(host.Select(Path(0)));
    EXPECT_EQ(Look(0), "Focused");
    EXPECT_FALSE(toggles[0]->isOn) << "the focus must not turn the toggle on";
    ASSERT_TRUE(host.Select(Path(1)));
    // The focus left T0 for T1, so T0 falls back to the look of an off toggle, while T1 shows on
    // and focused at once.
    EXPECT_EQ(Look(0), "Normal");
    EXPECT_EQ(Look(1), "SelectedFocused");
    ASSERT_TRUE(host.Select("Canvas/Other"));
    EXPECT_EQ(Look(1), "Selected");
    EXPECT_TRUE(toggles[1]->isOn);
    // Turned on from the keyboard, it keeps showing the focus.
    ASSERT_TRUE(host.Submit(Path(2)));
    EXPECT_TRUE(toggles[2]->isOn);
    // T2 was never sent a Select, so the focus arrives with the submit itself.
    EXPECT_EQ(Look(2), "SelectedFocused");
    EXPECT_EQ(Look(1), "Normal");
    // A disabled toggle shows no focus.
    toggles[0]->SetDisabled(true);
    ASSERT_TRUE(host.Select(Path(0)));
    EXPECT_EQ(Look(0), "Disabled");
}

// Disabling also turns off the toggle that was on, and enabling it again does not bring the choice
// back: it returns as Normal and off. In between, SetIsOn, a click and a hover all leave it
// unchanged.
TEST_F(ToggleCTest, DisabledToggleIgnoresInputAndStateChanges) {
    Build();
    toggles[1]->SetDisabled(true);
    EXPECT_FALSE(toggles[1]->isOn);
    EXPECT_EQ(Look(1), "Disabled");
    EXPECT_EQ(toggles[1]->lastState, ToggleStateC::Disabled);
    toggles[1]->SetIsOn(true);
    EXPECT_FALSE(toggles[1]->isOn);
    ASSERT_TRUE(host.Click(Path(1)));
    ASSERT_TRUE(host.Hover(Path(1)));
    EXPECT_FALSE(toggles[1]->isOn);
    EXPECT_EQ(Look(1), "Disabled");
    EXPECT_TRUE(selects.empty());

    toggles[1]->SetDisabled(false);
    EXPECT_EQ(Look(1), "Normal");
    EXPECT_FALSE(toggles[1]->isOn);
}

TEST_F(ToggleCTest, DeselectAllLeavesEveryMemberOffAndNoCurrent) {
    Build();
    // Disabled first, to show that turning every member off does not replace the disabled look
    // with Normal.
    toggles[0]->SetDisabled(true);
    group->DeselectAll();
    EXPECT_EQ(group->currToggle.Get(), nullptr);
    for (ToggleC* toggle : toggles) {
        EXPECT_FALSE(toggle->isOn);
    }
    EXPECT_EQ(Look(0), "Disabled");
    EXPECT_EQ(Look(1), "Normal");
}

// A null pointer serves as the toggle that is no member. Unlike DeselectAll, this leaves
// currToggle at T1 although T1 is now off, so a current member is not proof that a toggle is on.
TEST_F(ToggleCTest, GroupSelectionOfAStrangerTurnsAllOffAndKeepsTheCurrent) {
    Build();
    ToggleC* stranger = nullptr;
    group->SetSelected(stranger);
    for (ToggleC* toggle : toggles) {
        EXPECT_FALSE(toggle->isOn);
    }
    EXPECT_EQ(group->currToggle.Get(), toggles[1]);
}

TEST_F(ToggleCTest, DeselectTurnsOffAMemberThatIsOnButNotCurrent) {
    Build();
    // On by a direct write, not through the group: not its current member.
    toggles[0]->isOn = true;
    // T0 and T1 are both on here. Gaining and losing the focus turns T0 off because the group's
    // current member is T1; a current member would have stayed on.
    ASSERT_TRUE(host.Select(Path(0)));
    ASSERT_TRUE(host.Select("Canvas/Other"));
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_EQ(Look(0), "Normal");
    EXPECT_TRUE(toggles[1]->isOn);
}

TEST_F(ToggleCTest, MissingAnimatorIsReportedAtEveryAttemptAndTheToggleStillWorks) {
    // With -1 no SetIsOn follows, so the three errors come from the load and the first step alone:
    // three toggles, three lines.
    Build(false, false, -1);
    const std::size_t errors = host.ErrorLog().size();
    EXPECT_EQ(errors, 3u);
    for (const std::string& line : host.ErrorLog()) {
        EXPECT_EQ(line, "[ToggleC] Animator is not set!");
    }
    ASSERT_TRUE(host.Click(Path(2)));
    EXPECT_TRUE(toggles[2]->isOn);
    EXPECT_EQ(group->currToggle.Get(), toggles[2]);
    // Only growth is asked for, as the number of looks tried during one click is not part of the
    // rule.
    EXPECT_GT(host.ErrorLog().size(), errors);
    // A failed look leaves the last state as it was.
    EXPECT_EQ(toggles[2]->lastState, ToggleStateC::Normal);
}

// The component is added while the object is hidden, and its effect is checked after the object is
// shown again. T0 then looks selected and is the group's current member without being on, and T1
// loses its place, so neither of the two is on.
TEST_F(ToggleCTest, ToggleCheatLooksSelectedAndTakesTheGroupWithoutTurningOn) {
    Build();
    SceneObject& object = toggles[0]->Object();
    object.SetActive(false);
    object.AddComponent<ToggleCheat>();
    object.SetActive(true);
    EXPECT_EQ(Look(0), "Selected");
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_EQ(group->currToggle.Get(), toggles[0]);
    EXPECT_FALSE(toggles[1]->isOn);
    EXPECT_EQ(Look(1), "Normal");
}

// Without a group the second click does not turn the toggle off but records another select, as in
// a group that forbids toggling off. Losing the focus leaves it on as well.
TEST(ToggleCAloneTest, ToggleWithoutGroupKeepsItsStateWhenDeselected) {
    UiTestHost host;
    ToggleC* toggle = nullptr;
    int selects = 0;
    host.Load([&](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        UiFactory::CreateButton(scene, "Other", canvas, UiFactory::At({0.5f, 0.9f}, {200, 60}),
                                "Autre");
        SceneObject& object = UiFactory::CreateElement(scene, "Alone", canvas,
                                                       UiFactory::At({0.5f, 0.5f}, {100, 60}));
        object.AddComponent<Image>();
        AddLooks(object);
        toggle = &object.AddComponent<ToggleC>();
        toggle->onSelect.AddListener([&selects] { ++selects; });
    });
    host.Step();
    ASSERT_TRUE(host.Click("Canvas/Alone"));
    ASSERT_TRUE(host.Click("Canvas/Alone"));
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(selects, 2);
    ASSERT_TRUE(host.Select("Canvas/Other"));
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(toggle->GetAnimator()->CurrentState(), "Selected");
}

TEST(CustomToggleTest, BackgroundsAndLabelColourFollowEveryChange) {
    UiTestHost host;
    CustomToggle* toggle = nullptr;
    SceneObject* off = nullptr;
    SceneObject* on = nullptr;
    TextLabel* label = nullptr;
    const Color offColor = Color::FromBytes(10, 20, 30);
    const Color onColor = Color::FromBytes(200, 210, 220);
    host.Load([&](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        SceneObject& object = UiFactory::CreateElement(scene, "Custom", canvas,
                                                       UiFactory::At({0.5f, 0.5f}, {200, 60}));
        object.AddComponent<Image>();
        off =
            &UiFactory::CreateImage(scene, "Off", object, UiFactory::Fill(), Color::Red()).Object();
        on = &UiFactory::CreateImage(scene, "On", object, UiFactory::Fill(), Color::Green())
                  .Object();
        label = &UiFactory::CreateLabel(scene, "Name", object, UiFactory::Fill(), "Nom");
        toggle = &object.AddComponent<CustomToggle>();
        toggle->SetBackgrounds(off, on);
        toggle->SetName(label);
        toggle->SetColors(offColor, onColor);
    });
    // Nothing is applied before the first change.
    toggle->SetIsOn(true);
    EXPECT_TRUE(off->ActiveSelf());
    EXPECT_TRUE(on->ActiveSelf());
    // The toggle begins to follow its value during this step; the SetIsOn before it left both
    // backgrounds active.
    host.Step();
    // The value is already true from the call above, so it takes false to make a change.
    toggle->SetIsOn(false);
    EXPECT_TRUE(off->ActiveSelf());
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_EQ(label->color, offColor);
    ASSERT_TRUE(host.Click("Canvas/Custom"));
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_EQ(label->color, onColor);
}

// The source has already begun to follow its value when it is copied. The copy must end with one
// listener of its own, neither a doubled one nor one that still drives the source.
TEST(CustomToggleCopyTest, CopyOfALiveToggleFollowsItsOwnValueOnce) {
    UiTestHost host;
    CustomToggle* toggle = nullptr;
    host.Load([&](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        SceneObject& object = UiFactory::CreateElement(scene, "Custom", canvas, UiFactory::Fill());
        SceneObject& on = UiFactory::CreateElement(scene, "On", object, UiFactory::Fill());
        toggle = &object.AddComponent<CustomToggle>();
        // Only the on background is given, so the toggle also has to work with a null off
        // background.
        toggle->SetBackgrounds(nullptr, &on);
    });
    host.Step();
    CustomToggle& copy = host.GetScene().Instantiate(*toggle, nullptr);
    host.Step();
    EXPECT_EQ(copy.onValueChanged.ListenerCount(), 1u);
    // Off and then on makes sure the value changes at least once and ends at on.
    copy.SetIsOn(false);
    copy.SetIsOn(true);
    EXPECT_TRUE(copy.Object().GetTransform().GetChild(0).Object().ActiveSelf());
    // The source is driven to the opposite end. The copy's child stays active, which shows that
    // the copy's background refers to its own child and not to the source's.
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    EXPECT_TRUE(copy.Object().GetTransform().GetChild(0).Object().ActiveSelf());
    EXPECT_FALSE(toggle->Object().GetTransform().GetChild(0).Object().ActiveSelf());
}

TEST(SimpleSpriteToggleTest, SwitchesBetweenItsTwoPicturesOnRequestOnly) {
    UiTestHost host;
    SimpleSpriteToggle* dot = nullptr;
    Image* image = nullptr;
    // The image's sprite is compared with these pointers, so it matters that they are two
    // textures, not what their pixels are.
    auto active = std::make_shared<Texture2D>(2, 2, Color::White());
    auto inactive = std::make_shared<Texture2D>(2, 2, Color::Black());
    host.Load([&](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        image = &UiFactory::CreateImage(scene, "Dot", canvas, UiFactory::At({0.5f, 0.5f}, {20, 20}),
                                        Color::White());
        dot = &image->Object().AddComponent<SimpleSpriteToggle>();
        dot->SetSprites(active, inactive);
    });
    host.Step();
    // SetSprites only stores the pair; no picture is shown until SetActive is called.
    EXPECT_EQ(image->sprite, nullptr);
    dot->SetActive(false);
    EXPECT_EQ(image->sprite, inactive);
    EXPECT_FALSE(dot->IsActive());
    dot->SetActive(true);
    EXPECT_EQ(image->sprite, active);
}

TEST(SimpleSpriteToggleTest, ObjectWithoutImageLosesTheComponent) {
    UiTestHost host;
    SceneObject* object = nullptr;
    host.Load([&](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        object = &UiFactory::CreateElement(scene, "Bare", canvas, UiFactory::Fill());
        // The returned reference is not kept, because the component is gone from the object after
        // the first step.
        object->AddComponent<SimpleSpriteToggle>();
    });
    host.Step();
    EXPECT_EQ(object->GetComponent<SimpleSpriteToggle>(), nullptr);
    // Stops the test if there is no line, since the next check reads the first one.
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_NE(host.ErrorLog()[0].find("'Bare'"), std::string::npos);
}

} // namespace
