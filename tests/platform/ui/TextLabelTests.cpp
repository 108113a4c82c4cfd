#include "platform/ui/Canvas.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextGroup.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "platform/ui/UrlOpener.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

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

// A layout that sizes a box to its text measures it first: the height and lines measured at a
// width are those the label lays out in a box of that width, on a scaled canvas, bold and
// line-spaced text, a larger presentation size and narrower boxes alike; a box of the measured
// height holds the text at its full presentation size.
TEST(TextLabel, MeasuresTheHeightItsTextTakesAtAWidth) {
    const std::string text =
        "Une longue phrase, avec un <b>mot en gras</b> et d'autres encore, qui doit passer sur "
        "plusieurs lignes dès que la boîte se fait étroite.";
    struct Case {
        float width;
        float textScale;
        float lineSpacing;
    };
    const Case cases[] = {
        {1600, 1, 1}, {900, 1, 1}, {420, 1, 1}, {900, 1.5f, 1}, {420, 1.25f, 1.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " at " + std::to_string(c.textScale));
        UiTestHost host;
        host.Backend().SetScreenSize({1280, 720});
        TextLabel* label = nullptr;
        host.Load([&](Scene& scene) {
            SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
            canvas.GetComponent<Canvas>()->textScale = c.textScale;
            label = &UiFactory::CreateLabel(scene, "Text", canvas, UiFactory::At({0, 0}, {0, 0}),
                                            text, 34);
            label->lineSpacing = c.lineSpacing;
        });
        host.Step();
        const TextLabel::Extent measured = label->MeasureAt(c.width);
        // Drawn in a box of that width and of the measured height, a little off the origin.
        label->Rect()->Configure(
            UiFactory::At({0, 0}, {c.width, measured.height}, {137.3f, 91.7f}));
        const float scale = std::abs(label->Rect()->Placement().scale.y);
        ASSERT_LT(scale, 1.0f) << "the canvas is scaled down to the window";
        const auto layout = label->Layout();
        ASSERT_TRUE(layout);
        EXPECT_EQ(measured.lines, static_cast<int>(layout->lines.size()));
        EXPECT_NEAR(measured.height, layout->bounds.height / scale, 0.01f);
        EXPECT_EQ(layout->lines.front().glyphs.front().pixelSize,
                  FontLibrary::PixelSize(34 * scale * c.textScale))
            << "shrunk to its box";
    }
    // Narrower, the text takes more lines and more height; a larger text too.
    UiTestHost host;
    TextLabel* label = nullptr;
    host.Load([&](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        label = &UiFactory::CreateLabel(scene, "Text", canvas, UiFactory::Fill(), text, 34);
    });
    host.Step();
    EXPECT_EQ(label->MeasureAt(5000).lines, 1);
    EXPECT_GT(label->MeasureAt(400).lines, label->MeasureAt(900).lines);
    EXPECT_GT(label->MeasureAt(400).height, label->MeasureAt(900).height);
    const float normal = label->MeasureAt(900).height;
    host.FindComponent<Canvas>("Canvas")->textScale = 1.5f;
    const float large = label->MeasureAt(900).height;
    EXPECT_GT(large, normal * 1.4f);
    // At another text scale than the canvas's, as it would be drawn at that scale.
    EXPECT_EQ(label->MeasureAt(900, 1).height, normal);
    host.FindComponent<Canvas>("Canvas")->textScale = 1.25f;
    EXPECT_EQ(label->MeasureAt(900, 1.5f).height, large);
    label->SetText("");
    EXPECT_EQ(label->MeasureAt(900).lines, 0);
    EXPECT_EQ(label->MeasureAt(900).height, 0);
}

