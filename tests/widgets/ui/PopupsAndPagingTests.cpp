/*
 * Steps popups, a colour fade, a paged text and a play/pause switch through frames of known length
 * and checks what they show. A fixture's Build loads a scene, wires the component through its
 * setters and runs a step before the test acts. For the popup and the fade the length of that step
 * matters, because PopIn, PopOut and Fade make their first move within the call, using the frame
 * time of the last step. Later moves come one per step, so expected values can be worked out by
 * hand.
 */
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/OpacityGroup.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "widgets/ui/BasicFade.hpp"
#include "widgets/ui/PlayPauseAnimation.hpp"
#include "widgets/ui/Popup_In_Out.hpp"
#include "widgets/ui/SimpleSpriteToggle.hpp"
#include "widgets/ui/TextPage.hpp"
#include "widgets/ui/ToggleC.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

class PopupInOutTest : public ::testing::Test {
protected:
    // `withBody` false leaves the body in the scene but does not give it to the popup, so tests
    // can still read its scale. The popup is hidden once it is wired, so a test starts from a
    // popup that is out.
    void Build(bool withBody = true, float animationTime = 1.5f) {
        host.Load([=, this](Scene& scene) {
            SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
            SceneObject& object =
                UiFactory::CreateElement(scene, "Popup", canvas, UiFactory::Fill());
            background = &object.AddComponent<Image>();
            background->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
            body = &UiFactory::CreateImage(scene, "Body", object,
                                           UiFactory::At({0.5f, 0.5f}, {400, 300}), Color::White())
                        .GetTransform();
            close = &UiFactory::CreateButton(scene, "Close", object,
                                             UiFactory::At({0.5f, 0.8f}, {100, 50}), "Fermer");
            popup = &object.AddComponent<Popup_In_Out>();
            popup->SetBackground(background);
            popup->SetTarget(withBody ? body : nullptr);
            popup->SetCloseButton(close);
            popup->SetAnimationTime(animationTime);
            object.SetActive(false);
        });
        // This half second is the frame time that the first move of PopIn sees: 0.5 / 1.5 makes t
        // = 1/3.
        host.Step(0.5f);
    }

    float Scale() const { return body->LocalScale().x; }

    UiTestHost host;
    Popup_In_Out* popup = nullptr;
    Image* background = nullptr;
    Transform* body = nullptr;
    Button* close = nullptr;
};

