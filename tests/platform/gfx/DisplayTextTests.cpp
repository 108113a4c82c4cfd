// Shaped text as the OpenGL device draws it (needs a display; the test script gives it Xvfb):
// kerning pairs closer than their letters' own advances, the apostrophe and the narrow
// no-break space French uses.
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/DrawList2D.hpp"
#include "platform/gfx/Painter2D.hpp"
#include "platform/gfx/SdlGlBackend.hpp"
#include "platform/gfx/TextLayout.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace platform {
namespace {

constexpr float Size = 128;
constexpr float Left = 20;

// Draws one line of white text at the left of the screen.
class TextProbe : public Cloneable<TextProbe, Painter2D> {
public:
    std::string text;
    TextLayout layout;

    void Paint(DrawList2D& list) override {
        TextRun run{text, {FontFace::Regular, Size, Color::White()}};
        layout = LayOutText(FontLibrary::Shared(), std::span(&run, 1), {Left, 0, 600, 300});
        list.AddText(layout);
    }
};

struct Ink {
    int left = -1;
    int right = -1;
    int pixels = 0;
};

class DisplayTextTests : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            auto backend = std::make_unique<SdlGlBackend>(
                WindowSettings{"Pharmacocinétique", 640, 300, false, false});
            _sdl = backend.get();
            _engine = std::make_unique<Engine>(std::move(backend));
        } catch (const std::exception& error) {
            FAIL() << error.what() << " (this test needs a display: run it under 'xvfb-run -a')";
        }
        _engine->GetScene().SetBuildList({[this](Scene& scene) {
            _probe = &scene.CreateObject("Probe").AddComponent<TextProbe>();
        }});
        _engine->GetScene().LoadSceneNow(0);
    }

    // The columns where the text leaves ink, and how many pixels it covers.
    Ink Draw(const std::string& text) {
        _probe->text = text;
        _engine->Step();
        const RgbaImage frame = _sdl->Device().ReadFrame();
        Ink ink;
        for (int x = 0; x < frame.width; ++x) {
            for (int y = 0; y < frame.height; ++y) {
                if (frame.At(x, y)[0] > 100) {
                    ink.left = ink.left < 0 ? x : ink.left;
                    ink.right = x;
                    ++ink.pixels;
                }
            }
        }
        return ink;
    }

    const TextLayout& Layout() const { return _probe->layout; }

    SdlGlBackend* _sdl = nullptr;
    std::unique_ptr<Engine> _engine;
    TextProbe* _probe = nullptr;
};

// The second letter of each pair is drawn where the shaper put it: closer to the first than
// the first letter's own advance.
TEST_F(DisplayTextTests, KerningPairsAreDrawnCloser) {
    for (const auto& [pair, second] :
         {std::pair<std::string, std::string>{"AV", "V"}, {"Te", "e"}, {"L\u2019", "\u2019"}}) {
        SCOPED_TRACE(pair);
        const Ink alone = Draw(second);
        ASSERT_GT(alone.pixels, 50) << "the second letter leaves ink";
        const Ink both = Draw(pair);
        const std::vector<const LaidGlyph*> glyphs = Layout().Glyphs();
        ASSERT_EQ(glyphs.size(), 2u);
        FontLibrary& fonts = FontLibrary::Shared();
        const float ownAdvance = fonts.Metrics(FontFace::Regular, 128, glyphs[0]->glyph).advance;
        const float shift = glyphs[1]->originX - Left;
        EXPECT_LT(shift, ownAdvance - 3) << "kerned by at least 3 pixels at 128 px";
        EXPECT_NEAR(both.right, alone.right + shift, 1.0) << "drawn where the layout put it";
    }
}

TEST_F(DisplayTextTests, TheApostropheAndTheNarrowNoBreakSpaceRender) {
    EXPECT_GT(Draw("\u2019").pixels, 100);
    EXPECT_EQ(Layout().Glyphs()[0]->glyph,
              FontLibrary::Shared().GlyphIndex(FontFace::Regular, U'\u2019'));
    const int tight = Draw(":").left;
    const int touching = Draw("a:").right - tight;
    const int narrow = Draw("a\u202f:").right - tight;
    const int spaced = Draw("a :").right - tight;
    ASSERT_LT(touching, narrow);
    EXPECT_NEAR(narrow - touching, (spaced - touching) / 2.0, 1.5)
        << "the narrow no-break space is half a space wide";
}

} // namespace
} // namespace platform
