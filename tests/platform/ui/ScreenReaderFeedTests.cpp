/*
 * Checks what a ScreenReaderFeed announces as screens, popups, a caption and the focused control
 * change. The fixture builds the scene, points the feed at its objects and has each message
 * appended to said. Its SetUp already runs a Step, so a fixture test starts with the first
 * screen's title as the one entry in said. From there the tests alter objects, let the host run so
 * that the feed notices, and compare the last message or the count. A separate test checks the
 * default output of the platform built for.
 */
#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScreenReaderFeed.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Two screens (one titled, one with only a text), a popup with two texts and a button, and a
// caption, watched by a feed whose messages are kept.
class ScreenReaderFeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Load([this](Scene& scene) {
            SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
            SceneObject& first =
                UiFactory::CreateElement(scene, "First", canvas, UiFactory::Fill());
            // Created before the title and heading, to show that a screen's first text is not said
            // when it has those.
            UiFactory::CreateLabel(scene, "Intro", first, UiFactory::At({0.5f, 0.1f}, {800, 80}),
                                   "Avant le titre");
            UiFactory::CreateLabel(scene, "Title", first, UiFactory::At({0.5f, 0.2f}, {800, 80}),
                                   "Premier <b>écran</b>");
            UiFactory::CreateLabel(scene, "Heading", first, UiFactory::At({0.5f, 0.3f}, {800, 80}),
                                   "Accueil");
            UiFactory::CreateButton(scene, "Go", first, UiFactory::At({0.5f, 0.5f}, {300, 100}),
                                    "Continuer");
            SceneObject& second =
                UiFactory::CreateElement(scene, "Second", canvas, UiFactory::Fill());
            UiFactory::CreateLabel(scene, "Text", second, UiFactory::At({0.5f, 0.2f}, {800, 80}),
                                   "Second écran");
            second.SetActive(false);
            SceneObject& third =
                UiFactory::CreateElement(scene, "Third", canvas, UiFactory::Fill());
            // Stands before Name, so that taking the first text instead of the given title would
            // be noticed.
            UiFactory::CreateLabel(scene, "Timer", third, UiFactory::At({0.5f, 0.1f}, {800, 80}),
                                   "00 : 01");
            TextLabel& name = UiFactory::CreateLabel(
                scene, "Name", third, UiFactory::At({0.5f, 0.2f}, {800, 80}), "Patarémacol");
            third.SetActive(false);
            SceneObject& popup =
                UiFactory::CreateElement(scene, "Popup", canvas, UiFactory::Fill());
            UiFactory::CreateLabel(scene, "Heading", popup, UiFactory::At({0.5f, 0.3f}, {800, 80}),
                                   "Attention");
            UiFactory::CreateLabel(scene, "Body", popup, UiFactory::At({0.5f, 0.4f}, {800, 80}),
                                   "Dose trop forte");
            UiFactory::CreateButton(scene, "Close", popup, UiFactory::At({0.5f, 0.6f}, {300, 100}),
                                    "Fermer");
            popup.SetActive(false);
            // Starts empty, so the first Step announces the screen's title and nothing else.
            caption = &UiFactory::CreateLabel(scene, "Caption", first,
                                              UiFactory::At({0.5f, 0.9f}, {800, 80}), "");
            auto& feed = canvas.AddComponent<ScreenReaderFeed>();
            feed.screens = {{Ref<SceneObject>(first), {}},
                            {Ref<SceneObject>(second), {}},
                            {Ref<SceneObject>(third), Ref<TextLabel>(name)}};
            feed.popups = {Ref<SceneObject>(popup)};
            feed.messages = {Ref<TextLabel>(*caption)};
            // Replaces the output, so the fixture's tests run the same whatever DefaultSink gives
            // on the platform.
            feed.announce = [this](const std::string& text) { said.push_back(text); };
        });
        host.Step();
    }

    // The path must name an existing object, since the result is dereferenced unchecked. Inactive
    // objects are found too, which the tests need to switch hidden screens on.
    SceneObject& Object(std::string_view path) { return *host.Find(path); }

    UiTestHost host;
    TextLabel* caption = nullptr;
    std::vector<std::string> said;
};

