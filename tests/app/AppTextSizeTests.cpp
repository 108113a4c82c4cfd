// Presentation mode in the app scene: F10 and the entry screen's button take every text to
// 125 % and 150 %; each box that held its text at 100 % still holds it, and a popup's long text
// is cut into more pages.
#include "app/ui/PagedText.hpp"
#include "app/ui/TextSize.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/glossary/DefinitionController.hpp"
#include "screens/glossary/PopupPanel.hpp"

#include "AppRun.hpp"
#include "SettlePopups.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace platform;

bool Held(const TextLabel& label) {
    const auto layout = label.Layout();
    const UiRect box = label.GetComponent<LayoutRect>()->ScreenRectangle();
    return layout && layout->bounds.width <= box.width + 0.5f &&
           layout->bounds.height <= box.height + 0.5f;
}

// The pixel size of the label's first glyph, 0 without one.
int GlyphSize(const TextLabel& label) {
    const auto layout = label.Layout();
    return layout && !layout->lines.empty() && !layout->lines[0].glyphs.empty()
               ? layout->lines[0].glyphs[0].pixelSize
               : 0;
}

// The object's names from the root down, joined by '/'.
std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (const Transform* up = object.GetTransform().Parent(); up != nullptr; up = up->Parent()) {
        path = up->Object().Name() + "/" + path;
    }
    return path;
}

// The shown labels with text, by path.
std::map<std::string, const TextLabel*> ShownLabels(UiTestHost& host) {
    std::map<std::string, const TextLabel*> labels;
    for (const TextLabel* label : host.GetScene().FindAll<TextLabel>(false)) {
        if (label->Object().ActiveInHierarchy() && label->Enabled() &&
            !label->PlainText().empty()) {
            labels[PathOf(label->Object())] = label;
        }
    }
    return labels;
}

class AppTextSizeTest : public ::testing::Test {
protected:
    void Load(const std::string& start) {
        AppRun::Open(host, {.screen = start, .seconds = 1.0f / 60.0f, .frames = 2});
    }
    float CanvasScale() { return host.FindComponent<Canvas>(AppPages::CanvasRoot)->textScale; }

    UiTestHost host;
};

TEST_F(AppTextSizeTest, F10AndTheEntryButtonGoThroughTheThreeSizes) {
    Load("entry");
    // A button's label, which has room to grow.
    const auto* title = host.FindComponent<TextLabel>(AppPages::EntryPage::ClassEntryLabel);
    ASSERT_NE(title, nullptr);
    const int normal = GlyphSize(*title);
    ASSERT_GT(normal, 0);
    EXPECT_EQ(CanvasScale(), 1.0f);
    EXPECT_EQ(host.LabelText(AppPages::EntryPage::TextSizeLabel), "Taille du texte : 100\u00a0%");

    const struct {
        bool byKey;
        float scale;
        const char* shown;
    } presses[] = {{true, 1.25f, "Taille du texte : 125\u00a0%"},
                   {false, 1.5f, "Taille du texte : 150\u00a0%"},
                   {true, 1.0f, "Taille du texte : 100\u00a0%"},
                   {false, 1.25f, "Taille du texte : 125\u00a0%"}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.shown);
        if (press.byKey) {
            host.PressKey(Key::F10);
        } else {
            ASSERT_TRUE(host.Click(AppPages::EntryPage::TextSizeButton));
        }
        host.Step();
        EXPECT_EQ(CanvasScale(), press.scale);
        EXPECT_EQ(host.LabelText(AppPages::EntryPage::TextSizeLabel), press.shown);
        EXPECT_NEAR(GlyphSize(*title), normal * press.scale, 1.0);
    }
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// The size is the session's: the scene's reload on leaving a run keeps it.
TEST_F(AppTextSizeTest, TheSizeLastsAcrossTheScenesReload) {
    Load("simulation");
    host.PressKey(Key::F10);
    host.Step();
    ASSERT_EQ(CanvasScale(), 1.25f);
    host.GetScene().LoadScene(host.GetScene().ActiveBuildIndex());
    host.Step();
    host.Step();
    EXPECT_EQ(CanvasScale(), 1.25f);
    EXPECT_TRUE(host.FindComponent<TextSize>(AppPages::CanvasRoot) != nullptr);
}

// A definition popup's long text, cut into pages that fit its card, is cut afresh into more of
// them when the text grows, and a short one grows in its card.
TEST_F(AppTextSizeTest, APopupsTextIsPagedAgainAtTheLargerSize) {
    Load("entry");
    auto* panel = host.FindComponent<PopupPanel>(AppPages::DefinitionPage::Root);
    auto* paging = host.FindComponent<PagedText>(AppPages::DefinitionPage::Card);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(paging, nullptr);
    std::string text;
    for (int i = 1; i <= 30; ++i) {
        text += "Phrase " + std::to_string(i) + " du texte, assez longue pour remplir la page. ";
    }
    panel->Show(DefinitionData{"essai", text});
    SettlePopups(host);
    host.Step();
    const int normal = paging->PageCount();
    ASSERT_GE(normal, 2);
    host.PressKey(Key::F10);
    host.Step();
    host.PressKey(Key::F10);
    host.Step();
    host.Step();
    const int larger = paging->PageCount();
    EXPECT_GT(larger, normal);
    for (const auto& [path, label] : ShownLabels(host)) {
        if (path.starts_with(AppPages::DefinitionPage::Root + "/")) {
            EXPECT_TRUE(Held(*label)) << path << ": " << label->PlainText();
        }
    }
    host.PressKey(Key::F10);
    host.Step();
    host.Step();
    EXPECT_EQ(paging->PageCount(), normal) << "back at 100 %, the pages are the first ones";
}

class AppTextSizeScreenTest : public AppTextSizeTest,
                              public ::testing::WithParamInterface<std::string> {};

TEST_P(AppTextSizeScreenTest, EveryTextGrowsAndStaysInItsBox) {
    Load(GetParam());
    std::map<std::string, int> sizes;
    for (const auto& [path, label] : ShownLabels(host)) {
        if (Held(*label)) {
            sizes[path] = GlyphSize(*label);
        }
    }
    ASSERT_FALSE(sizes.empty());
    host.PressKey(Key::F10);
    host.Step();
    host.PressKey(Key::F10);
    host.Step();
    ASSERT_EQ(CanvasScale(), 1.5f);
    int grown = 0;
    for (const auto& [path, label] : ShownLabels(host)) {
        const auto before = sizes.find(path);
        if (before == sizes.end()) {
            continue;
        }
        EXPECT_TRUE(Held(*label)) << path << ": " << label->PlainText();
        EXPECT_GE(GlyphSize(*label), before->second) << path;
        grown += GlyphSize(*label) > before->second ? 1 : 0;
    }
    // Most texts have room to grow; a few fill their box already.
    EXPECT_GT(grown * 2, static_cast<int>(sizes.size())) << grown << " of " << sizes.size();
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

INSTANTIATE_TEST_SUITE_P(Screens, AppTextSizeScreenTest,
                         ::testing::Values("entry", "objective", "board", "summary", "simulation",
                                           "evaluation", "end"));

} // namespace
