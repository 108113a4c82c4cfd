// The entry screen's way out of the lesson: the contact popup, whose address and web links go
// to the platform's URL opener (replaced here by a recorder), and the quit button.
#include "app/ui/LinkButtons.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "platform/ui/UrlOpener.hpp"

#include "AppRun.hpp"
#include "SettlePopups.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;
using namespace AppPages;

const std::string& Popup = ContactPage::Root;
const std::string& ContactText = ContactPage::ContactText;
const std::string& WebLinks = ContactPage::WebLinks;

class EntryContactTest : public ::testing::Test {
protected:
    void SetUp() override {
        UrlOpener::SetHandler([this](const std::string& url) { opened.push_back(url); });
        AppRun::Load(host);
    }

    void TearDown() override {
        UrlOpener::SetHandler({});
        Application::ClearQuitRequest();
    }

    void Click(const std::string& path) {
        ASSERT_TRUE(host.Click(path)) << path;
        SettlePopups(host);
    }

    std::vector<std::string> Links(const std::string& path) const {
        const auto* label = host.FindComponent<TextLabel>(path);
        return label != nullptr ? label->Parsed().links : std::vector<std::string>{};
    }

    UiTestHost host;
    std::vector<std::string> opened;
};

TEST_F(EntryContactTest, ContactOpensAPopupOverTheEntryThatCloseHides) {
    EXPECT_FALSE(host.IsShown(Popup));
    Click(EntryPage::ContactButton);
    ASSERT_TRUE(host.IsShown(Popup));
    EXPECT_TRUE(host.IsShown(EntryPage::Root));
    // The popup takes the clicks meant for the entry buttons, beside its card as well as under.
    Click(EntryPage::ClassEntry);
    Click(EntryPage::QuitButton);
    EXPECT_TRUE(host.IsShown(EntryPage::Root));
    EXPECT_FALSE(host.IsShown(ObjectivePage::Root));
    EXPECT_FALSE(Application::QuitRequested());

    Click(ContactPage::CloseButton);
    EXPECT_FALSE(host.IsShown(Popup));
    EXPECT_TRUE(host.IsShown(EntryPage::Root));
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

TEST_F(EntryContactTest, TheAddressOpensAMailWithTheContactSubject) {
    Click(EntryPage::ContactButton);
    const std::vector<std::string> links = Links(ContactText);
    ASSERT_EQ(links.size(), 1u) << "the contact text holds one link, the address";
    const std::string& address = links[0];
    ASSERT_NE(address.find('@'), std::string::npos) << address;

    ASSERT_TRUE(host.ClickLink(ContactText, address));

    SettlePopups(host);
    const std::vector<std::string> expected{
        "mailto:" + address + "?subject=Corvane%2fMeridal%20-%20Formulaire%20de%20contact&body="};
    EXPECT_EQ(opened, expected);
    EXPECT_TRUE(UrlOpener::IsOpenable(opened[0]));
    EXPECT_TRUE(host.IsShown(Popup));
}

// Each link is handed over as written, and is one the desktop opener accepts: a link that
// lost its https:// in the content would open nothing.
TEST_F(EntryContactTest, EveryWebLinkOpensAsItIs) {
    Click(EntryPage::ContactButton);
    const std::vector<std::string> links = Links(WebLinks);
    ASSERT_FALSE(links.empty());
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        EXPECT_EQ(link.rfind("https://", 0), 0u);
        opened.clear();
        ASSERT_TRUE(host.ClickLink(WebLinks, link));
        SettlePopups(host);
        EXPECT_EQ(opened, std::vector<std::string>{link});
    }
    // Beside the links (the text's bottom-right corner) nothing opens.
    opened.clear();
    host.ClickAt(*host.ScreenPoint(WebLinks, {0.98f, 0.98f}));
    EXPECT_TRUE(opened.empty());
}

// From the keyboard alone: Tab reaches the address and each web link in turn, each shown in
// extra-bold while focused, and Return opens it; the pointer over a link emphasises it too.
TEST_F(EntryContactTest, TheLinksAreReachedWithTabAndOpenedWithReturn) {
    Click(EntryPage::ContactButton);
    host.Step(0.1f, 5);
    std::vector<std::string> order;
    for (const std::string& label : {ContactText, WebLinks}) {
        for (const std::string& link : Links(label)) {
            order.push_back(label + "/" + LinkButtons::ButtonName(link));
        }
    }
    ASSERT_GE(order.size(), 2u);
    std::vector<std::string> reached;
    for (std::size_t i = 0; i < order.size() + 2 && reached.size() < order.size(); ++i) {
        host.PressKey(Key::Tab);
        const SceneObject* focused = host.Find(order[reached.size()]);
        if (focused != nullptr && host.SelectedName() == focused->Name()) {
            const std::string& path = order[reached.size()];
            const std::string label = path.substr(0, path.rfind('/'));
            EXPECT_NE(host.LabelText(label)->find(FontAssets::ExtraBold), std::string::npos)
                << path;
            opened.clear();
            host.PressKey(Key::Return);
            EXPECT_EQ(opened.size(), 1u) << path;
            reached.push_back(path);
        }
    }
    EXPECT_EQ(reached, order) << "a link Tab never reaches";

    host.PressKey(Key::Tab);
    const std::string first = Links(WebLinks).front();
    ASSERT_TRUE(host.Hover(std::string(WebLinks) + "/" + LinkButtons::ButtonName(first)));
    const std::string text = *host.LabelText(WebLinks);
    const std::size_t bold = text.find(FontAssets::ExtraBold);
    ASSERT_NE(bold, std::string::npos);
    EXPECT_LT(text.find("<link=" + first + ">"), bold) << "another link emphasised";
    host.Unhover();
    EXPECT_EQ(host.LabelText(WebLinks)->find(FontAssets::ExtraBold), std::string::npos);
}

TEST_F(EntryContactTest, QuitAsksThePlatformToCloseTheApp) {
    EXPECT_FALSE(Application::QuitRequested());
    Click(EntryPage::QuitButton);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(host.IsShown(Popup));
}

} // namespace
