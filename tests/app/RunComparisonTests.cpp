// Comparing forms through the app scene: after "Nouveau choix" the end screen draws the earlier
// runs faded under the current one, for the amount chosen, up to three, the most recent first,
// never the current run itself; the saved report draws and names them too.
#include "AppRun.hpp"
#include "SettlePopups.hpp"
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/tools/ReportSaver.hpp"
#include "app/tools/RunComparison.hpp"
#include "app/tools/RunReport.hpp"
#include "screens/entry/ChoiceRecall.hpp"
#include "simulation/SimuView.hpp"

#include "platform/gfx/Polyline.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"
#include "substance/Objective.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace platform;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::Objective;
using Quillon::Substance::ParticleState;

const std::string Graph = "Canvas/End/Curves/Plot/Graph/";

class RunComparisonTest : public ::testing::Test {
protected:
    void SetUp() override { AppRun::Load(host); }

    // A run from the board (or the entry screen for the first) to the end screen.
    void Run(DrugType drug, GalenicForm form, bool first = false) {
        if (!first) {
            ASSERT_TRUE(host.Click("Canvas/End/Actions/MainBoardButton"));
            host.Step(0.1f, 3);
        }
        AppRun::StartRun(host, drug, form, first);
        AppRun::FinishRun(host);
    }

    RunComparison& Comparison() { return *host.FindComponent<RunComparison>("Canvas/End"); }

    std::string Title(DrugType drug, GalenicForm form) const {
        return RunTitle(FrenchAppContent().table,
                        {drug, form, 0, SimuManager::Instance()->userMainBoardParams.dosePA});
    }

    // Compared curve i follows the model's amount of that run along the current run's axis.
    void ExpectCurve(std::size_t i, DrugType drug, GalenicForm form, ParticleState amount) {
        SCOPED_TRACE("compared curve " + std::to_string(i));
        const auto* curve =
            host.FindComponent<PolylineShape>(Graph + "ComparedCurve" + std::to_string(i));
        ASSERT_NE(curve, nullptr);
        ASSERT_GT(curve->PointCount(), 100u);
        const auto scenario = Quillon::Substance::MakeScenario(form, drug);
        const float duration = SimuManager::Instance()->maxDuration;
        // The simulation graph's plotting area, whose units the compared curves share.
        const SimuView* view = host.FindComponent<SimuView>("Canvas/Simulation");
        ASSERT_NE(view, nullptr);
        const float width = view->XOffset();
        const float height = view->YOffset();
        for (const PolylinePoint& point : curve->Points()) {
            const float minute = std::nearbyint(point.point.x / width * duration);
            float percent = 0;
            switch (amount) {
            case ParticleState::Liberated:
                percent = scenario->TotalPercentageReleased(minute, false);
                break;
            case ParticleState::Eliminated:
                percent = scenario->TotalPercentageEliminated(minute, false);
                break;
            default:
                percent = scenario->TotalPercentageAbsorbed(minute, false);
            }
            ASSERT_NEAR(point.point.y, percent * height / 100, 0.05f) << "minute " << minute;
        }
        EXPECT_EQ(curve->color.a < 1, true) << "not faded";
        EXPECT_EQ(curve->color.r, AmountOf(amount).color.r);
    }

    // The report names the compared runs and draws their curve faded over its plot's backdrop.
    void ExpectReportDrawsCompared(ParticleState amount, std::size_t count) {
        const ReportContent content = host.FindComponent<ReportSaver>("Canvas/End")->Content();
        ASSERT_EQ(content.compared.size(), count);
        EXPECT_EQ(content.comparedAmount, amount);
        const RgbaImage image = DrawRunReport(content);
        const Color colour = AmountOf(amount).paperColor;
        const Color backdrop = Color::FromBytes(246, 248, 251);
        int faded = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.At(x, y);
                const float c[] = {colour.r, colour.g, colour.b};
                const float b[] = {backdrop.r, backdrop.g, backdrop.b};
                bool near = true;
                for (int k = 0; k < 3; ++k) {
                    near = near && std::abs(p[k] - (0.35f * c[k] + 0.65f * b[k]) * 255) < 3;
                }
                faded += near;
            }
        }
        EXPECT_GT(faded, 1500) << "no faded curve in the report";
    }

    UiTestHost host;
};

