// The drug in the blood through the app scene: the board's expected peak, the graphs' blood
// reading with its window, toxic line and mg/L scale, the cursor's concentration and the key
// figures, each against the model's own numbers for the case's patient.
#include "AppRun.hpp"
#include "SettlePopups.hpp"
#include "app/AppContent.hpp"
#include "app/run/BloodGraph.hpp"
#include "app/tools/CurveCursor.hpp"
#include "app/tools/RunFigures.hpp"
#include "app/ui/LinkButtons.hpp"

#include "pktable/DrugBloodContent.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "substance/BloodFigures.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace platform;
using namespace Quillon::Substance;

const std::string Board = "Canvas/MainBoardClass/Choices/";
const std::string EndPlot = "Canvas/End/Curves/Plot/";
const std::string RunPanel = "Canvas/Simulation/Amounts/";

struct Case {
    int number;
    DrugType drug;
    GalenicForm form;
    float slider;
    int doseMg;
    float weightKg;
    bool toxic;
};

// Case 1's right answer and the board's largest Phormine dose, an overdose; case 2's right
// answer; case 4's child given the board's largest Patarémacol dose by injection; the Phormine
// tablet, which never reaches the blood.
const Case Cases[] = {
    {1, DrugType::Phormine, GalenicForm::Intravenous_Injection, 5, 50, 80, false},
    {1, DrugType::Phormine, GalenicForm::Intravenous_Injection, 20, 200, 80, true},
    {2, DrugType::Patarémacol, GalenicForm::Tablet, 10, 1000, 75, false},
    {4, DrugType::Patarémacol, GalenicForm::Intravenous_Injection, 20, 2000, 47, true},
    {1, DrugType::Phormine, GalenicForm::Tablet, 20, 200, 80, false},
};

BloodFigures Expected(const Case& c) {
    const auto scenario = MakeScenario(c.form, c.drug);
    return ReadBloodFigures(
        *scenario, static_cast<int>(RunParametersFor(c.form, c.drug)->maxDuration),
        static_cast<float>(c.doseMg), BuiltInBloodContent().For(c.drug), c.weightKg);
}

class BloodGraphTest : public ::testing::TestWithParam<Case> {};

