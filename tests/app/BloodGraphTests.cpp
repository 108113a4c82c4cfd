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

using namespace AppPages;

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
    ASSERT_TRUE(host.Click(EntryPage::ClassEntry));
    ASSERT_TRUE(host.Click(ObjectivePage::Case(c.number)));

    // The board: the dose over 6 L keeps its value under its honest name; the expected peak
    // shows once drug, form and dose are chosen.
    EXPECT_EQ(host.LabelText(ClassBoard.ConcentrationHeading), texts.Text("board.concentration"));
    ASSERT_TRUE(host.Click(ClassBoard.Drug(c.drug)));
    host.Step();
    EXPECT_EQ(host.LabelText(ClassBoard.ExpectedPeak), "");
    ASSERT_TRUE(host.Click(ClassBoard.Form(c.form)));
    host.FindComponent<Slider>(ClassBoard.DoseSlider)->SetValue(c.slider);
    host.Step();
    EXPECT_EQ(host.LabelText(ClassBoard.Concentration), std::to_string(c.doseMg / 6) + " mg/L");
    EXPECT_EQ(
        host.LabelText(ClassBoard.ExpectedPeak),
        Fill(texts.Text(c.toxic ? "board.expectedPeakToxic" : "board.expectedPeakValue"),
             {MgPerLText(expected.cmaxMgPerL), std::to_string(static_cast<int>(c.weightKg))}));
    ASSERT_TRUE(host.Click(ClassBoard.StartButton));
    if (host.Find(OverdosePage::Root)->ActiveInHierarchy()) {
        SettlePopups(host);
        ASSERT_TRUE(host.Click(OverdosePage::ContinueButton));
        SettlePopups(host);
    }
    ASSERT_TRUE(host.Click(SummaryPage::StartButton));
    ASSERT_NO_FATAL_FAILURE(AppRun::FinishRun(host));
    EXPECT_EQ(expected.crossesToxic, c.toxic);

    // The end screen's graph in its blood reading: the amounts give way to the concentration,
    // whose scale tops the peak; the toxic line shows where the scale reaches it.
    ASSERT_TRUE(host.Click(EndPage::GraphReading + "/" + LinkButtons::ButtonName("reading")));
    EXPECT_TRUE(host.Find(EndPage::BloodLine)->ActiveInHierarchy());
    EXPECT_FALSE(host.Find(EndPage::Curve("Liberated"))->ActiveInHierarchy());
    EXPECT_EQ(host.LabelText(EndPage::GraphUnit), texts.Text("simulation.inBlood"));
    const std::optional<SessionBlood> blood = CurrentBlood();
    ASSERT_TRUE(blood.has_value());
    EXPECT_EQ(blood->weightKg, c.weightKg);
    const float top = BloodScaleTop(*blood);
    EXPECT_GT(top, expected.cmaxMgPerL);
    EXPECT_EQ(host.LabelText(EndPage::Percent(4)), MgPerLText(top));
    EXPECT_EQ(host.Find(EndPage::ToxicLine)->ActiveInHierarchy(),
              BuiltInBloodContent().For(c.drug).toxicMgPerL <= top);
    if (c.toxic) {
        EXPECT_TRUE(host.Find(EndPage::ToxicLine)->ActiveInHierarchy());
    }
    const auto* curve = host.FindComponent<PolylineShape>(EndPage::BloodCurve);
    ASSERT_NE(curve, nullptr);
    float highest = 0;
    for (const PolylinePoint& point : curve->Points()) {
        highest = std::max(highest, point.point.y);
    }
    const float unitsHigh = 200; // the run's graph units the end screen stretches
    EXPECT_NEAR(highest / unitsHigh, expected.cmaxMgPerL / top, 0.01f);

    // The cursor reads the concentration at its minute, its dot on the blood curve.
    auto* cursor = host.FindComponent<CurveCursor>(EndPage::GraphCursor);
    ASSERT_NE(cursor, nullptr);
    cursor->PinAt(std::max(expected.tmaxMinute, 1));
    host.Step();
    EXPECT_EQ(host.LabelText(EndPage::CursorValue("Blood")),
              Fill(texts.Text("cursor.blood"), {MgPerLText(expected.cmaxMgPerL)}));
    EXPECT_TRUE(host.Find(EndPage::CursorDot("Blood"))->ActiveInHierarchy());
    EXPECT_FALSE(host.Find(EndPage::CursorDot("Liberated"))->ActiveInHierarchy());

    // The key figures give the peak for this patient.
    ASSERT_TRUE(host.Click(EndPage::FiguresButton));
    const std::string kg = std::to_string(static_cast<int>(c.weightKg));
    EXPECT_EQ(host.LabelText(EndPage::Figure("BloodPeak")),
              expected.cmaxMgPerL > 0
                  ? Fill(texts.Text("figures.bloodPeak"),
                         {MgPerLText(expected.cmaxMgPerL), ClockText(expected.tmaxMinute), kg})
                  : Fill(texts.Text("figures.bloodPeakNever"), {kg}));
    EXPECT_EQ(host.LabelText(EndPage::Figure("BloodWindow")),
              Fill(texts.Text(c.toxic ? "figures.bloodWindowToxic" : "figures.bloodWindow"),
                   {ClockText(expected.minutesInWindow)}));

    // And back to the percent of the dose.
    ASSERT_TRUE(host.Click(EndPage::GraphReading + "/" + LinkButtons::ButtonName("reading")));
    EXPECT_FALSE(host.Find(EndPage::BloodLine)->ActiveInHierarchy());
    EXPECT_TRUE(host.Find(EndPage::Curve("Liberated"))->ActiveInHierarchy());
    EXPECT_EQ(host.LabelText(EndPage::Percent(4)), "100");
    EXPECT_EQ(host.LabelText(EndPage::GraphUnit), texts.Text("simulation.percentOfDose"));
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

INSTANTIATE_TEST_SUITE_P(Runs, BloodGraphTest, ::testing::ValuesIn(Cases));

} // namespace