TEST_F(PopupInOutTest, PopInGrowsFastThenSlowAndLandsOnTheTargets) {
    Build();
    popup->PopIn();
    EXPECT_TRUE(popup->Object().ActiveSelf());
    EXPECT_TRUE(popup->IsInTransition());
    EXPECT_FALSE(close->interactable());
    // Each frame moves t = elapsed / 1.5 of the way from the current pose.
    EXPECT_FLOAT_EQ(Scale(), 1.0f / 3.0f);
    // The background goes from alpha 0 towards 0.25 with the same t as the body, so a third of the
    // way is 0.25 / 3.
    EXPECT_FLOAT_EQ(background->color.a, 0.25f / 3.0f);
    host.Step(0.5f);
    // Elapsed time is now 1.0, so t = 2/3 of the remaining 2/3 is added to 1/3, giving 7/9. Moving
    // from the current pose is what makes the growth fast at first and slow later.
    EXPECT_FLOAT_EQ(Scale(), 1.0f / 3.0f + (2.0f / 3.0f) * (2.0f / 3.0f));
    EXPECT_TRUE(popup->IsInTransition());
    host.Step(0.5f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(body->LocalScale().z, 1.0f);
    EXPECT_FLOAT_EQ(background->color.a, 0.25f);
    // The loop sees t = 1 after its end-of-frame wait.
    EXPECT_TRUE(popup->IsInTransition());
    host.Step(0.5f);
    EXPECT_FALSE(popup->IsInTransition());
    EXPECT_TRUE(close->interactable());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

// Shown by whoever shows it, a popup set to pop in when shown grows in from nothing with its
// background from clear, once, as PopIn would; PopIn on it starts no second transition.
TEST_F(PopupInOutTest, APopupSetToPopInWhenShownPopsInHoweverItIsShown) {
    Build();
    popup->SetPopInWhenShown(true);
    // An opacity above the target shows whether the background is really cleared: from 0.6 the
    // first move would give about 0.48, not 0.25 / 3.
    background->color.a = 0.6f;
    popup->Object().SetActive(true);
    EXPECT_TRUE(popup->IsInTransition());
    // The first step, at once, from nothing and from a clear background.
    EXPECT_FLOAT_EQ(Scale(), 1.0f / 3.0f) << "the body grew from where it stood";
    EXPECT_FLOAT_EQ(background->color.a, 0.25f / 3.0f);
    // Three steps finish the transition: t = 2/3, t = 1, and one more in which the loop sees that
    // it is done.
    host.Step(0.5f, 3);
    EXPECT_FALSE(popup->IsInTransition());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(background->color.a, 0.25f);
    popup->PopOut();
    host.Step(0.5f, 4);
    EXPECT_FALSE(popup->Object().ActiveSelf());
    // PopIn shows the object, which by itself sets off the pop-in. A second move on top of the
    // first would put the scale at 1/3 + (2/3) / 3 = 5/9.
    popup->PopIn();
    EXPECT_FLOAT_EQ(Scale(), 1.0f / 3.0f) << "PopIn and the show each started a transition";
}

TEST_F(PopupInOutTest, PopInDuringPopOutIsIgnoredAndPopOutHidesThePopup) {
    Build();
    popup->PopIn();
    host.Step(0.5f, 3);
    ASSERT_FALSE(popup->IsInTransition());
    popup->PopOut();
    EXPECT_TRUE(popup->IsInTransition());
    // The call must not turn the transition round: the scale stays at 2/3, which is the first
    // third of the way from 1 to 0 made by PopOut.
    popup->PopIn();
    EXPECT_FLOAT_EQ(Scale(), 2.0f / 3.0f);
    host.Step(0.5f);
    // With t = 2/3, a third of the current scale is left: 2/3 x 1/3 = 2/9.
    EXPECT_FLOAT_EQ(Scale(), 2.0f / 9.0f);
    host.Step(0.5f);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    EXPECT_FLOAT_EQ(background->color.a, 0.0f);
    // The popup has reached its final pose but stays active for one more frame, since hiding comes
    // after the loop's last wait.
    EXPECT_TRUE(popup->Object().ActiveSelf());
    host.Step(0.5f);
    EXPECT_FALSE(popup->Object().ActiveSelf());
    EXPECT_FALSE(popup->IsInTransition());
    // Out already: a second pop-out does nothing; a pop-in starts again from nothing.
    popup->PopOut();
    EXPECT_FALSE(popup->Object().ActiveSelf());
    // The odd scale tells a restart from a continuation: going on from 0.7 would give 0.7 + 0.3 /
    // 3 = 0.8 instead of 1/3.
    body->SetLocalScale({0.7f, 0.7f, 0.7f});
    popup->PopIn();
    EXPECT_FLOAT_EQ(Scale(), 1.0f / 3.0f);
}

// A choice pressed on a popup already on its way out would act on a screen already left: the
// popup's opacity group takes it away from input until the popup is hidden, and a popup shown
// again takes input at once.
TEST_F(PopupInOutTest, APopupPoppingOutTakesNoInputUntilShownAgain) {
    Build();
    Button* choice = nullptr;
    int presses = 0;
    // The group sits on the popup's own object, so it governs the choice button created below it.
    popup->Object().AddComponent<OpacityGroup>();
    choice = &UiFactory::CreateButton(host.GetScene(), "Choice", popup->Object(),
                                      UiFactory::At({0.5f, 0.6f}, {100, 50}), "Choix");
    choice->onClick.AddListener([&presses] { ++presses; });
    popup->PopIn();
    host.Step(0.5f, 3);
    ASSERT_TRUE(host.Click("Canvas/Popup/Choice"));
    EXPECT_EQ(presses, 1) << "a standing popup takes its choices";
    popup->PopOut();
    host.Step(0.5f);
    ASSERT_TRUE(popup->Object().ActiveSelf());
    // The result of the click is not asserted, as a popup that takes no input may leave nothing to
    // hit; the unchanged count is the proof.
    host.Click("Canvas/Popup/Choice");
    EXPECT_EQ(presses, 1) << "a choice went through while the popup popped out";
    EXPECT_FALSE(OpacityGroup::AllowsInteraction(choice->Object()));
    host.Step(0.5f, 3);
    ASSERT_FALSE(popup->Object().ActiveSelf());
    popup->PopIn();
    // Checked straight after PopIn without a step, so input has to come back in the call itself
    // and not at the end of the transition.
    EXPECT_TRUE(OpacityGroup::AllowsInteraction(choice->Object()));
}

TEST_F(PopupInOutTest, APopupHiddenDuringItsTransitionCanPopInAgain) {
    Build();
    popup->PopIn();
    // Takes the scale to 7/9, so that the 1/3 expected after the second PopIn can come from a
    // fresh start and not from going on.
    host.Step(0.5f);
    ASSERT_TRUE(popup->IsInTransition());
    // Its screen goes away under it, which stops the transition where it stands.
    popup->Object().SetActive(false);
    EXPECT_FALSE(popup->IsInTransition());
    EXPECT_TRUE(close->interactable()) << "the close button is usable once the popup is back";
    popup->PopIn();
    EXPECT_TRUE(popup->IsInTransition());
    EXPECT_FLOAT_EQ(Scale(), 1.0f / 3.0f) << "the pop-in starts again from nothing";
    host.Step(0.5f, 3);
    EXPECT_FALSE(popup->IsInTransition());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    // Switched off alone, the component's transition would go on running: it is stopped too.
    popup->PopOut();
    popup->SetEnabled(false);
    EXPECT_FALSE(popup->IsInTransition());
    const float scale = Scale();
    host.Step(0.5f, 3);
    EXPECT_FLOAT_EQ(Scale(), scale);
    // A stopped pop-out never gets to its last step, the one that hides the object, so the popup
    // stays shown at the scale it had.
    EXPECT_TRUE(popup->Object().ActiveSelf());
}

TEST_F(PopupInOutTest, WithoutBodyTheTransitionEndsAtOnce) {
    Build(false);
    popup->PopIn();
    EXPECT_FALSE(popup->IsInTransition());
    EXPECT_TRUE(close->interactable());
    // Without a body the background is not faded either: it keeps alpha 0 where a normal pop-in
    // would end at 0.25.
    EXPECT_FLOAT_EQ(background->color.a, 0.0f);
    popup->PopOut();
    EXPECT_FALSE(popup->Object().ActiveSelf());
}

TEST_F(PopupInOutTest, NoAnimationTimeLandsAtOnceWithAnError) {
    // A time of 0 cannot serve as a divisor for t, so the popup reports it and goes to the final
    // pose within the call. The transition itself still needs one more step to end.
    Build(true, 0.0f);
    popup->PopIn();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(background->color.a, 0.25f);
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_NE(host.ErrorLog()[0].find("must be > 0"), std::string::npos);
    host.Step();
    EXPECT_FALSE(popup->IsInTransition());
}

class BasicFadeTest : public ::testing::Test {
protected:
    void Build(bool withImage = true) {
        host.Load([=, this](Scene& scene) {
            SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
            image =
                &UiFactory::CreateImage(scene, "Curtain", canvas, UiFactory::Fill(), Color::Red());
            image->Object().SetActive(false);
            // The fade lives on the canvas, not on the curtain it shows and hides, so its routine
            // runs on an object that stays active.
            fade = &canvas.AddComponent<BasicFade>();
            fade->SetFadeImage(withImage ? image : nullptr);
            fade->SetColors(Color(0, 0, 0, 1), Color(0, 0, 0, 0));
            fade->SetDuration(1.0f);
        });
        // Fade adds this quarter second to its clock within the call, which is why `time` reads
        // 0.25 before any further step.
        host.Step(0.25f);
    }

    UiTestHost host;
    BasicFade* fade = nullptr;
    Image* image = nullptr;
};

TEST_F(BasicFadeTest, FadesFromTheStartColourAndDisappearsBeforeTheTarget) {
    Build();
    fade->Fade();
    EXPECT_TRUE(image->Object().ActiveSelf());
    // The colour is set before the clock moves on, so the first frame shows the start colour in
    // full.
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_FLOAT_EQ(fade->time, 0.25f);
    const float expected[] = {0.75f, 0.5f, 0.25f};
    for (const float alpha : expected) {
        host.Step(0.25f);
        EXPECT_FLOAT_EQ(image->color.a, alpha);
        EXPECT_TRUE(image->Object().ActiveSelf());
    }
    // The clock reached 1.0 at the end of the previous step, so this one hides the image without
    // setting another colour. Alpha therefore stays at 0.25 and the target of 0 is never drawn.
    host.Step(0.25f);
    EXPECT_FALSE(image->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
}

TEST_F(BasicFadeTest, FadingAgainRestartsAndRunsTwiceAsFast) {
    Build();
    fade->Fade();
    host.Step(0.25f);
    // Puts the clock back to 0 but leaves the first routine running, so two routines now share
    // `time` and the image.
    fade->Fade();
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    host.Step(0.25f);
    // Both routines add the frame's time to the same clock: a quarter of the fade per routine.
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    // The restart left the clock at 0.25 and each of the two routines added 0.25 in this step. The
    // first drew alpha 0.75 and the second 0.5, which is the one that remains.
    EXPECT_FLOAT_EQ(fade->time, 0.75f);
    host.Step(0.25f);
    EXPECT_FALSE(image->Object().ActiveSelf());
}

TEST_F(BasicFadeTest, WithoutImageNothingHappens) {
    Build(false);
    fade->Fade();
    // Eight quarter seconds are twice the length of the fade, enough for a routine started by
    // mistake to show up in the clock.
    host.Step(0.25f, 8);
    EXPECT_FALSE(image->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(fade->time, 0.0f);
    EXPECT_TRUE(host.ErrorLog().empty());
}

class TextPageTest : public ::testing::Test {
protected:
    void Build(int pageCount) {
        host.Load([=, this](Scene& scene) {
            SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
            SceneObject& viewer =
                UiFactory::CreateElement(scene, "Viewer", canvas, UiFactory::Fill());
            // The viewer stays inactive while its parts are made and wired, so that activating it
            // at the end finds the pages, the dot template and the labels in place.
            viewer.SetActive(false);
            SceneObject& texts =
                UiFactory::CreateElement(scene, "Texts", viewer, UiFactory::Fill());
            pages.clear();
            for (int i = 0; i < pageCount; ++i) {
                pages.push_back(&UiFactory::CreateLabel(scene, "P" + std::to_string(i), texts,
                                                        UiFactory::Fill(), "Page")
                                     .Object());
            }
            SceneObject& dots = UiFactory::CreateElement(scene, "Dots", viewer,
                                                         UiFactory::At({0.5f, 0.9f}, {200, 20}));
            SceneObject& dotTemplate = scene.CreateTemplate("Dot");
            dotTemplate.AddComponent<LayoutRect>();
            // The template needs an image of its own: the toggle's sprites appear on it, and Shown
            // reads them back from there.
            dotTemplate.AddComponent<Image>();
            SimpleSpriteToggle& dot = dotTemplate.AddComponent<SimpleSpriteToggle>();
            dot.SetSprites(active, inactive);
            current = &UiFactory::CreateLabel(scene, "Current", viewer,
                                              UiFactory::At({0.1f, 0.9f}, {50, 30}), "");
            max = &UiFactory::CreateLabel(scene, "Max", viewer,
                                          UiFactory::At({0.2f, 0.9f}, {50, 30}), "");
            textPage = &viewer.AddComponent<TextPage>();
            textPage->SetTextesContainer(&texts.GetTransform());
            textPage->SetPageCircleContainer(&dots.GetTransform());
            textPage->SetPageCirclePrefab(&dot);
            textPage->SetCurrentPageIndexLabel(current);
            textPage->SetMaxPageIndexLabel(max);
            viewer.SetActive(true);
        });
        host.Step();
    }

    // Which pages are active and which dots show the active picture, as "1-0-0/1-0-0".
    std::string Shown() const {
        std::string pagesShown;
        std::string dotsShown;
        for (SceneObject* page : pages) {
            pagesShown += page->ActiveSelf() ? "1" : "0";
        }
        // Sprites are compared by pointer, so a dot counts as lit when it holds the very texture
        // kept in `active`.
        for (const auto& dot : textPage->PageCircles()) {
            dotsShown += dot->Object().GetComponent<Image>()->sprite == active ? "1" : "0";
        }
        return pagesShown + "/" + dotsShown;
    }

    UiTestHost host;
    TextPage* textPage = nullptr;
    TextLabel* current = nullptr;
    TextLabel* max = nullptr;
    std::vector<SceneObject*> pages;
    // Two separate textures are enough to tell the states apart; their colours play no part in the
    // comparison.
    std::shared_ptr<Texture2D> active = std::make_shared<Texture2D>(1, 1, Color::White());
    std::shared_ptr<Texture2D> inactive = std::make_shared<Texture2D>(1, 1, Color::Black());
};

TEST_F(TextPageTest, ThreePagesAreWalkedWithoutWrapAndResetWhenShownAgain) {
    Build(3);
    EXPECT_EQ(current->Text(), "1");
    EXPECT_EQ(max->Text(), "3");
    EXPECT_EQ(Shown(), "100/100");
    // On the first page there is nothing before, and the index must not wrap round to the last
    // page.
    textPage->PreviousPage();
    EXPECT_EQ(Shown(), "100/100");
    textPage->NextPage();
    textPage->NextPage();
    EXPECT_EQ(Shown(), "001/001");
    EXPECT_EQ(current->Text(), "3");
    textPage->NextPage();
    EXPECT_EQ(Shown(), "001/001");
    EXPECT_EQ(textPage->CurrentIndex(), 2);
    textPage->PreviousPage();
    EXPECT_EQ(Shown(), "010/010");
    EXPECT_EQ(current->Text(), "2");

    // Hiding and showing from the second page has to go back to the first, while reusing the dots
    // already made.
    textPage->Object().SetActive(false);
    textPage->Object().SetActive(true);
    EXPECT_EQ(Shown(), "100/100");
    EXPECT_EQ(current->Text(), "1");
    // Dots are made once.
    EXPECT_EQ(textPage->PageCircles().size(), 3u);
    const Transform* dots = textPage->PageCircles()[0]->Object().GetTransform().Parent();
    EXPECT_EQ(dots->Object().Name(), "Dots");
    EXPECT_EQ(dots->ChildCount(), 3u);
}

TEST_F(TextPageTest, IndexStepsLeavePagesAndLabelsAlone) {
    // These steps change the index alone and do not stop at the last page: with pages 0 to 2,
    // three of them reach 3.
    Build(3);
    textPage->IncrementCurrentPageIndex();
    textPage->IncrementCurrentPageIndex();
    textPage->IncrementCurrentPageIndex();
    EXPECT_EQ(textPage->CurrentIndex(), 3);
    EXPECT_EQ(Shown(), "100/100");
    EXPECT_EQ(current->Text(), "1");
    // Beyond the last page NextPage does nothing, and PreviousPage has no page to leave.
    textPage->NextPage();
    textPage->PreviousPage();
    EXPECT_EQ(Shown(), "100/100");
    // Four steps down from 3 give -1, which also shows that NextPage and PreviousPage left the
    // index at 3.
    textPage->DecrementCurrentPageIndex();
    textPage->DecrementCurrentPageIndex();
    textPage->DecrementCurrentPageIndex();
    textPage->DecrementCurrentPageIndex();
    EXPECT_EQ(textPage->CurrentIndex(), -1);
    textPage->NextPage();
    EXPECT_EQ(Shown(), "100/100");
}

TEST_F(TextPageTest, ChildrenAddedLaterAreNotPaged) {
    Build(2);
    SceneObject& texts = pages[0]->GetTransform().Parent()->Object();
    // The label becomes a third child of the container after the pages were counted, so the second
    // NextPage must stop at index 1.
    UiFactory::CreateLabel(host.GetScene(), "Late", texts, UiFactory::Fill(), "Tard");
    textPage->NextPage();
    textPage->NextPage();
    EXPECT_EQ(textPage->CurrentIndex(), 1);
    EXPECT_EQ(textPage->ChildCount(), 2);
}

TEST_F(TextPageTest, EmptyContainerShowsNoPage) {
    Build(0);
    EXPECT_EQ(max->Text(), "0");
    // With no pages the label shows 0 rather than index + 1, although the index itself is also 0.
    EXPECT_EQ(current->Text(), "0");
    textPage->NextPage();
    textPage->PreviousPage();
    textPage->Reset();
    EXPECT_EQ(textPage->CurrentIndex(), 0);
    EXPECT_TRUE(textPage->PageCircles().empty());
    EXPECT_TRUE(host.ErrorLog().empty());
}

// The normal speed is pressed, not only lit: what its onSelect sets (the speed, its label) must
// agree with the lit toggle.
TEST(PlayPauseAnimationTest, SwitchesToThePlayingLookAtTheEndOfTheFrame) {
    UiTestHost host;
    std::vector<ToggleC*> toggles;
    PlayPauseAnimation* control = nullptr;
    // Counts presses, since `isOn` alone could not tell a toggle that was pressed from one that
    // was merely set.
    int normalSelects = 0;
    host.Load([&](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        canvas.AddComponent<ToggleGroupC>();
        // The order of the names fixes the indexes used below: 0 is play, 1 is pause and 2 is the
        // normal speed.
        for (const char* name : {"Play", "Pause", "Normal"}) {
            SceneObject& object = UiFactory::CreateElement(scene, name, canvas,
                                                           UiFactory::At({0.5f, 0.5f}, {50, 50}));
            Animator& animator = object.AddComponent<Animator>();
            for (const char* state : {"Normal", "Selected", "Highlighted"}) {
                animator.states.push_back({state, std::nullopt, std::nullopt});
            }
            toggles.push_back(&object.AddComponent<ToggleC>());
        }
        // Pause starts hidden and play visible, so the switch has to change both objects to reach
        // the playing look.
        toggles[1]->Object().SetActive(false);
        toggles[2]->onSelect.AddListener([&normalSelects] { ++normalSelects; });
        control = &canvas.AddComponent<PlayPauseAnimation>();
        control->SetToggles(toggles[0], toggles[1], toggles[2]);
    });
    host.Step();
    // Nothing may change within the call: the toggles are checked once before the step and once
    // after it to pin the change to the end of the frame.
    control->PlayAction();
    EXPECT_FALSE(toggles[2]->isOn);
    EXPECT_EQ(normalSelects, 0);
    EXPECT_TRUE(toggles[0]->Object().ActiveSelf());
    host.Step();
    EXPECT_TRUE(toggles[2]->isOn);
    EXPECT_EQ(normalSelects, 1);
    EXPECT_TRUE(toggles[1]->Object().ActiveSelf());
    EXPECT_FALSE(toggles[0]->Object().ActiveSelf());
}

} // namespace
