// Comparing forms through the app scene: after "Nouveau choix" the end screen draws the earlier
// runs faded under the current one, for the amount chosen, up to three, the most recent first,
// never the current run itself; the saved report draws and names them too.
#include "AppRun.hpp"
#include "SettlePopups.hpp"
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/run/BloodGraph.hpp"
#include "app/tools/ReportSaver.hpp"
#include "app/tools/RunComparison.hpp"
#include "app/tools/RunComparisonLines.hpp"
#include "app/tools/RunFigures.hpp"
#include "app/tools/RunReport.hpp"
#include "screens/entry/ChoiceRecall.hpp"
#include "simulation/SimuView.hpp"

#include "platform/core/Transform.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"
#include "substance/Objective.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using namespace platform;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::Objective;
using Quillon::Substance::ParticleState;

using AppPages::EndPage;
using AppPages::SimulationPage;

class RunComparisonTest : public ::testing::Test {
protected:
    void SetUp() override { AppRun::Load(host); }

    // A run from the board (or the entry screen for the first) to the end screen.
    void Run(DrugType drug, GalenicForm form, bool first = false) {
        if (!first) {
            ASSERT_TRUE(host.Click(EndPage::MainBoardButton));
            host.Step(0.1f, 3);
        }
        AppRun::StartRun(host, drug, form, first);
        AppRun::FinishRun(host);
    }

    RunComparison& Comparison() { return *host.FindComponent<RunComparison>(EndPage::Root); }

    // The legend shown, the other hidden: under the plot, where it keeps its size, or in the
    // run's panel; none before there are runs to compare.
    std::string Legend() {
        const bool under =
            host.Find(EndPage::LegendRun(EndPage::LegendUnder, 0))->ActiveInHierarchy();
        const bool beside =
            host.Find(EndPage::LegendRun(EndPage::LegendBeside, 0))->ActiveInHierarchy();
        EXPECT_FALSE(under && beside) << "two legends";
        return under ? EndPage::LegendUnder : beside ? EndPage::LegendBeside : std::string();
    }

    std::string Title(DrugType drug, GalenicForm form) const {
        return RunTitle(FrenchAppContent().table,
                        {drug, form, 0, SimuManager::Instance()->userMainBoardParams.dosePA});
    }

    // Compared curve i follows the model's amount of that run along the current run's axis.
    void ExpectCurve(std::size_t i, DrugType drug, GalenicForm form, ParticleState amount) {
        SCOPED_TRACE("compared curve " + std::to_string(i));
        const auto* curve = host.FindComponent<PolylineShape>(EndPage::ComparedCurve(i));
        ASSERT_NE(curve, nullptr);
        ASSERT_GT(curve->PointCount(), 100u);
        const auto scenario = Quillon::Substance::MakeScenario(form, drug);
        const float duration = SimuManager::Instance()->maxDuration;
        // The simulation graph's plotting area, whose units the compared curves share.
        const SimuView* view = host.FindComponent<SimuView>(SimulationPage::Root);
        ASSERT_NE(view, nullptr);
        const float width = view->XOffset();
        const float height = view->YOffset();
        const auto percentAt = [&](float minute) {
            switch (amount) {
            case ParticleState::Liberated:
                return scenario->TotalPercentageReleased(minute, false);
            case ParticleState::Eliminated:
                return scenario->TotalPercentageEliminated(minute, false);
            default:
                return scenario->TotalPercentageAbsorbed(minute, false);
            }
        };
        // The drawn points lie on the minute by minute curve, between two minutes where the
        // line's pattern starts or stops; the gaps' points are transparent.
        std::size_t drawn = 0;
        for (const PolylinePoint& point : curve->Points()) {
            if (point.color.a == 0) {
                continue;
            }
            ++drawn;
            const float minute = point.point.x / width * duration;
            const float before = std::floor(minute + 1e-3f);
            const float share = std::clamp(minute - before, 0.0f, 1.0f);
            const float percent =
                percentAt(before) + (percentAt(before + 1) - percentAt(before)) * share;
            ASSERT_NEAR(point.point.y, percent * height / 100, 0.05f) << "minute " << minute;
        }
        EXPECT_GT(drawn, 100u);
        EXPECT_EQ(curve->color.a < 1, true) << "not faded";
        EXPECT_EQ(curve->color.r, AmountOf(amount).color.r);
    }

