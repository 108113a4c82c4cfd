// Popup texts too long for their card: cut into pages between words, never inside a tag, and
// shown one at a time in the app's popups.
#include "app/AppScene.hpp"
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

#include "SettlePopups.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

std::string Joined(const std::vector<std::string>& pages) {
    std::string text;
    for (const std::string& page : pages) {
        text += (text.empty() ? "" : " ") + page;
    }
    return text;
}

TEST(PagedTextPaginate, CutsBetweenWordsOutsideTagsIntoTheFewestPages) {
    const auto upTo = [](std::size_t length) {
        return [length](const std::string& page) { return page.size() <= length; };
    };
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

class PagedPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Load([](Scene& scene) { BuildAppScene(scene, {.scattering = false}); });
        host.Step();
        panel = host.FindComponent<PopupPanel>(Popup);
        paging = host.FindComponent<PagedText>(std::string(Popup) + "/Card");
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(paging, nullptr);
    }

    void Open(std::string text) {
        panel->Show(DefinitionData{"essai", std::move(text)});
        SettlePopups(host);
        host.Step();
    }

    static constexpr const char* Popup = "Canvas/DefinitionPopup";
    UiTestHost host;
    PopupPanel* panel = nullptr;
    PagedText* paging = nullptr;
};

TEST_F(PagedPopupTest, AShortTextIsShownWholeWithoutPaging) {
    Open("Un texte court.");
    EXPECT_TRUE(host.IsShown(std::string(Popup) + "/Card/Description"));
    EXPECT_FALSE(host.IsShown(std::string(Popup) + "/Card/Paging"));
    EXPECT_EQ(paging->PageCount(), 0);
}

TEST_F(PagedPopupTest, ALongTextIsPagedWithDotsAndItsPageNumber) {
    std::string text;
    for (int i = 1; i <= 60; ++i) {
        text += "Phrase " + std::to_string(i) + " du texte, assez longue pour remplir la page. ";
    }
    text += "Voir l’<link=absorption>absorption</link>.";
    Open(text);
    const std::string card = std::string(Popup) + "/Card";
    EXPECT_FALSE(host.IsShown(card + "/Description"));
    ASSERT_TRUE(host.IsShown(card + "/Paging"));
    const int count = paging->PageCount();
    ASSERT_GE(count, 3);
    TextPage* pages = paging->Pages();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->ChildCount(), count);
    EXPECT_EQ(pages->PageCircles().size(), static_cast<std::size_t>(count));
    EXPECT_EQ(host.LabelText(card + "/Paging/PageCount"), std::to_string(count));
    EXPECT_EQ(host.LabelText(card + "/Paging/CurrentPage"), "1");
    // Nothing lost or repeated, and each page within the box.
    std::vector<std::string> shown;
    for (int i = 1; i <= count; ++i) {
        const std::string page = card + "/Pages/Pager/Texts/Page" + std::to_string(i);
        shown.push_back(host.LabelText(page).value_or(""));
        const auto* label = host.FindComponent<TextLabel>(page);
        ASSERT_NE(label, nullptr);
        host.Find(page)->SetActive(true);
        const auto layout = label->Layout();
        ASSERT_TRUE(layout);
        EXPECT_LE(layout->bounds.height,
                  label->GetComponent<LayoutRect>()->ScreenRectangle().height + 0.5f)
            << "page " << i << " overflows its box";
        host.Find(page)->SetActive(i == 1);
    }
    std::string expected = text;
    expected.erase(expected.find_last_not_of(' ') + 1);
    EXPECT_EQ(Joined(shown), expected);
    SettlePopups(host);
    const auto usable = [this, &card](const char* button) {
        return host.FindComponent<Button>(card + "/Paging/" + button)->interactable();
    };
    EXPECT_FALSE(usable("PreviousPage")) << "no page before the first";
    EXPECT_TRUE(usable("NextPage"));
    ASSERT_TRUE(host.Click(card + "/Paging/NextPage"));
    EXPECT_EQ(host.LabelText(card + "/Paging/CurrentPage"), "2");
    EXPECT_TRUE(usable("PreviousPage"));
    EXPECT_TRUE(host.IsShown(card + "/Pages/Pager/Texts/Page2"));
    EXPECT_FALSE(host.IsShown(card + "/Pages/Pager/Texts/Page1"));
    // The last page's word is a link, as on the whole text.
    for (int i = 2; i < count; ++i) {
        ASSERT_TRUE(host.Click(card + "/Paging/NextPage"));
    }
    EXPECT_FALSE(usable("NextPage")) << "no page after the last";
    const std::string last = card + "/Pages/Pager/Texts/Page" + std::to_string(count);
    ASSERT_TRUE(host.ClickLink(last, "absorption"));
    host.Step();
    EXPECT_EQ(panel->Data().Key, "absorption");

    // A short text next: no pages left over.
    Open("Un texte court.");
    EXPECT_TRUE(host.IsShown(card + "/Description"));
    EXPECT_FALSE(host.IsShown(card + "/Paging"));
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

} // namespace