TEST_P(BloodGraphTest, BoardGraphsCursorAndFiguresReadTheCasesPatient) {
    const Case& c = GetParam();
    const AppContent& texts = FrenchAppContent();
    const BloodFigures expected = Expected(c);
    UiTestHost host;
    AppRun::Load(host);
    ASSERT_TRUE(host.Click("Canvas/Entry/ClassEntry"));
    ASSERT_TRUE(host.Click("Canvas/Objective/Objective" + std::to_string(c.number)));

    // The board: the dose over 6 L keeps its value under its honest name; the expected peak
    // shows once drug, form and dose are chosen.
    EXPECT_EQ(host.LabelText(Board + "ConcentrationHeading"), texts.Text("board.concentration"));
    ASSERT_TRUE(host.Click(Board + AppRun::DrugButton(c.drug)));
    host.Step();
    EXPECT_EQ(host.LabelText(Board + "ExpectedPeak"), "");
    ASSERT_TRUE(host.Click(Board + AppRun::FormButton(c.form)));
    host.FindComponent<Slider>(Board + "DoseSlider")->SetValue(c.slider);
    host.Step();
    EXPECT_EQ(host.LabelText(Board + "Concentration"), std::to_string(c.doseMg / 6) + " mg/L");
    EXPECT_EQ(
        host.LabelText(Board + "ExpectedPeak"),
        Fill(texts.Text(c.toxic ? "board.expectedPeakToxic" : "board.expectedPeakValue"),
             {MgPerLText(expected.cmaxMgPerL), std::to_string(static_cast<int>(c.weightKg))}));
    ASSERT_TRUE(host.Click(Board + "StartButton"));
    if (host.Find("Canvas/OverdoseWarning")->ActiveInHierarchy()) {
        SettlePopups(host);
        ASSERT_TRUE(host.Click("Canvas/OverdoseWarning/Card/ContinueButton"));
        SettlePopups(host);
    }
    ASSERT_TRUE(host.Click("Canvas/Summary/Choice/StartButton"));
    ASSERT_NO_FATAL_FAILURE(AppRun::FinishRun(host));
    EXPECT_EQ(expected.crossesToxic, c.toxic);

    // The end screen's graph in its blood reading: the amounts give way to the concentration,
    // whose scale tops the peak; the toxic line shows where the scale reaches it.
    const std::string graph = EndPlot + "Graph/";
    ASSERT_TRUE(host.Click(EndPlot + "GraphReading/" + LinkButtons::ButtonName("reading")));
    EXPECT_TRUE(host.Find(graph + "Blood")->ActiveInHierarchy());
    EXPECT_FALSE(host.Find(graph + "LiberatedCurve")->ActiveInHierarchy());
    EXPECT_EQ(host.LabelText(EndPlot + "GraphUnit"), texts.Text("simulation.inBlood"));
    const std::optional<SessionBlood> blood = CurrentBlood();
    ASSERT_TRUE(blood.has_value());
    EXPECT_EQ(blood->weightKg, c.weightKg);
    const float top = BloodScaleTop(*blood);
    EXPECT_GT(top, expected.cmaxMgPerL);
    EXPECT_EQ(host.LabelText(EndPlot + "Percent4"), MgPerLText(top));
    EXPECT_EQ(host.Find(graph + "Blood/Toxic")->ActiveInHierarchy(),
              BuiltInBloodContent().For(c.drug).toxicMgPerL <= top);
    if (c.toxic) {
        EXPECT_TRUE(host.Find(graph + "Blood/Toxic")->ActiveInHierarchy());
    }
    const auto* curve = host.FindComponent<PolylineShape>(graph + "Blood/BloodCurve");
    ASSERT_NE(curve, nullptr);
    float highest = 0;
    for (const PolylinePoint& point : curve->Points()) {
        highest = std::max(highest, point.point.y);
    }
    const float unitsHigh = 200; // the run's graph units the end screen stretches
    EXPECT_NEAR(highest / unitsHigh, expected.cmaxMgPerL / top, 0.01f);

    // The cursor reads the concentration at its minute, its dot on the blood curve.
    auto* cursor = host.FindComponent<CurveCursor>(graph + "Cursor");
    ASSERT_NE(cursor, nullptr);
    cursor->PinAt(std::max(expected.tmaxMinute, 1));
    host.Step();
    EXPECT_EQ(host.LabelText(graph + "Cursor/Readout/BloodValue"),
              Fill(texts.Text("cursor.blood"), {MgPerLText(expected.cmaxMgPerL)}));
    EXPECT_TRUE(host.Find(graph + "Cursor/BloodDot")->ActiveInHierarchy());
    EXPECT_FALSE(host.Find(graph + "Cursor/LiberatedDot")->ActiveInHierarchy());

    // The key figures give the peak for this patient.
    ASSERT_TRUE(host.Click("Canvas/End/Run/FiguresButton"));
    const std::string kg = std::to_string(static_cast<int>(c.weightKg));
    EXPECT_EQ(host.LabelText("Canvas/End/Run/Figures/BloodPeak"),
              expected.cmaxMgPerL > 0
                  ? Fill(texts.Text("figures.bloodPeak"),
                         {MgPerLText(expected.cmaxMgPerL), ClockText(expected.tmaxMinute), kg})
                  : Fill(texts.Text("figures.bloodPeakNever"), {kg}));
    EXPECT_EQ(host.LabelText("Canvas/End/Run/Figures/BloodWindow"),
              Fill(texts.Text(c.toxic ? "figures.bloodWindowToxic" : "figures.bloodWindow"),
                   {ClockText(expected.minutesInWindow)}));

    // And back to the percent of the dose.
    ASSERT_TRUE(host.Click(EndPlot + "GraphReading/" + LinkButtons::ButtonName("reading")));
    EXPECT_FALSE(host.Find(graph + "Blood")->ActiveInHierarchy());
    EXPECT_TRUE(host.Find(graph + "LiberatedCurve")->ActiveInHierarchy());
    EXPECT_EQ(host.LabelText(EndPlot + "Percent4"), "100");
    EXPECT_EQ(host.LabelText(EndPlot + "GraphUnit"), texts.Text("simulation.percentOfDose"));
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

INSTANTIATE_TEST_SUITE_P(Runs, BloodGraphTest, ::testing::ValuesIn(Cases));

} // namespace