    // The report names the compared runs and draws their curve faded over its plot's backdrop.
    void ExpectReportDrawsCompared(ParticleState amount, std::size_t count) {
        const ReportContent content = host.FindComponent<ReportSaver>(EndPage::Root)->Content();
        ASSERT_EQ(content.compared.size(), count);
        EXPECT_EQ(content.comparedAmount, amount);
        const RgbaImage image = DrawRunReport(content);
        EXPECT_EQ(content.currentName,
                  "Cette prise : " +
                      Title(SimuManager::Instance()->userMainBoardParams.drugType,
                            SimuManager::Instance()->userMainBoardParams.galenicForm));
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
    EXPECT_EQ(Legend(), "");
    EXPECT_FALSE(host.Find(EndPage::CompareChooser)->ActiveInHierarchy());

    Run(DrugType::Patarémacol, GalenicForm::Suppository);
    ASSERT_EQ(Comparison().ComparedRuns().size(), 1u);
    const std::string legend = Legend();
    ASSERT_NE(legend, "");
    ASSERT_TRUE(host.Find(EndPage::LegendRun(legend, 1))->ActiveInHierarchy());
    EXPECT_EQ(host.LabelText(EndPage::LegendTitle(legend, 0)), "Cette prise");
    EXPECT_EQ(host.LabelText(EndPage::LegendTitle(legend, 1)),
              Title(DrugType::Patarémacol, GalenicForm::Tablet));
    EXPECT_FALSE(host.Find(EndPage::LegendRun(legend, 2))->ActiveInHierarchy());
    ExpectCurve(0, DrugType::Patarémacol, GalenicForm::Tablet, ParticleState::Absorbed);
    ExpectReportDrawsCompared(ParticleState::Absorbed, 1);
    EXPECT_EQ(host.FindComponent<PolylineShape>(EndPage::ComparedCurve(1))->PointCount(), 0u);

    // Another amount: the same run's eliminated curve, its button lit.
    ASSERT_TRUE(host.Click(EndPage::CompareBy("Eliminated")));
    ExpectCurve(0, DrugType::Patarémacol, GalenicForm::Tablet, ParticleState::Eliminated);
    EXPECT_EQ(host.FindComponent<Image>(EndPage::CompareBy("Eliminated"))->color, AppStyle::Accent);
    EXPECT_EQ(host.FindComponent<Image>(EndPage::CompareBy("Absorbed"))->color, Color::White());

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

    ASSERT_TRUE(host.Click(EndPage::RedoButton));
    SettlePopups(host);
    ASSERT_TRUE(host.Click(AppPages::RedoPage::WithoutPopups));
    SettlePopups(host);
    host.Step(0.1f, 3);
    AppRun::FinishRun(host);
    ASSERT_EQ(Comparison().ComparedRuns().size(), 1u);
    EXPECT_EQ(Comparison().ComparedRuns()[0].choice.galenicForm,
              GalenicForm::Intravenous_Injection);

    Run(DrugType::Phormine, GalenicForm::Intravenous_Injection);
    ASSERT_EQ(Comparison().ComparedRuns().size(), 1u);
    EXPECT_EQ(Comparison().ComparedRuns()[0].choice.galenicForm, GalenicForm::Suppository);
    EXPECT_EQ(host.LabelText(EndPage::LegendTitle(Legend(), 1)),
              Title(DrugType::Phormine, GalenicForm::Suppository));
}

// The lengths of a curve's inked stretches, in the area's units, from one gap to the next (the
// first and last stretches, cut by the curve's ends, left out), rounded to a tenth.
std::set<float> InkedLengths(const PolylineShape& curve, Vector2 toPixels) {
    std::set<float> lengths;
    std::vector<float> stretches{0};
    const PolylinePoint* last = nullptr;
    for (const PolylinePoint& point : curve.Points()) {
        if (point.color.a == 0) {
            if (stretches.back() > 0) {
                stretches.push_back(0);
            }
            last = nullptr;
            continue;
        }
        if (last != nullptr) {
            stretches.back() += std::hypot((point.point.x - last->point.x) * toPixels.x,
                                           (point.point.y - last->point.y) * toPixels.y);
        }
        last = &point;
    }
    for (std::size_t i = 1; i + 1 < stretches.size(); ++i) {
        lengths.insert(std::nearbyint(stretches[i] * 10) / 10);
    }
    return lengths;
}

// What the labels of a graph's reading take on screen: each inside the plot, none over another.
void ExpectLabelsApartInside(UiTestHost& host, const std::string& labels, const UiRect& plot,
                             const std::vector<std::string>& texts) {
    SCOPED_TRACE(labels);
    const SceneObject* holder = host.Find(labels);
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->ActiveInHierarchy());
    std::vector<UiRect> taken;
    std::vector<std::string> shown;
    const Transform& children = holder->GetTransform();
    for (std::size_t i = 0; i < children.ChildCount(); ++i) {
        const SceneObject& label = children.GetChild(i).Object();
        if (!label.ActiveInHierarchy()) {
            continue;
        }
        shown.push_back(label.GetComponent<TextLabel>()->Text());
        const UiRect r = label.GetComponent<LayoutRect>()->ScreenRectangle();
        EXPECT_GE(r.x, plot.x - 0.5f) << shown.back();
        EXPECT_GE(r.y, plot.y - 0.5f) << shown.back();
        EXPECT_LE(r.x + r.width, plot.x + plot.width + 0.5f) << shown.back();
        EXPECT_LE(r.y + r.height, plot.y + plot.height + 0.5f) << shown.back();
        for (const UiRect& other : taken) {
            const bool apart = r.x + r.width <= other.x || other.x + other.width <= r.x ||
                               r.y + r.height <= other.y || other.y + other.height <= r.y;
            EXPECT_TRUE(apart) << shown.back() << " covers another label";
        }
        taken.push_back(r);
    }
    EXPECT_EQ(shown, texts);
}

