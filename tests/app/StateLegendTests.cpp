// The simulation screen's state legend through the app scene: a tap on an amount's row shows
// only its particles, as resting the pointer does, and keeps them shown once the finger is gone;
// a tap on another row moves the highlight there, a second tap lets go. The legend says what the
// colours and line styles mean.
#include "AppRun.hpp"
#include "app/AppContent.hpp"
#include "app/run/StateLegend.hpp"

#include "particles/Particle.hpp"
#include "particles/ShowOnlyParticleOfState.hpp"
#include "platform/gfx/Mesh.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/gfx/Texture.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"
#include "simulation/Amounts.hpp"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::ParticleState;

using AppPages::SimulationPage;

class StateLegendTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppRun::Load(host);
        AppRun::StartRun(host, DrugType::Patarémacol, GalenicForm::Tablet);
        AppRun::RunUntil(host, 150);
    }

    bool Highlighted(const char* row) {
        return host.FindComponent<ShowOnlyParticleOfState>(SimulationPage::Legend(row))
            ->IsHovered();
    }
    bool Pinned(const char* row) {
        return host.FindComponent<HighlightByTap>(SimulationPage::Legend(row))->Pinned();
    }

    // Every particle drawn is of the state.
    void ExpectOnlyParticlesOf(ParticleState state) {
        host.Step(0.1f, 2);
        int shown = 0;
        for (const Ref<Particle>& particle : *SimuManager::Instance()->ThreeDParticleList) {
            if (particle && particle->GetRenderer()->Enabled()) {
                EXPECT_EQ(AmountOf(particle->ParticleState()).state, state);
                ++shown;
            }
        }
        EXPECT_GT(shown, 0);
    }

    UiTestHost host;
};

TEST_F(StateLegendTest, ATapKeepsOneStatesParticlesShownUntilLetGo) {
    // A tap on the gauge is a tap on its row.
    ASSERT_TRUE(host.Click(SimulationPage::LegendSlider("Absorbed")));
    host.Unhover();
    EXPECT_TRUE(Pinned("Absorbed"));
    EXPECT_TRUE(Highlighted("Absorbed"));
    ExpectOnlyParticlesOf(ParticleState::Absorbed);

    ASSERT_TRUE(host.Click(SimulationPage::Legend("Liberated")));
    host.Unhover();
    EXPECT_FALSE(Pinned("Absorbed"));
    EXPECT_FALSE(Highlighted("Absorbed"));
    EXPECT_TRUE(Highlighted("Liberated"));
    ExpectOnlyParticlesOf(ParticleState::Liberated);

    ASSERT_TRUE(host.Click(SimulationPage::Legend("Liberated")));
    EXPECT_FALSE(Pinned("Liberated"));
    host.Unhover();
    host.Step(0.1f, 2);
    EXPECT_FALSE(Highlighted("Liberated"));
    for (const char* row : {"Liberated", "Absorbed", "Degraded", "Eliminated"}) {
        EXPECT_FALSE(Pinned(row)) << row;
    }
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

TEST_F(StateLegendTest, TheLegendNamesTheColoursAndLineStyles) {
    const AppContent& texts = FrenchAppContent();
    EXPECT_EQ(host.LabelText(SimulationPage::StateLegendText("Particles")),
              texts.Text("legend.particles"));
    EXPECT_EQ(host.LabelText(SimulationPage::StateLegendText("Solid")), texts.Text("legend.solid"));
    EXPECT_EQ(host.LabelText(SimulationPage::StateLegendText("Dashed")),
              texts.Text("legend.dashed"));
    // The solid sample is one piece, the dashed one several.
    int solid = 0;
    int dashed = 0;
    const Transform& legend = host.Find(SimulationPage::StateLegend)->GetTransform();
    for (std::size_t i = 0; i < legend.ChildCount(); ++i) {
        solid += legend.GetChild(i).Object().Name() == "SolidSample";
        dashed += legend.GetChild(i).Object().Name() == "DashedSample";
    }
    EXPECT_EQ(solid, 1);
    EXPECT_GT(dashed, 1);
}

// A state is told by its shape as well as its colour: on its particles, and as its row's mark
// between the name and the gauge.
TEST_F(StateLegendTest, EachStatesParticlesAndMarkHaveItsShapeAndColour) {
    int particles = 0;
    for (const Ref<Particle>& particle : *SimuManager::Instance()->ThreeDParticleList) {
        if (!particle || !particle->GetRenderer()->Enabled()) {
            continue;
        }
        const Amount& amount = AmountOf(particle->ParticleState());
        const Mesh& mesh = *particle->GetRenderer()->mesh;
        // A fill, a white ring and a dark rim, each two vertices per corner of the outline.
        EXPECT_EQ(mesh.vertices.size(),
                  static_cast<std::size_t>(6 * OutlineOf(amount.shape).corners))
            << amount.name;
        EXPECT_EQ(mesh.colors.front(), amount.color) << amount.name;
        ++particles;
    }
    EXPECT_GT(particles, 0);
    for (const Amount& amount : Amounts) {
        const std::string mark = SimulationPage::LegendMark(std::string(amount.name));
        SCOPED_TRACE(mark);
        const Image* image = host.FindComponent<Image>(mark);
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->sprite, nullptr);
        const int half = image->sprite->Width() / 2;
        EXPECT_EQ(image->sprite->GetPixel(half, half), amount.color);
        const auto markLeft = host.ScreenPoint(mark, {0, 0});
        const auto markRight = host.ScreenPoint(mark, {1, 1});
        const auto gauge =
            host.ScreenPoint(SimulationPage::LegendSlider(std::string(amount.name)), {0, 0});
        const auto rowCorner =
            host.ScreenPoint(SimulationPage::Legend(std::string(amount.name)), {0, 0});
        ASSERT_TRUE(markLeft && markRight && gauge && rowCorner);
        EXPECT_LT(markRight->x, gauge->x);
        EXPECT_GT(markLeft->x, rowCorner->x);
    }
}

// At every text size and window shape, each row's name ends before its mark.
TEST(StateLegendMarks, StandClearOfTheNamesAtEveryTextSize) {
    UiTestHost host;
    AppRun::Open(host, {.window = {1280, 720}});
    for (int press = 0; press < 3; ++press) {
        if (press > 0) {
            host.PressKey(Key::F10);
            host.Step(0.1f, 2);
        }
        ASSERT_EQ(host.FindComponent<Canvas>(AppPages::CanvasRoot)->textScale,
                  1.0f + 0.25f * press);
        for (const Vector2 window : {Vector2{1280, 720}, Vector2{1024, 768}, Vector2{800, 1280}}) {
            host.Backend().SetScreenSize(window);
            host.Step(0.1f, 2);
            for (const Amount& amount : Amounts) {
                const std::string name = SimulationPage::LegendName(std::string(amount.name));
                SCOPED_TRACE(name + " at " + std::to_string(window.x) + "x" +
                             std::to_string(window.y) + ", F10 pressed " + std::to_string(press));
                const TextLabel* label = host.FindComponent<TextLabel>(name);
                const auto mark =
                    host.ScreenPoint(SimulationPage::LegendMark(std::string(amount.name)), {0, 0});
                ASSERT_TRUE(label != nullptr && mark);
                const auto layout = label->Layout();
                ASSERT_TRUE(layout);
                for (const TextLine& line : layout->lines) {
                    for (const LaidGlyph& glyph : line.glyphs) {
                        EXPECT_LE(glyph.penX + glyph.advance, mark->x);
                    }
                }
            }
        }
    }
}

} // namespace
