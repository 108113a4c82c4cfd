// Popup texts too long for their card: cut into pages between words, never inside a tag, and
// shown one at a time in the app's popups.
#include "app/ui/PagedText.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/gfx/TextLayout.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/glossary/DefinitionController.hpp"
#include "screens/glossary/PopupPanel.hpp"
#include "widgets/ui/TextPage.hpp"

#include "AppPages.hpp"
#include "AppRun.hpp"
#include "SettlePopups.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;
using AppPages::DefinitionPage;

// Puts one space between pages, standing for the one dropped at the cut, and none before the
// first. A text whose words are parted by single spaces comes back exactly as it was.
std::string Joined(const std::vector<std::string>& pages) {
    std::string text;
    for (const std::string& page : pages) {
        text += (text.empty() ? "" : " ") + page;
    }
    return text;
}

TEST(PagedTextPaginate, CutsBetweenWordsOutsideTagsIntoTheFewestPages) {
    // Stands in for the measure of a real card: a page fits when its markup, tags included, has at
    // most the given number of bytes.
    const auto upTo = [](std::size_t length) {
        return [length](const std::string& page) { return page.size() <= length; };
    };
    // With a limit of 9, "un deux" takes 7 and " trois" would make it 13, so the page ends there;
    // "trois quatre" would be 12, so those two part as well. The link's markup is exactly 24 long
    // and fits its limit alone. A single word over the limit still gets a page, uncut, and an
    // empty text gives no page rather than an empty one.
    const struct {
        const char* name;
        std::string markup;
        std::size_t length;
        std::vector<std::string> pages;
    } cases[] = {
        {"fits whole", "un deux trois", 20, {"un deux trois"}},
        {"between words", "un deux trois quatre", 9, {"un deux", "trois", "quatre"}},
        {"a link kept whole",
         "voir <link=a>deux mots</link> ici",
         24,
         {"voir", "<link=a>deux mots</link>", "ici"}},
        {"a word longer than a page",
         "anticonstitutionnellement oui",
         10,
         {"anticonstitutionnellement", "oui"}},
        {"line breaks are breaks", "un\ndeux\ntrois", 8, {"un\ndeux", "trois"}},
        {"empty", "", 10, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PagedText::Paginate(c.markup, upTo(c.length)), c.pages) << c.name;
    }
}

// Loads the app and finds the definition popup with its paging. The assertions in SetUp keep a
// test's body from running with a null pointer.
class PagedPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppRun::Load(host);
        panel = host.FindComponent<PopupPanel>(DefinitionPage::Root);
        paging = host.FindComponent<PagedText>(DefinitionPage::Card);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(paging, nullptr);
    }

    // Shows the text under a key of its own, "essai", then lets the popup settle and steps once
    // more before anything is read from it.
    void Open(std::string text) {
        panel->Show(DefinitionData{"essai", std::move(text)});
        SettlePopups(host);
        host.Step();
    }

    UiTestHost host;
    // Both pointers are to components of the host's scene, so they are valid only while that scene
    // is loaded.
    PopupPanel* panel = nullptr;
    PagedText* paging = nullptr;
};

TEST_F(PagedPopupTest, AShortTextIsShownWholeWithoutPaging) {
    Open("Un texte court.");
    EXPECT_TRUE(host.IsShown(DefinitionPage::Description));
    EXPECT_FALSE(host.IsShown(DefinitionPage::Paging));
    // Zero, not one, is the count of a text that is not paged.
    EXPECT_EQ(paging->PageCount(), 0);
}

TEST_F(PagedPopupTest, ALongTextIsPagedWithDotsAndItsPageNumber) {
    std::string text;
    for (int i = 1; i <= 60; ++i) {
        text += "Phrase " + std::to_string(i) + " du texte, assez longue pour remplir la page. ";
    }
    // The link closes the text so that it falls on the last page, where it is clicked further
    // down.
    text += "Voir l’<link=absorption>absorption</link>.";
    Open(text);
    EXPECT_FALSE(host.IsShown(DefinitionPage::Description));
    ASSERT_TRUE(host.IsShown(DefinitionPage::Paging));
    const int count = paging->PageCount();
    // With three pages or more there is a page that is neither first nor last, and the loop to the
    // last page has at least one click to make.
    ASSERT_GE(count, 3);
    TextPage* pages = paging->Pages();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->ChildCount(), count);
    EXPECT_EQ(pages->PageCircles().size(), static_cast<std::size_t>(count));
    EXPECT_EQ(host.LabelText(DefinitionPage::PageCount), std::to_string(count));
    EXPECT_EQ(host.LabelText(DefinitionPage::CurrentPage), "1");
    // Nothing lost or repeated, and each page within the box.
    std::vector<std::string> shown;
    for (int i = 1; i <= count; ++i) {
        const std::string page = DefinitionPage::Page(i);
        shown.push_back(host.LabelText(page).value_or(""));
        const auto* label = host.FindComponent<TextLabel>(page);
        ASSERT_NE(label, nullptr);
        // Each page is made active for its layout to be measured, then put back below so that only
        // the first stays active, as the popup had it.
        host.Find(page)->SetActive(true);
        const auto layout = label->Layout();
        ASSERT_TRUE(layout);
        // Half a pixel is allowed for rounding.
        EXPECT_LE(layout->bounds.height,
                  label->GetComponent<LayoutRect>()->ScreenRectangle().height + 0.5f)
            << "page " << i << " overflows its box";
        host.Find(page)->SetActive(i == 1);
    }
    std::string expected = text;
    // Spaces at the end would belong to no page, so they are not expected back; this text ends in
    // a full stop and loses nothing.
    expected.erase(expected.find_last_not_of(' ') + 1);
    EXPECT_EQ(Joined(shown), expected);
    SettlePopups(host);
    const auto usable = [this](const std::string& button) {
        return host.FindComponent<Button>(button)->interactable();
    };
    EXPECT_FALSE(usable(DefinitionPage::PreviousPage)) << "no page before the first";
    EXPECT_TRUE(usable(DefinitionPage::NextPage));
    ASSERT_TRUE(host.Click(DefinitionPage::NextPage));
    EXPECT_EQ(host.LabelText(DefinitionPage::CurrentPage), "2");
    EXPECT_TRUE(usable(DefinitionPage::PreviousPage));
    EXPECT_TRUE(host.IsShown(DefinitionPage::Page(2)));
    EXPECT_FALSE(host.IsShown(DefinitionPage::Page(1)));
    // The last page's word is a link, as on the whole text.
    for (int i = 2; i < count; ++i) {
        // Page 2 is already shown, so count - 2 clicks reach the end: with 5 pages, three clicks
        // go from 2 to 5.
        ASSERT_TRUE(host.Click(DefinitionPage::NextPage));
    }
    EXPECT_FALSE(usable(DefinitionPage::NextPage)) << "no page after the last";
    const std::string last = DefinitionPage::Page(count);
    ASSERT_TRUE(host.ClickLink(last, "absorption"));
    host.Step();
    // The key was "essai" until the click, so the change shows that the link opened its definition
    // in this same popup.
    EXPECT_EQ(panel->Data().Key, "absorption");

    // A short text next: no pages left over.
    Open("Un texte court.");
    // The same popup is used again, so the pages of the long text must give way to the plain
    // description.
    EXPECT_TRUE(host.IsShown(DefinitionPage::Description));
    EXPECT_FALSE(host.IsShown(DefinitionPage::Paging));
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

} // namespace
