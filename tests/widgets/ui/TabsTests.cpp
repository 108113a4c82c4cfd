/*
 * Checks two kinds of pages driven by a three-step radio box: opacity groups that cross-fade with
 * its alpha events, and objects that are switched on or off with its selected events. Build puts
 * the radio box and both page components on one object and runs a first frame, in which they find
 * the box and subscribe. Tests then change the step, compare the pages with the slide, and count
 * listeners to see that subscriptions end or stay single after a destroy or a copy.
 */
#include "platform/ui/Image.hpp"
#include "platform/ui/OpacityGroup.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "widgets/ui/CanvasGroupTabs.hpp"
#include "widgets/ui/SlidingRadiobox.hpp"
#include "widgets/ui/TabsGameObjectActivator.hpp"
#include "widgets/utils/Easing.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// A three-step radio box with pages of both kinds on its object.
class TabsTest : public ::testing::Test {
protected:
    // The radio box has three steps whatever the arguments are, so any count other than 3 makes a
    // mismatch. Errors raised at start-up stay in the log, which is cleared before the load.
    void Build(int fadePages, int switchPages) {
        host.ClearLog();
        host.Load([=, this](Scene& scene) {
            SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
            RectLayout layout = UiFactory::At({0.5f, 0.2f}, {300, 60});
            layout.pivot = {0.0f, 0.5f};
            SceneObject& object = UiFactory::CreateElement(scene, "Radio", canvas, layout);
            Image& track =
                UiFactory::CreateImage(scene, "Track", object, UiFactory::Fill(), Color::White());
            Image& slider = UiFactory::CreateImage(
                scene, "Slider", object, UiFactory::At({0, 0.5f}, {10, 60}), Color::Blue());
            radio = &object.AddComponent<SlidingRadiobox>();
            radio->SetBackground(&track);
            radio->SetSlidingElement(&slider);
            std::vector<Ref<Graphic>> icons;
            for (int i = 0; i < 3; ++i) {
                icons.emplace_back(&UiFactory::CreateImage(scene, "Icon" + std::to_string(i),
                                                           object, UiFactory::At({0, 0}, {5, 5}),
                                                           Color::White()));
            }
            radio->SetSlidingIcons(icons);
            groups.clear();
            pages.clear();
            std::vector<Ref<OpacityGroup>> groupRefs;
            for (int i = 0; i < fadePages; ++i) {
                SceneObject& page = UiFactory::CreateElement(scene, "Fade" + std::to_string(i),
                                                             canvas, UiFactory::Fill());
                OpacityGroup& group = page.AddComponent<OpacityGroup>();
                // Half-way alpha is a value no rest pose uses, so a group that still has it was
                // left alone.
                group.alpha = 0.5f;
                groups.push_back(&group);
                groupRefs.emplace_back(&group);
            }
            std::vector<Ref<SceneObject>> pageRefs;
            for (int i = 0; i < switchPages; ++i) {
                SceneObject& page = UiFactory::CreateElement(scene, "Page" + std::to_string(i),
                                                             canvas, UiFactory::Fill());
                pages.push_back(&page);
                pageRefs.emplace_back(&page);
            }
            // Neither page component is handed the radio box; being on the same object is what
            // connects them to it.
            fading = &object.AddComponent<CanvasGroupTabs>();
            fading->SetCanvasGroups(groupRefs);
            switching = &object.AddComponent<TabsGameObjectActivator>();
            switching->SetGameObjects(pageRefs);
        });
        // Runs start-up, where pages are checked against the step count and posed, without moving
        // time.
        host.Step(0.0f);
    }

    UiTestHost host;
    SlidingRadiobox* radio = nullptr;
    CanvasGroupTabs* fading = nullptr;
    TabsGameObjectActivator* switching = nullptr;
    std::vector<OpacityGroup*> groups;
    std::vector<SceneObject*> pages;
};

// Step 0 is chosen by default. A faded-out group is also switched off, so pages 1 and 2 have alpha
// 0 and are inactive.
TEST_F(TabsTest, FirstFrameShowsTheChosenTabsPages) {
    Build(3, 3);
    EXPECT_TRUE(host.ErrorLog().empty());
    EXPECT_FLOAT_EQ(groups[0]->alpha, 1.0f);
    EXPECT_TRUE(groups[0]->Object().ActiveSelf());
    for (int i : {1, 2}) {
        EXPECT_FLOAT_EQ(groups[static_cast<std::size_t>(i)]->alpha, 0.0f);
        EXPECT_FALSE(groups[static_cast<std::size_t>(i)]->Object().ActiveSelf());
        EXPECT_FALSE(pages[static_cast<std::size_t>(i)]->ActiveSelf());
    }
    EXPECT_TRUE(pages[0]->ActiveSelf());
}

