/*
 * Checks how a clicked link becomes an address to open. Text is percent-encoded for the subject
 * and body of a mail, and a link identifier containing an at sign is turned into a mailto address,
 * while other identifiers are opened unchanged. The fixture builds one label with three links and
 * records each opened address instead of launching anything.
 */
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "platform/ui/UrlOpener.hpp"
#include "screens/glossary/LinkOpener.hpp"
#include "screens/glossary/MailOpener.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;

namespace {

TEST(MyEscapeURL, EncodesForAMailtoAddress) {
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"", ""},
        {" ", "%20"},
        {"Formulaire de contact", "Formulaire%20de%20contact"},
        {"Corvane/Meridal - Formulaire de contact",
         "Corvane%2fMeridal%20-%20Formulaire%20de%20contact"},
        {"/", "%2f"},
        {"é", "%c3%a9"},
        {"Objet 2 - essai-A", "Objet%202%20-%20essai-A"},
        {"a+b c", "a%2bb%20c"},
        {"ligne\nsuivante", "ligne%0asuivante"},
        {"@&;:<=>?\"'/\\!#%+$,{}|^[]`",
         "%40%26%3b%3a%3c%3d%3e%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"._~*()-", "._~*()-"},
    };
    for (const auto& c : cases) {
        // Both classes offer the same function and are held to one table, so a change to either
        // must keep them in step.
        EXPECT_EQ(MailOpener::MyEscapeURL(c.input), c.expected) << "input: " << c.input;
        EXPECT_EQ(LinkOpener::MyEscapeURL(c.input), c.expected) << "input: " << c.input;
    }
}

// A contact text holding three links, with the opener replaced by a recorder.
class MailOpenerTest : public ::testing::Test {
protected:
    static constexpr const char* Text = "Canvas/Contact";

    void SetUp() override {
        // Set before the scene loads, so the clicks made by a test are recorded.
        UrlOpener::SetHandler([this](const std::string& url) { opened.push_back(url); });
        host.Load([this](Scene& scene) {
            SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
            TextLabel& label =
                UiFactory::CreateLabel(scene, "Contact", canvas, UiFactory::Fill(20, 20, 20, 20),
                                       "<link=equipe@exemple.fr>courriel</link> ou "
                                       "<link=https://moi@exemple.fr/page>page</link> ou "
                                       "<link=https://exemple.fr>site</link>");
            // The component is kept by pointer so that tests can set its subject and body after
            // loading; the scene owns it.
            opener = &label.Object().AddComponent<MailOpener>();
        });
        host.Step();
    }

    UiTestHost host;
    MailOpener* opener = nullptr;
    std::vector<std::string> opened;
};

// The at sign alone decides. The second link is a web address with one in its host part, and it
// still gets the mailto prefix, with its identifier left unescaped.
TEST_F(MailOpenerTest, AnIdentifierWithAnAtSignAnywhereIsMailed) {
    opener->_mailSubject = "Objet 2 - essai-A";
    ASSERT_TRUE(host.ClickLink(Text, "equipe@exemple.fr"));
    ASSERT_TRUE(host.ClickLink(Text, "https://moi@exemple.fr/page"));
    const std::vector<std::string> expected{
        "mailto:equipe@exemple.fr?subject=Objet%202%20-%20essai-A&body=",
        "mailto:https://moi@exemple.fr/page?subject=Objet%202%20-%20essai-A&body="};
    EXPECT_EQ(opened, expected);
}

TEST_F(MailOpenerTest, TheBodyIsEscapedAfterTheSubject) {
    opener->_mailSubject = "Sujet";
    opener->_mailBody = "Bonjour,\nmerci & à bientôt";
    ASSERT_TRUE(host.ClickLink(Text, "equipe@exemple.fr"));
    ASSERT_EQ(opened.size(), 1u);
    // The ampersand in the body becomes %26; left as it is, it would end the body field. The
    // comma, the line break and the accented letters are escaped too.
    EXPECT_EQ(opened[0], "mailto:equipe@exemple.fr?subject=Sujet"
                         "&body=Bonjour%2c%0amerci%20%26%20%c3%a0%20bient%c3%b4t");
}

TEST_F(MailOpenerTest, OtherLinksOpenAsTheyAreAndAClickBesideLinksOpensNothing) {
    ASSERT_TRUE(host.ClickLink(Text, "https://exemple.fr"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://exemple.fr"});
    // The label fills the canvas up to a margin of 20, so this point is still on the label but
    // away from its short text. The click is therefore received and logged without finding a link.
    host.ClickAt({1800, 1000});
    EXPECT_EQ(opened.size(), 1u);
    // Every click is logged; only the one on a link finds it.
    const auto& info = host.InfoLog();
    EXPECT_EQ(std::count(info.begin(), info.end(), "On Pointer Click"), 2);
    EXPECT_EQ(std::count(info.begin(), info.end(), "Find Intersect Link Good"), 1);
}

} // namespace