TEST_F(ScreenReaderFeedTest, SaysTheScreensTitleOnceThenEachScreenShown) {
    // Heading comes before Title although it was created after it, and the bold tags are dropped.
    EXPECT_EQ(said, std::vector<std::string>{"Accueil. Premier écran"});
    host.Step(1.0f / 60.0f, 3);
    EXPECT_EQ(said.size(), 1u);
    // Both switches happen before the Step, so the feed sees one screen replaced by the other.
    Object("Canvas/First").SetActive(false);
    Object("Canvas/Second").SetActive(true);
    host.Step();
    // Without a title, the screen's first text.
    EXPECT_EQ(said.back(), "Second écran");
    Object("Canvas/Second").SetActive(false);
    Object("Canvas/First").SetActive(true);
    host.Step();
    // A screen said earlier is said again when it comes back.
    EXPECT_EQ(said.back(), "Accueil. Premier écran");
    Object("Canvas/First").SetActive(false);
    Object("Canvas/Third").SetActive(true);
    host.Step();
    EXPECT_EQ(said.back(), "Patarémacol") << "the title given, not the first text";
    Object("Canvas/Third/Timer").GetComponent<TextLabel>()->SetText("00 : 02");
    host.Step();
    EXPECT_EQ(said.back(), "Patarémacol") << "a screen's other texts change unsaid";
}

TEST_F(ScreenReaderFeedTest, SaysAPopupsWholeTextWhenItOpensAndWhenItChanges) {
    Object("Canvas/Popup").SetActive(true);
    host.Step();
    // A popup is read whole, its button's label included, with the texts joined by a full stop and
    // a space.
    EXPECT_EQ(said.back(), "Attention. Dose trop forte. Fermer");
    // One changed text makes the feed repeat the whole popup, not just the new part.
    Object("Canvas/Popup/Body").GetComponent<TextLabel>()->SetText("Page suivante");
    host.Step();
    EXPECT_EQ(said.back(), "Attention. Page suivante. Fermer");
    // The first screen stayed active under the popup, so closing it must not bring that screen's
    // title back either.
    const std::size_t count = said.size();
    Object("Canvas/Popup").SetActive(false);
    host.Step();
    EXPECT_EQ(said.size(), count) << "a popup that closes says nothing";
}

TEST_F(ScreenReaderFeedTest, SaysTheFocusedControlsName) {
    ASSERT_TRUE(host.Select("Canvas/First/Go"));
    EXPECT_EQ(said.back(), "Continuer");
    host.Step(1.0f / 60.0f, 2);
    // The two entries are the title from SetUp and the button's name.
    EXPECT_EQ(said.size(), 2u) << "the same control is said once";
}

TEST_F(ScreenReaderFeedTest, SaysEachNewLineOfANarrationAndWhatChangedTogether) {
    caption->SetText("Le comprimé se <b>dissout</b>");
    Object("Canvas/Popup").SetActive(true);
    host.Step();
    // Changes seen in the same Step form a single message, the popup first and the caption after a
    // line break.
    EXPECT_EQ(said.back(), "Attention. Dose trop forte. Fermer\nLe comprimé se dissout");
    caption->SetText("<b>Le comprimé</b> se dissout");
    host.Step();
    // Only the tags moved. Without them the words equal those already said, so the count stays at
    // the title from SetUp and the joined message.
    EXPECT_EQ(said.size(), 2u) << "the part being said changes, not the words";
    // The empty caption gets a Step of its own so that the feed sees the pause; otherwise the same
    // words would pass for unchanged, as above. The popup is still open and is not repeated.
    caption->SetText("");
    host.Step();
    caption->SetText("Le comprimé se dissout");
    host.Step();
    EXPECT_EQ(said.back(), "Le comprimé se dissout") << "said again after a pause";
}

// A desktop's screen readers do not read the OpenGL window; a browser's read the page.
TEST(ScreenReaderFeedSink, WritesOnlyInABrowser) {
#ifdef __EMSCRIPTEN__
    // The branch is chosen at compile time, so a build checks only its own platform's case: a sink
    // that can be called here, an empty one elsewhere.
    EXPECT_TRUE(ScreenReaderFeed::DefaultSink());
#else
    EXPECT_FALSE(ScreenReaderFeed::DefaultSink());
#endif
}

} // namespace
} // namespace platform