TEST_F(TabsTest, PagesSwitchAtOnceAndCrossFadeDuringTheSlide) {
    Build(3, 3);
    radio->SetSelected(2, false);
    // Switched pages follow the choice, which is reported inside the call, so they need no frame.
    EXPECT_TRUE(pages[2]->ActiveSelf());
    EXPECT_FALSE(pages[0]->ActiveSelf());
    EXPECT_FALSE(pages[1]->ActiveSelf());
    // First fade step: page 2 is at alpha 0 and still out of the hierarchy.
    EXPECT_FLOAT_EQ(groups[0]->alpha, 1.0f);
    EXPECT_FLOAT_EQ(groups[2]->alpha, 0.0f);
    EXPECT_FALSE(groups[2]->Object().ActiveSelf());

    // Half of the 0.2 s slide: both groups have some alpha, so both are active, while page 1 takes
    // no part and stays off.
    host.Step(0.1f);
    const float eased = Quillon::Utils::Easing::EaseOutExpo(0.5f);
    EXPECT_NEAR(groups[0]->alpha, 1.0f - eased, 1e-6f);
    EXPECT_NEAR(groups[2]->alpha, eased, 1e-6f);
    EXPECT_TRUE(groups[0]->Object().ActiveSelf());
    EXPECT_TRUE(groups[2]->Object().ActiveSelf());
    EXPECT_FALSE(groups[1]->Object().ActiveSelf());

    host.Step(0.1f);
    EXPECT_FLOAT_EQ(groups[2]->alpha, 1.0f);
    EXPECT_FLOAT_EQ(groups[0]->alpha, 0.0f);
    // A group leaves the hierarchy when its alpha reaches 0, so the page that was left is active
    // up to the end of the fade.
    EXPECT_FALSE(groups[0]->Object().ActiveSelf());
    EXPECT_FALSE(groups[1]->Object().ActiveSelf());
}

// A set of the wrong size logs its error and is then left out completely: a choice and a whole
// slide later, alpha is still 0.5 and the pages are still active. The two sets are judged
// separately, so one of them can fail alone.
TEST_F(TabsTest, CountMismatchLeavesThePagesAsTheSceneMadeThem) {
    const struct {
        int fadePages;
        int switchPages;
        std::vector<std::string> errors;
    } cases[] = {
        {2, 3, {"Tab count must be == to canvas group count"}},
        {3, 2, {"Tab count must be == to gameobject group count"}},
        {4,
         0,
         {"Tab count must be == to canvas group count",
          "Tab count must be == to gameobject group count"}},
    };
    for (const auto& c : cases) {
        Build(c.fadePages, c.switchPages);
        EXPECT_EQ(host.ErrorLog(), c.errors);
        radio->SetSelected(2, false);
        host.Step(0.3f);
        // Only the set with the wrong count is checked; the other one does follow the radio box.
        if (c.fadePages != 3) {
            for (OpacityGroup* group : groups) {
                EXPECT_FLOAT_EQ(group->alpha, 0.5f);
                EXPECT_TRUE(group->Object().ActiveSelf());
            }
        }
        if (c.switchPages != 3) {
            for (SceneObject* page : pages) {
                EXPECT_TRUE(page->ActiveSelf());
            }
        }
    }
}

TEST_F(TabsTest, DestroyedPagesStopListening) {
    Build(3, 3);
    // Taken before the destroy, so the check below is about the one listener removed and not about
    // a fixed total.
    const std::size_t before = radio->OnAlphaChanged().ListenerCount();
    host.GetScene().Destroy(*fading);
    host.GetScene().Destroy(*switching);
    // The frame lets the destroy take effect before the listeners are counted.
    host.Step();
    EXPECT_EQ(radio->OnAlphaChanged().ListenerCount(), before - 1);
    EXPECT_EQ(radio->OnSelectedChanged().ListenerCount(), 0u);
    radio->SetSelected(1, false);
    host.Step(0.3f);
    // The choice moved to step 1, but with nothing listening the pages keep the state they had for
    // step 0.
    EXPECT_TRUE(pages[0]->ActiveSelf());
    EXPECT_FALSE(pages[1]->ActiveSelf());
}

// The source already has listeners when it is copied. Had the copy taken them over and then
// subscribed its own page components as well, its counts would be 2.
TEST_F(TabsTest, CopyOfALiveRadioBoxKeepsOneSubscriptionPerPageSet) {
    Build(3, 3);
    SceneObject& copy = host.GetScene().Instantiate(radio->Object(), nullptr);
    // Start-up of the copy runs in this frame, and its page components subscribe then.
    host.Step(0.0f);
    auto* copied = copy.GetComponent<SlidingRadiobox>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->OnAlphaChanged().ListenerCount(), 1u);
    EXPECT_EQ(copied->OnSelectedChanged().ListenerCount(), 1u);
    EXPECT_EQ(radio->OnAlphaChanged().ListenerCount(), 1u);
    // Destroying the copy must remove its own subscriptions alone; the page switch that follows
    // shows the original still has its listener.
    host.GetScene().Destroy(copy);
    host.Step();
    radio->SetSelected(1, false);
    EXPECT_TRUE(pages[1]->ActiveSelf());
}

// Does without the fixture, since Build would add a radio box. Each of the two components logs one
// error, and the object's name in it tells which object in the scene lacks its source.
TEST(TabsWithoutSourceTest, ErrorNamesTheObject) {
    UiTestHost host;
    host.Load([](Scene& scene) {
        SceneObject& object = scene.CreateObject("Lonely");
        object.AddComponent<CanvasGroupTabs>();
        object.AddComponent<TabsGameObjectActivator>();
    });
    host.Step();
    ASSERT_EQ(host.ErrorLog().size(), 2u);
    EXPECT_NE(host.ErrorLog()[0].find("'Lonely'"), std::string::npos);
    EXPECT_NE(host.ErrorLog()[1].find("'Lonely'"), std::string::npos);
}

} // namespace