// A set of texts keeps one size at a presentation size: the member whose box is too small
// makes the others shrink as much; alone, each would take its own size; a hidden member leaves
// the others their room; none goes below its own size.
TEST(TextGroup, ItsMembersShrinkTogetherToTheSizeTheTightestNeeds) {
    UiTestHost host;
    host.Backend().SetScreenSize({1920, 1080});
    TextLabel* roomy = nullptr;
    TextLabel* tight = nullptr;
    TextLabel* tiny = nullptr;
    host.Load([&](Scene& scene) {
        SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        canvas.GetComponent<Canvas>()->textScale = 1.5f;
        roomy = &UiFactory::CreateLabel(scene, "Roomy", canvas,
                                        UiFactory::At({0, 0}, {600, 80}, {10, 10}), "Comprimé", 30);
        tight = &UiFactory::CreateLabel(scene, "Tight", canvas,
                                        UiFactory::At({0, 0}, {450, 80}, {10, 200}),
                                        "Gélule gastrorésistante", 30);
        tiny = &UiFactory::CreateLabel(scene, "Tiny", canvas,
                                       UiFactory::At({0, 0}, {60, 80}, {10, 400}),
                                       "Injection intraveineuse", 30);
        tiny->Object().SetActive(false);
    });
    host.Step();
    const auto drawnSize = [](const TextLabel& label) {
        return label.Layout()->lines.front().glyphs.front().pixelSize;
    };
    const float full = drawnSize(*roomy);
    const float squeezed = drawnSize(*tight);
    ASSERT_LT(squeezed, full) << "the tight box does not shrink its text";
    EXPECT_EQ(roomy->FitFactor(), 1.0f);
    EXPECT_LT(tight->FitFactor(), 1.0f);

    auto group = std::make_shared<TextGroup>();
    for (TextLabel* label : {roomy, tight, tiny}) {
        label->group = group;
        group->Add(*label);
    }
    EXPECT_EQ(group->Factor(), tight->FitFactor());
    EXPECT_EQ(drawnSize(*roomy), drawnSize(*tight));
    EXPECT_NEAR(drawnSize(*tight), squeezed, 1.0f);
    // Shown, the tiniest box would take every text down to its own size, and no lower.
    tiny->Object().SetActive(true);
    host.Step();
    EXPECT_EQ(drawnSize(*roomy), drawnSize(*tiny));
    EXPECT_GE(drawnSize(*roomy), FontLibrary::PixelSize(30 * roomy->Rect()->Placement().scale.y));
    EXPECT_LT(drawnSize(*roomy), squeezed);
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

// A page the app ships opens as a file:// URL, its path encoded so that the opener reads it as
// one address; a relative path, another kind of file or a missing one is refused.
TEST(UrlOpener, OpensOnlyAnExistingHtmlPageAsALocalDocument) {
    EXPECT_EQ(UrlOpener::FileUrl("/usr/share/doc/pharmaco/guide-enseignant.html"),
              "file:///usr/share/doc/pharmaco/guide-enseignant.html");
    EXPECT_EQ(UrlOpener::FileUrl("/tmp/a b/\u00e9t\u00e9#1?.html"),
              "file:///tmp/a%20b/%C3%A9t%C3%A9%231%3F.html");
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pharmaco-url-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "folder.html");
    const std::filesystem::path page = dir / "guide.html";
    const std::filesystem::path text = dir / "notes.txt";
    std::ofstream(page) << "<html></html>";
    std::ofstream(text) << "x";
    std::vector<std::string> recorded;
    UrlOpener::SetHandler([&recorded](const std::string& url) { recorded.push_back(url); });
    {
        LogCapture log;
        for (const std::filesystem::path& refused :
             {std::filesystem::path("guide.html"), text, dir / "folder.html", dir / "none.html"}) {
            EXPECT_FALSE(UrlOpener::OpenDocument(refused)) << refused;
        }
        EXPECT_EQ(log.Errors().size(), 4u);
        EXPECT_TRUE(UrlOpener::OpenDocument(page));
    }
    UrlOpener::SetHandler({});
    std::filesystem::remove_all(dir);
    EXPECT_EQ(recorded, std::vector<std::string>{UrlOpener::FileUrl(page)});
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