// Three runs compared: each its own line, in both readings, on the end screen's graph and on the
// simulation's; the labels at the curves' ends (form and dose) inside the plot and apart, at
// every text size; the legend outside the plot; the current run drawn over the others; the
// report the same.
TEST_F(RunComparisonTest, ThreeComparedRunsAreToldApart) {
    Run(DrugType::Patarémacol, GalenicForm::Tablet, true);
    Run(DrugType::Patarémacol, GalenicForm::Suppository);
    Run(DrugType::Patarémacol, GalenicForm::Intravenous_Injection);
    Run(DrugType::Patarémacol, GalenicForm::Gastro_Resistant_Tablet);
    ASSERT_EQ(Comparison().ComparedRuns().size(), 3u);
    const int dose = SimuManager::Instance()->userMainBoardParams.dosePA;
    const auto label = [dose](const char* form) {
        return std::string(form) + " " + std::to_string(dose) + "\u00a0mg";
    };
    const std::vector<std::string> endLabels{label("Gélule gastrorésistante"),
                                             label("Injection intraveineuse"),
                                             label("Suppositoire"), label("Comprimé")};

    const SceneObject* area = host.Find(EndPage::Graph);
    const UiRect plot = area->GetComponent<LayoutRect>()->ScreenRectangle();
    const Vector2 units{host.FindComponent<SimuView>(SimulationPage::Root)->XOffset(),
                        host.FindComponent<SimuView>(SimulationPage::Root)->YOffset()};
    const Vector2 size = area->GetComponent<LayoutRect>()->Rect().Size();
    const Vector2 toPixels{size.x / units.x, size.y / units.y};
    // Each compared curve inks the lengths of its own pattern, in both readings; the current
    // run's curve is whole.
    std::set<std::set<float>> styles;
    for (const bool blood : {false, true}) {
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string path =
                blood ? EndPage::ComparedBloodCurve(i) : EndPage::ComparedCurve(i);
            SCOPED_TRACE(path);
            const auto* curve = host.FindComponent<PolylineShape>(path);
            ASSERT_NE(curve, nullptr);
            std::set<float> expected;
            const std::span<const float> lengths = PatternLengths(ComparedPattern(i));
            for (std::size_t k = 0; k < lengths.size(); k += 2) {
                expected.insert(lengths[k]);
            }
            EXPECT_EQ(InkedLengths(*curve, toPixels), expected);
            styles.insert(expected);
            // The mg/L scale holds every run's peak, with room above: no curve runs flat
            // along the top.
            for (const PolylinePoint& point : curve->Points()) {
                ASSERT_TRUE(!blood || point.point.y < 0.9f * units.y) << "a curve cut at the top";
            }
        }
    }
    EXPECT_EQ(styles.size(), 3u);
    for (const PolylinePoint& point :
         host.FindComponent<PolylineShape>(EndPage::Curve("Absorbed"))->Points()) {
        ASSERT_GT(point.color.a, 0) << "the current run's curve has a gap";
    }

    // The current run over the others: its curves come after theirs, in both readings.
    const auto index = [this](const std::string& path) {
        return host.Find(path)->GetTransform().SiblingIndex();
    };
    for (std::size_t i = 0; i < 3; ++i) {
        for (const Amount& amount : Amounts) {
            EXPECT_LT(index(EndPage::ComparedCurve(i)),
                      index(EndPage::Curve(std::string(amount.name))));
        }
        EXPECT_LT(index(EndPage::ComparedBloodCurve(i)), index(EndPage::BloodCurve));
    }

    // The legend clear of the plot, a line for each run.
    const std::string shown = Legend();
    ASSERT_NE(shown, "");
    const UiRect legend = host.Find(shown)->GetComponent<LayoutRect>()->ScreenRectangle();
    EXPECT_TRUE(legend.y >= plot.y + plot.height || legend.x + legend.width <= plot.x ||
                legend.y + legend.height <= plot.y || legend.x >= plot.x + plot.width)
        << "the legend over the plot";
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(
            host.Find(EndPage::LegendRun(shown, static_cast<std::size_t>(i)))->ActiveInHierarchy());
    }

    // The labels, at 100 % and 150 %, in both readings.
    auto* reading = host.FindComponent<GraphReading>(EndPage::GraphReading);
    ASSERT_NE(reading, nullptr);
    for (const float textScale : {1.0f, 1.5f}) {
        SCOPED_TRACE("text at " + std::to_string(textScale));
        host.FindComponent<Canvas>(AppPages::CanvasRoot)->textScale = textScale;
        reading->Show(false);
        host.Step(0.1f, 3);
        EXPECT_FALSE(host.Find(EndPage::ComparedBloodLabels)->ActiveInHierarchy());
        ExpectLabelsApartInside(host, EndPage::ComparedLabels, plot, endLabels);
        reading->Show(true);
        host.Step(0.1f, 3);
        EXPECT_FALSE(host.Find(EndPage::ComparedLabels)->ActiveInHierarchy());
        EXPECT_FALSE(host.Find(EndPage::ComparedCurve(0))->ActiveInHierarchy());
        ExpectLabelsApartInside(host, EndPage::ComparedBloodLabels, plot, endLabels);
    }
    reading->Show(false);
    host.FindComponent<Canvas>(AppPages::CanvasRoot)->textScale = 1;

    // The report: its labels inside its plot and apart, each compared run in its pattern, the
    // current run's curve over theirs.
    ReportContent content = host.FindComponent<ReportSaver>(EndPage::Root)->Content();
    ASSERT_EQ(content.compared.size(), 3u);
    std::set<LinePattern> patterns;
    for (const ReportCompared& compared : content.compared) {
        patterns.insert(compared.pattern);
    }
    EXPECT_EQ(patterns.size(), 3u);
    EXPECT_EQ(patterns.count(LinePattern::Solid), 0u);
    ReportLayout layout;
    DrawRunReport(content, &layout);
    ASSERT_EQ(layout.labels.size(), 4u);
    for (std::size_t i = 0; i < layout.labels.size(); ++i) {
        const ReportLabel& l = layout.labels[i];
        EXPECT_EQ(l.text, endLabels[i]);
        EXPECT_EQ(l.current, i == 0);
        EXPECT_GE(l.x, layout.plotX);
        EXPECT_GE(l.y, layout.plotY);
        EXPECT_LE(l.x + l.width, layout.plotX + layout.plotWidth);
        EXPECT_LE(l.y + l.height, layout.plotY + layout.plotHeight);
        for (std::size_t k = 0; k < i; ++k) {
            const ReportLabel& o = layout.labels[k];
            EXPECT_TRUE(l.y + l.height <= o.y || o.y + o.height <= l.y)
                << l.text << " covers " << o.text;
        }
    }
    // An earlier run of the same curve as the current one: the current one's ink stays on top.
    content.compared[0].run.scenario = content.run.scenario;
    const RgbaImage image = DrawRunReport(content, &layout);
    const Color ink = AmountOf(content.comparedAmount).paperColor;
    const int duration = content.run.duration;
    for (int minute = 60; minute < duration; minute += 7) {
        const float percent = AmountPercent(*content.run.scenario, content.comparedAmount,
                                            static_cast<float>(minute));
        const int x =
            static_cast<int>(layout.plotX + static_cast<float>(minute) /
                                                static_cast<float>(duration) * layout.plotWidth);
        const int y =
            static_cast<int>(layout.plotY + layout.plotHeight - percent / 100 * layout.plotHeight);
        const std::uint8_t* p = image.At(x, y);
        ASSERT_NEAR(p[0], ink.r * 255, 40) << "minute " << minute;
    }

    // The simulation's graph: a fifth run, of the other drug, is drawn over the three last
    // ones, labelled.
    ASSERT_TRUE(host.Click(EndPage::MainBoardButton));
    host.Step(0.1f, 3);
    AppRun::StartRun(host, DrugType::Phormine, GalenicForm::Tablet, false);
    AppRun::RunUntil(host, 60);
    const UiRect runPlot =
        host.Find(SimulationPage::Graph)->GetComponent<LayoutRect>()->ScreenRectangle();
    const std::vector<std::string> runLabels{
        label("Gélule gastrorésistante"), label("Injection intraveineuse"), label("Suppositoire")};
    ExpectLabelsApartInside(host, SimulationPage::ComparedLabels, runPlot, runLabels);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GT(host.FindComponent<PolylineShape>(SimulationPage::ComparedCurve(i))->PointCount(),
                  100u);
        EXPECT_LT(index(SimulationPage::ComparedCurve(i)),
                  index(SimulationPage::Curve("Absorbed")));
    }
    auto* runReading = host.FindComponent<GraphReading>(SimulationPage::GraphReading);
    ASSERT_NE(runReading, nullptr);
    runReading->Show(true);
    host.Step(0.1f, 3);
    // In the blood, the runs of the other drug, on another scale, are left out.
    ExpectLabelsApartInside(host, SimulationPage::ComparedBloodLabels, runPlot, {});
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(
            host.FindComponent<PolylineShape>(SimulationPage::ComparedBloodCurve(i))->PointCount(),
            0u);
    }
    runReading->Show(false);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

} // namespace
