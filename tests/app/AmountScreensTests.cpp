// The four amounts as the learner reads them on both screens of a run, over all eight runs: each
// row's gauge and each curve follow their own amount of the model, the end screen redraws the
// simulation's curves under the same names, and an amount's name, row, curves, legend and
// particles share one colour, which no other amount has.
#include "AppPages.hpp"
#include "AppRun.hpp"
#include "app/AppContent.hpp"

#include "particles/Particle.hpp"
#include "platform/gfx/Material.hpp"
#include "platform/gfx/Mesh.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "simulation/Amounts.hpp"
#include "simulation/SimuManager.hpp"
#include "simulation/SimuView.hpp"
#include "substance/Objective.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace {

using namespace platform;
using namespace AppPages;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::GalenicScenario;
using Quillon::Substance::ParticleState;

// What each amount is, written out here rather than read from the app's table, so that a table
// or a screen that swaps two amounts is caught.
struct Expected {
    const char* name;
    const char* textKey;
    ParticleState state;
    float (GalenicScenario::*percentage)(float, bool) const;
    bool dashed;
};

const Expected Rows[] = {
    {"Liberated", "simulation.liberated", ParticleState::Liberated,
     &GalenicScenario::TotalPercentageReleased, false},
    {"Absorbed", "simulation.absorbed", ParticleState::Absorbed,
     &GalenicScenario::TotalPercentageAbsorbed, false},
    {"Degraded", "simulation.degraded", ParticleState::Degraded,
     &GalenicScenario::TotalPercentageDegraded, true},
    {"Eliminated", "simulation.eliminated", ParticleState::Eliminated,
     &GalenicScenario::TotalPercentageEliminated, true},
};

// The colour a particle shows at its centre: its material's tint over its mesh's first vertex.
Color ColourOf(const Renderer& renderer) {
    const Vector4 tint = renderer.sharedMaterial->GetVector("_Color").value_or(Vector4());
    const Color centre =
        renderer.mesh->colors.empty() ? Color::White() : renderer.mesh->colors.front();
    return {tint.x * centre.r, tint.y * centre.g, tint.z * centre.b, tint.w * centre.a};
}

class AmountScreensTest : public ::testing::TestWithParam<std::tuple<DrugType, GalenicForm>> {
protected:
    void SetUp() override {
        AppRun::Load(host);
        session = SimuManager::Instance().Get();
        ASSERT_NE(session, nullptr);
        const auto [drug, form] = GetParam();
        ASSERT_NO_FATAL_FAILURE(AppRun::StartRun(host, drug, form));
        ASSERT_EQ(session->userMainBoardParams.drugType, drug);
        ASSERT_EQ(session->userMainBoardParams.galenicForm, form);
        view = host.FindComponent<SimuView>(SimulationPage::Root);
        ASSERT_NE(view, nullptr);
    }

    float Percentage(const Expected& row, float minute, bool rounded) const {
        return (session->currentScenario.get()->*row.percentage)(minute, rounded);
    }

    // Each gauge shows its own amount at the minute the screen is on.
    void ExpectGaugesAtCurrentMinute() {
        const float minute = session->curDuration;
        for (const Expected& row : Rows) {
            const float expected = Percentage(row, minute, true) / 100.0f;
            EXPECT_NEAR(host.SliderValue(SimulationPage::LegendSlider(row.name)).value_or(-1),
                        std::min(expected, 1.0f), 1e-5f)
                << row.name << " gauge at minute " << minute;
        }
    }

    // While the pointer rests on a row, the particles shown are those of its amount, in its
    // colour.
    void ExpectRowsShowTheirParticles(std::set<ParticleState>& seen) {
        session->PauseSimu();
        // The states present now: an eliminated particle may leave the scene before its row
        // is hovered.
        for (const Ref<Particle>& particle : *session->ThreeDParticleList) {
            if (particle) {
                seen.insert(AmountOf(particle->ParticleState()).state);
            }
        }
        for (const Expected& row : Rows) {
            ASSERT_TRUE(host.Hover(SimulationPage::Legend(row.name)));
            // One short frame: an eliminated particle leaves the scene soon after.
            host.Step(0.01f, 1);
            const Color colour =
                host.FindComponent<TextLabel>(SimulationPage::LegendName(row.name))->color;
            for (const Ref<Particle>& particle : *session->ThreeDParticleList) {
                if (!particle || !particle->GetRenderer()->Enabled()) {
                    continue;
                }
                EXPECT_EQ(AmountOf(particle->ParticleState()).state, row.state) << row.name;
                EXPECT_EQ(ColourOf(*particle->GetRenderer()), colour) << row.name;
            }
        }
        host.Unhover();
        session->ResumeSimu();
    }

    UiTestHost host;
    SimuManager* session = nullptr;
    SimuView* view = nullptr;
};

