// The links of a text as buttons, in a label narrow enough that a link wraps onto a second line:
// the pointer finds the link on each of its lines, the focus frame surrounds every line, and
// only the primary button opens it.
#include "app/ui/KeyboardFocus.hpp"
#include "app/ui/LinkButtons.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/gfx/TextLayout.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "widgets/ui/SelectableTextButton.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

// The test's own canvas, not the app's.
const std::string CanvasName = "Canvas";
// Scene path of the label, made of the canvas name and the "Text" name given in SetUp; the lookups
// fail if either name changes on one side only. It is built from CanvasName, so it has to stay
// defined below it.
const std::string Label = CanvasName + "/Text";
const std::string LinkKey = "biodisponibilite";
const std::string Text = "Voici <link=" + LinkKey +
                         ">une fraction de la dose qui atteint la circulation générale</link>"
                         " et la suite du texte.";

// Loads a canvas with one label whose links are buttons, and records the identifier of each link
// opened.
class LinkButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Backend().SetScreenSize({800, 600});
        host.Load([this](Scene& scene) {
            SceneObject& canvas = UiFactory::CreateCanvas(scene, CanvasName);
            TextLabel& label = UiFactory::CreateLabel(
                scene, "Text", canvas, UiFactory::At({0.5f, 0.5f}, {300, 300}), Text);
            // At this size the link cannot fit on one line of the 300 wide box, which is what the
            // tests need: they ask for three lines or more.
            label.fontSize = 30;
            auto& links = label.Object().AddComponent<LinkButtons>();
            links.action = [this](const std::string& identifier) { opened.push_back(identifier); };
        });
        host.Step(1.0f / 60.0f, 3);
    }

    // The centre of the link's first glyph on each line that holds it.
    std::vector<Vector2> LinkLines() const {
        std::vector<Vector2> points;
        const TextLabel* label = host.FindComponent<TextLabel>(Label);
        const auto layout = label->Layout();
        const RichText& parsed = label->Parsed();
        for (const TextLine& line : layout->lines) {
            for (const LaidGlyph& glyph : line.glyphs) {
                // The run index is tested for being negative before the cast, which would
                // otherwise turn it into a huge index.
                if (glyph.run >= 0 && parsed.runs[static_cast<std::size_t>(glyph.run)].link >= 0) {
                    // Half the advance and half the line's height give a point well inside the
                    // glyph; the break then leaves one point per line.
                    points.push_back({glyph.penX + glyph.advance / 2, line.top + line.height / 2});
                    break;
                }
            }
        }
        return points;
    }

    // Hovering is read from the label's own markup, which names the extra bold font while a link
    // is emphasised. The label must exist, as the optional is dereferenced unchecked.
    bool Emphasised() const {
        return host.LabelText(Label)->find(FontAssets::ExtraBold) != std::string::npos;
    }

    UiTestHost host;
    std::vector<std::string> opened;
};

TEST_F(LinkButtonsTest, EveryLineOfAWrappedLinkIsHoveredAndPressedAsTheLink) {
    const std::vector<Vector2> lines = LinkLines();
    // Three lines give a first, a middle and a last one, so a line that the link fills from edge
    // to edge is tried too.
    ASSERT_GE(lines.size(), 3u) << "the link does not wrap";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        host.MovePointerTo(lines[i]);
        EXPECT_TRUE(Emphasised());
        host.Unhover();
        EXPECT_FALSE(Emphasised());
        opened.clear();
        host.ClickAt(lines[i]);
        // Comparing the whole list checks the identifier and also that one click opens the link
        // once.
        EXPECT_EQ(opened, std::vector<std::string>{LinkKey});
        opened.clear();
        host.ClickAt(lines[i], PointerButton::Right);
        host.ClickAt(lines[i], PointerButton::Middle);
        EXPECT_TRUE(opened.empty()) << "a secondary button opened the link";
    }
    // The words after the link are not part of it.
    opened.clear();
    host.ClickAt(*host.ScreenPoint(Label, {0.95f, 0.95f}));
    EXPECT_TRUE(opened.empty());
}

TEST_F(LinkButtonsTest, TheFocusFrameSurroundsEveryLineOfTheLink) {
    host.PressKey(Key::Tab);
    const std::string button = std::string(Label) + "/" + LinkButtons::ButtonName(LinkKey);
    // A single Tab must land on the link's button, or the frames gathered below would belong to
    // something else.
    ASSERT_EQ(host.SelectedName(), host.Find(button)->Name());
    std::vector<UiRect> frames;
    for (const FocusFrame* frame : host.GetScene().FindAll<FocusFrame>()) {
        // Frames that exist but are not showing are left out, so the count below is of visible
        // ones.
        if (frame->Shows()) {
            frames.push_back(frame->GetComponent<LayoutRect>()->ScreenRectangle());
        }
    }
    const std::vector<Vector2> lines = LinkLines();
    ASSERT_EQ(frames.size(), lines.size());
    for (const Vector2 point : lines) {
        int around = 0;
        for (const UiRect& frame : frames) {
            around += frame.Contains(point) ? 1 : 0;
        }
        // Equal counts alone would let two frames lie on the same line, so each line's point must
        // be inside exactly one.
        EXPECT_EQ(around, 1) << "a line of the link with no frame, or two";
    }
}

} // namespace
