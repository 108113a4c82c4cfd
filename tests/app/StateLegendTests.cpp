// The simulation screen's state legend through the app scene: a tap on an amount's row shows
// only its particles, as resting the pointer does, and keeps them shown once the finger is gone;
// a tap on another row moves the highlight there, a second tap lets go. The legend says what the
// colours and line styles mean.
#include "AppRun.hpp"
#include "app/AppContent.hpp"
#include "app/StateLegend.hpp"

#include "particles/Particle.hpp"
#include "particles/ShowOnlyParticleOfState.hpp"
#include "platform/gfx/Renderer.hpp"
#include "simulation/Amounts.hpp"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::ParticleState;

const std::string Panel = "Canvas/Simulation/Amounts/";

class StateLegendTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppRun::Load(host);
        AppRun::StartRun(host, DrugType::Patarémacol, GalenicForm::Tablet);
        AppRun::RunUntil(host, 150);
    }

    bool Highlighted(const char* row) {
        return host.FindComponent<ShowOnlyParticleOfState>(Panel + row + "Legend")->IsHovered();
    }
    bool Pinned(const char* row) {
        return host.FindComponent<HighlightByTap>(Panel + row + "Legend")->Pinned();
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
    ASSERT_TRUE(host.Click(Panel + "AbsorbedLegend/AbsorbedSlider"));
    host.Unhover();
    EXPECT_TRUE(Pinned("Absorbed"));
    EXPECT_TRUE(Highlighted("Absorbed"));
    ExpectOnlyParticlesOf(ParticleState::Absorbed);

    ASSERT_TRUE(host.Click(Panel + "LiberatedLegend"));
    host.Unhover();
    EXPECT_FALSE(Pinned("Absorbed"));
    EXPECT_FALSE(Highlighted("Absorbed"));
    EXPECT_TRUE(Highlighted("Liberated"));
    ExpectOnlyParticlesOf(ParticleState::Liberated);

    ASSERT_TRUE(host.Click(Panel + "LiberatedLegend"));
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
    EXPECT_EQ(host.LabelText(Panel + "StateLegend/Particles"), texts.Text("legend.particles"));
    EXPECT_EQ(host.LabelText(Panel + "StateLegend/Solid"), texts.Text("legend.solid"));
    EXPECT_EQ(host.LabelText(Panel + "StateLegend/Dashed"), texts.Text("legend.dashed"));
    // The solid sample is one piece, the dashed one several.
    int solid = 0;
    int dashed = 0;
    const Transform& legend = host.Find(Panel + "StateLegend")->GetTransform();
    for (std::size_t i = 0; i < legend.ChildCount(); ++i) {
        solid += legend.GetChild(i).Object().Name() == "SolidSample";
        dashed += legend.GetChild(i).Object().Name() == "DashedSample";
    }
    EXPECT_EQ(solid, 1);
    EXPECT_GT(dashed, 1);
}

} // namespace