TEST_P(AmountScreensTest, EachAmountKeepsItsValuesNameAndColourOnBothScreens) {
    // The whole run in about forty one-second frames.
    session->SetSpeed(session->maxDuration * 1.5f);
    std::set<ParticleState> seen;
    int frames = 0;
    while (!host.IsShown(EvaluationPage::Root) && frames < 100) {
        host.Step(1.0f, 1);
        if (session->curDuration < session->maxDuration) {
            ExpectGaugesAtCurrentMinute();
            ExpectRowsShowTheirParticles(seen);
        }
        ++frames;
    }
    ASSERT_TRUE(host.IsShown(EvaluationPage::Root)) << "the run never ended";
    EXPECT_GE(seen.size(), 2u) << "too few states shown to tell the rows apart";

    // Each curve point stands at a whole minute, at its own amount's share of the dose there.
    const float width = view->XOffset();
    const float height = view->YOffset();
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    for (const Expected& row : Rows) {
        const auto* curve = host.FindComponent<PolylineShape>(SimulationPage::Curve(row.name));
        ASSERT_NE(curve, nullptr) << row.name;
        ASSERT_GT(curve->PointCount(), 0u) << row.name;
        bool gaps = false;
        for (const PolylinePoint& point : curve->Points()) {
            const float minute = std::nearbyint(point.point.x / width * session->maxDuration);
            EXPECT_NEAR(point.point.y, Percentage(row, minute, false) / 100.0f * height,
                        1e-3f * height)
                << row.name << " at minute " << minute;
            gaps = gaps || point.color.a == 0;
        }
        // Dashes leave transparent points; a line has none. The app's table says the same.
        EXPECT_EQ(gaps, row.dashed) << row.name;
        EXPECT_EQ(AmountOf(row.state).curve == CurveStyle::Dashed, row.dashed) << row.name;
    }

    ASSERT_TRUE(host.Click(EvaluationPage::NextButton));
    ASSERT_TRUE(host.IsShown(EndPage::Root));
    const AppContent& texts = FrenchAppContent();
    std::set<std::tuple<float, float, float>> colours;
    for (const Expected& row : Rows) {
        SCOPED_TRACE(row.name);
        const auto* simulated = host.FindComponent<PolylineShape>(SimulationPage::Curve(row.name));
        const auto* ended = host.FindComponent<PolylineShape>(EndPage::Curve(row.name));
        ASSERT_NE(ended, nullptr);
        EXPECT_EQ(ended->SharedPoints(), simulated->SharedPoints());
        const auto* name = host.FindComponent<TextLabel>(SimulationPage::LegendName(row.name));
        const auto* legend = host.FindComponent<TextLabel>(EndPage::Legend(row.name));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(legend, nullptr);
        EXPECT_EQ(name->Text(), texts.Text(row.textKey));
        EXPECT_EQ(legend->Text(), texts.Text(row.textKey));
        EXPECT_EQ(simulated->color, name->color);
        EXPECT_EQ(ended->color, name->color);
        EXPECT_EQ(legend->color, name->color);
        colours.insert({name->color.r, name->color.g, name->color.b});
    }
    EXPECT_EQ(colours.size(), 4u) << "two amounts share a colour";
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// On screen, wherever the window puts and however it shapes the graph (upright windows draw a
// shorter one, and a window may turn during the run), each point of the released amount's curve
// stands at that amount's share of the dose on the graph's scale, on the run's screen and on the
// end screen.
TEST(AmountCurvesOnScreenTest, StandAtTheirShareOfTheGraphsScaleAtEveryWindowShape) {
    const Expected& released = Rows[0];
    const auto expectOnScale = [](UiTestHost& host, const std::string& graph,
                                  const std::string& curvePath, float maxDuration,
                                  const GalenicScenario& scenario, const Expected& row) {
        const auto* area = host.FindComponent<LayoutRect>(graph);
        const auto* curve = host.FindComponent<PolylineShape>(curvePath);
        ASSERT_NE(area, nullptr) << graph;
        ASSERT_NE(curve, nullptr) << graph;
        ASSERT_GT(curve->PointCount(), 2u) << graph;
        const UiRect scale = area->ScreenRectangle();
        for (const PolylinePoint& point : curve->Points()) {
            const Vector2 at = curve->localToScreen.Apply(point.point);
            // The point's minute from where it stands along the axis, its share from the model.
            const float share = (at.x - scale.x) / scale.width;
            const float minute = share * maxDuration;
            const float expected =
                scale.y + scale.height * (1 - (scenario.*row.percentage)(minute, false) / 100);
            EXPECT_NEAR(at.y, expected, 1.5f) << graph << " at minute " << minute;
        }
    };
    for (const auto& [window, turned] : {std::pair{Vector2{1280, 720}, Vector2{720, 1280}},
                                         std::pair{Vector2{800, 1280}, Vector2{1280, 800}}}) {
        SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
        UiTestHost host;
        AppRun::Load(host, window);
        ASSERT_NO_FATAL_FAILURE(AppRun::StartRun(host, DrugType::Patarémacol, GalenicForm::Tablet));
        ASSERT_NO_FATAL_FAILURE(AppRun::RunUntil(host, 240));
        SimuManager* session = SimuManager::Instance().Get();
        const GalenicScenario& scenario = *session->currentScenario;
        expectOnScale(host, SimulationPage::Graph, SimulationPage::Curve(released.name),
                      session->maxDuration, scenario, released);
        // Turned: the points drawn so far keep their place on the scale.
        host.Backend().SetScreenSize(turned);
        host.Step(0.1f, 3);
        expectOnScale(host, SimulationPage::Graph, SimulationPage::Curve(released.name),
                      session->maxDuration, scenario, released);
        ASSERT_NO_FATAL_FAILURE(AppRun::FinishRun(host));
        host.Step(0.1f, 3);
        expectOnScale(host, EndPage::Graph, EndPage::Curve(released.name), session->maxDuration,
                      scenario, released);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRun, AmountScreensTest,
                         ::testing::Combine(::testing::ValuesIn(Quillon::Substance::DrugTypes),
                                            ::testing::ValuesIn(Quillon::Substance::GalenicForms)),
                         [](const auto& info) {
                             return Quillon::Substance::EnumName(std::get<1>(info.param)) + "_" +
                                    (std::get<0>(info.param) == DrugType::Phormine ? "Phormine"
                                                                                   : "Pataremacol");
                         });

} // namespace