TEST_F(RunComparisonTest, EarlierRunsAreDrawnFadedForTheAmountChosen) {
    Run(DrugType::Patarémacol, GalenicForm::Tablet, true);
    EXPECT_TRUE(Comparison().ComparedRuns().empty());
    EXPECT_FALSE(host.Find(Graph + "Compared")->ActiveInHierarchy());
    EXPECT_FALSE(host.Find("Canvas/End/Curves/CompareChooser")->ActiveInHierarchy());

    Run(DrugType::Patarémacol, GalenicForm::Suppository);
    ASSERT_EQ(Comparison().ComparedRuns().size(), 1u);
    ASSERT_TRUE(host.Find(Graph + "Compared")->ActiveInHierarchy());
    EXPECT_EQ(host.LabelText(Graph + "Compared/ComparedTitle0"),
              Title(DrugType::Patarémacol, GalenicForm::Tablet));
    EXPECT_EQ(host.LabelText(Graph + "Compared/ComparedTitle1"), "");
    ExpectCurve(0, DrugType::Patarémacol, GalenicForm::Tablet, ParticleState::Absorbed);
    ExpectReportDrawsCompared(ParticleState::Absorbed, 1);
    EXPECT_EQ(host.FindComponent<PolylineShape>(Graph + "ComparedCurve1")->PointCount(), 0u);

    // Another amount: the same run's eliminated curve, its button lit.
    ASSERT_TRUE(host.Click("Canvas/End/Curves/CompareChooser/CompareEliminated"));
    ExpectCurve(0, DrugType::Patarémacol, GalenicForm::Tablet, ParticleState::Eliminated);
    EXPECT_EQ(
        host.FindComponent<Image>("Canvas/End/Curves/CompareChooser/CompareEliminated")->color,
        AppStyle::Accent);
    EXPECT_EQ(host.FindComponent<Image>("Canvas/End/Curves/CompareChooser/CompareAbsorbed")->color,
              Color::White());

    // Three earlier runs at most, the most recent first; the amount chosen stays.
    Run(DrugType::Patarémacol, GalenicForm::Intravenous_Injection);
    Run(DrugType::Patarémacol, GalenicForm::Gastro_Resistant_Tablet);
    const auto& runs = Comparison().ComparedRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].choice.galenicForm, GalenicForm::Intravenous_Injection);
    EXPECT_EQ(runs[1].choice.galenicForm, GalenicForm::Suppository);
    EXPECT_EQ(runs[2].choice.galenicForm, GalenicForm::Tablet);
    ExpectCurve(2, DrugType::Patarémacol, GalenicForm::Tablet, ParticleState::Eliminated);
    Run(DrugType::Phormine, GalenicForm::Suppository);
    ASSERT_EQ(Comparison().ComparedRuns().size(), 3u);
    EXPECT_EQ(Comparison().ComparedRuns()[2].choice.galenicForm, GalenicForm::Suppository);
    EXPECT_EQ(Comparison().ComparedRuns()[2].choice.drugType, DrugType::Patarémacol);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// The same run again, by a replay or by the same choices, is not compared with itself; the run
// it met before stays compared.
TEST_F(RunComparisonTest, ARunIsNeverComparedWithItself) {
    Run(DrugType::Phormine, GalenicForm::Intravenous_Injection, true);
    Run(DrugType::Phormine, GalenicForm::Suppository);
    ASSERT_EQ(Comparison().ComparedRuns().size(), 1u);

    ASSERT_TRUE(host.Click("Canvas/End/Actions/RedoButton"));
    SettlePopups(host);
    ASSERT_TRUE(host.Click("Canvas/RedoQuestion/Card/WithoutPopups"));
    SettlePopups(host);
    host.Step(0.1f, 3);
    AppRun::FinishRun(host);
    ASSERT_EQ(Comparison().ComparedRuns().size(), 1u);
    EXPECT_EQ(Comparison().ComparedRuns()[0].choice.galenicForm,
              GalenicForm::Intravenous_Injection);

    Run(DrugType::Phormine, GalenicForm::Intravenous_Injection);
    ASSERT_EQ(Comparison().ComparedRuns().size(), 1u);
    EXPECT_EQ(Comparison().ComparedRuns()[0].choice.galenicForm, GalenicForm::Suppository);
    EXPECT_EQ(host.LabelText(Graph + "Compared/ComparedTitle0"),
              Title(DrugType::Phormine, GalenicForm::Suppository));
}

} // namespace
