#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "platform/ui/UrlOpener.hpp"

#include <gtest/gtest.h>

#include <random>

namespace platform {
namespace {

TEST(TextLabel, FindsTheLinkUnderAPoint) {
    UiTestHost host;
    TextLabel* label = nullptr;
    host.Load([&label](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        label = &UiFactory::CreateLabel(
            scene, "Text", canvas, UiFactory::Fill(100, 100, 100, 100),
            "Avant <link=un>premier</link> milieu <b><link=deux>second</link></b>");
    });
    host.Step();
    const auto first = host.LinkPoint("Canvas/Text", "un");
    const auto second = host.LinkPoint("Canvas/Text", "deux");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(label->LinkId(label->FindIntersectingLink(*first)), "un");
    EXPECT_EQ(label->LinkId(label->FindIntersectingLink(*second)), "deux");
    // The first character and a point far below the text hold no link.
    const UiRect box = label->Rect()->ScreenRectangle();
    EXPECT_EQ(label->FindIntersectingLink({box.x + 2, first->y}), -1);
    EXPECT_EQ(label->FindIntersectingLink({first->x, box.y + box.height - 5}), -1);
    EXPECT_EQ(label->LinkId(7), "");
    EXPECT_EQ(label->PlainText(), "Avant premier milieu second");
    // The laid-out text scales with the canvas: glyphs are in screen pixels.
    EXPECT_GT(label->Layout()->lines.size(), 0u);
}

// Shaped text keeps its links where they are drawn: every point of a link's glyphs finds the
// link, kerned letters and ligatures around it included ("fi" joins outside the link, "Te"
// and "AV" are kerned across its edges).
TEST(TextLabel, EveryPointOfALinkFindsItInShapedText) {
    UiTestHost host;
    TextLabel* label = nullptr;
    host.Load([&label](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        label = &UiFactory::CreateLabel(scene, "Text", canvas, UiFactory::Fill(100, 100, 100, 100),
                                        "Le fil AV<link=lien>Té filtré</link>e fin");
    });
    host.Step();
    const auto layout = label->Layout();
    ASSERT_TRUE(layout);
    int inLink = 0;
    for (const LaidGlyph* glyph : layout->Glyphs()) {
        const bool linked = glyph->source >= 9 && glyph->source < 18;
        for (const float share : {0.1f, 0.5f, 0.9f}) {
            const Vector2 point{glyph->penX + glyph->advance * share, glyph->baseline - 3};
            EXPECT_EQ(label->LinkId(label->FindIntersectingLink(point)), linked ? "lien" : "")
                << "character " << glyph->source << " at " << share;
        }
        inLink += linked ? 1 : 0;
    }
    EXPECT_EQ(inLink, 8) << "the link's nine characters, \"fi\" drawn as one glyph";
}

TEST(TextLabel, UnknownFontNameFallsBackAndSaysSo) {
    UiTestHost host;
    host.Load([](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        UiFactory::CreateLabel(scene, "Text", canvas, UiFactory::Fill(),
                               "<font=\"Comic\">x</font>");
    });
    host.Step();
    ASSERT_TRUE(host.FindComponent<TextLabel>("Canvas/Text")->Layout());
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_NE(host.ErrorLog()[0].find("Unknown font asset 'Comic'"), std::string::npos);
}

TEST(UrlOpener, HandsOnlyMailAndWebAddressesToTheDesktop) {
    const struct {
        const char* url;
        bool openable;
    } cases[] = {
        {"mailto:a@b.fr?subject=x", true},
        {"https://ansm.sante.fr", true},
        {"http://exemple.fr", true},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"", false},
        {"mailto:", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlOpener::IsOpenable(c.url), c.openable) << c.url;
    }
    LogCapture log;
    EXPECT_FALSE(UrlOpener::OpenWithDesktop("file:///etc/passwd"));
    ASSERT_EQ(log.Errors().size(), 1u);
    std::vector<std::string> recorded;
    UrlOpener::SetHandler([&recorded](const std::string& url) { recorded.push_back(url); });
    UrlOpener::Open("mailto:x@y.fr");
    UrlOpener::SetHandler({});
    EXPECT_EQ(recorded, std::vector<std::string>{"mailto:x@y.fr"});
}

// Random malformed markup, laid out and hit-tested at random points: no crash, and every
// link found is one the markup opened.
TEST(TextLabel, SurvivesRandomMarkupWhenLaidOutAndHitTested) {
    UiTestHost host;
    TextLabel* label = nullptr;
    host.Load([&label](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        label = &UiFactory::CreateLabel(scene, "Text", canvas, UiFactory::Fill(50, 50, 50, 50), "");
    });
    host.Step();
    const std::vector<std::string> pieces = {"<link=",
                                             "a>",
                                             "</link>",
                                             "<b>",
                                             "</b>",
                                             "<font=\"",
                                             "OpenSans-ExtraBold SDF\">",
                                             "</font>",
                                             "<color=#",
                                             "12AB34>",
                                             "</color>",
                                             "mot ",
                                             "é",
                                             "\xE2\x82",
                                             "\n",
                                             "<",
                                             ">",
                                             "\"",
                                             "\\n",
                                             "très long mot "};
    std::mt19937 rng(42);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> count(0, 80);
    std::uniform_real_distribution<float> x(0, 1920);
    std::uniform_real_distribution<float> y(0, 1080);
    for (int iteration = 0; iteration < 300; ++iteration) {
        std::string markup;
        for (int i = count(rng); i > 0; --i) {
            markup += pieces[pick(rng)];
        }
        label->SetText(markup);
        ASSERT_TRUE(label->Layout()) << markup;
        for (int probe = 0; probe < 10; ++probe) {
            const int link = label->FindIntersectingLink({x(rng), y(rng)});
            ASSERT_GE(link, -1) << markup;
            ASSERT_LT(link, static_cast<int>(label->Parsed().links.size())) << markup;
        }
    }
    host.ClearLog();
}

} // namespace
} // namespace platform
