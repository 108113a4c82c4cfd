// What the app's screen-reader feed says along the road: each screen's title, the control the
// keyboard reaches, a popup's text, with the texts the learner reads.
#include "AppPages.hpp"
#include "AppRun.hpp"
#include "SettlePopups.hpp"

#include "platform/ui/ScreenReaderFeed.hpp"
#include "platform/ui/UiTestHost.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

class ScreenReaderTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppRun::Open(host, {.screen = "entry", .seconds = 1.0f / 60.0f, .frames = 2});
        auto* feed = host.FindComponent<ScreenReaderFeed>("Canvas");
        ASSERT_NE(feed, nullptr);
        feed->announce = [this](const std::string& text) { said += text + "\n"; };
    }

    bool Said(const std::string& part) const { return said.find(part) != std::string::npos; }

    UiTestHost host;
    std::string said;
};

TEST_F(ScreenReaderTextTest, FollowsTheRoadFromTheEntryToTheBoard) {
    ASSERT_TRUE(host.Click(AppPages::EntryPage::ClassEntry));
    SettlePopups(host);
    EXPECT_TRUE(Said("Choisissez un cas clinique\nCas 1 : aux urgences")) << said;
    ASSERT_TRUE(host.Click(AppPages::ObjectivePage::Case(2)));
    SettlePopups(host);
    EXPECT_TRUE(Said("Administrez un médicament")) << said;
}

TEST_F(ScreenReaderTextTest, SaysTheControlTabReachesAndAPopupsText) {
    // From "En classe", where the entry screen puts the focus, to the control after it.
    host.PressKey(Key::Tab);
    EXPECT_EQ(said, "Accès libre\n");
    ASSERT_TRUE(host.Click(AppPages::EntryPage::ContactButton));
    SettlePopups(host);
    EXPECT_TRUE(Said("Nous contacter")) << said;
}

} // namespace
