// The end screen's key figures over all eight runs, read against the table tool's columns for the
// run: the highest whole percent absorbed and its first minute, the first minutes half the dose
// was released and eliminated, and the particles' shares in urine and faeces at the end; each
// line links its word to the glossary.
#include "AppRun.hpp"
#include "SettlePopups.hpp"
#include "app/AppContent.hpp"
#include "app/tools/RunFigures.hpp"

#include "pktable/PkTable.hpp"
#include "platform/ui/TextLabel.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <tuple>

namespace {

using namespace platform;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;

using AppPages::DefinitionPage;
using AppPages::EndPage;

struct TableFigures {
    int peak = 0;
    int peakMinute = 0;
    std::optional<int> halfReleased;
    std::optional<int> halfEliminated;
    int urinary = 0;
    int fecal = 0;
};

// The figures as a teacher would take them from `pktable curves` over the run's minutes.
TableFigures FromTable(DrugType drug, GalenicForm form, int duration) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(
        Quillon::Substance::RunPkTable({"curves", AppRun::FormWord(form), AppRun::DrugWord(drug),
                                        "--to", std::to_string(duration)},
                                       out, err),
        0);
    TableFigures figures;
    std::istringstream lines(out.str());
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream cellStream(line);
        for (std::string cell; std::getline(cellStream, cell, ',');) {
            cells.push_back(cell);
        }
        const int minute = std::stoi(cells[0]);
        if (std::stoi(cells[2]) > figures.peak) {
            figures.peak = std::stoi(cells[2]);
            figures.peakMinute = minute;
        }
        // The whole percents, as the cursor reads them off the curves.
        if (!figures.halfReleased && std::stoi(cells[1]) >= 50) {
            figures.halfReleased = minute;
        }
        if (!figures.halfEliminated && std::stoi(cells[4]) >= 50) {
            figures.halfEliminated = minute;
        }
        figures.urinary = std::stoi(cells[13]) * 2;
        figures.fecal = std::stoi(cells[14]) * 2;
    }
    return figures;
}

class RunFiguresTest : public ::testing::TestWithParam<std::tuple<DrugType, GalenicForm>> {};

TEST_P(RunFiguresTest, TheEndScreenGivesTheRunsFiguresAsTheTableHasThem) {
    UiTestHost host;
    AppRun::Load(host);
    const auto [drug, form] = GetParam();
    AppRun::StartRun(host, drug, form);
    AppRun::FinishRun(host);
    SimuManager* session = SimuManager::Instance().Get();
    const int duration = static_cast<int>(session->maxDuration);
    const int dose = session->userMainBoardParams.dosePA;

    // Hidden until asked for; the switch shows them in place of the summary, and back.
    EXPECT_FALSE(host.Find(EndPage::Figure("Peak"))->ActiveInHierarchy());
    const AppContent& texts = FrenchAppContent();
    ASSERT_TRUE(host.Click(EndPage::FiguresButton));
    ASSERT_TRUE(host.Find(EndPage::Figure("Peak"))->ActiveInHierarchy());
    EXPECT_EQ(host.LabelText(EndPage::FiguresLabel), texts.Text("figures.hide"));

    const TableFigures expected = FromTable(drug, form, duration);
    EXPECT_LE(expected.urinary + expected.fecal, 100);
    // Phormine swallowed as a tablet is destroyed in the stomach: nothing is absorbed.
    EXPECT_EQ(expected.peak == 0, drug == DrugType::Phormine && form == GalenicForm::Tablet);
    // Only an injection puts the whole dose in the blood in the first minute.
    EXPECT_EQ(expected.peakMinute <= 1 && expected.peak > 0,
              form == GalenicForm::Intravenous_Injection);
    EXPECT_EQ(
        host.LabelText(EndPage::Figure("Peak")),
        expected.peak > 0
            ? Fill(texts.Text(expected.peakMinute <= 1 ? "figures.peakAtOnce" : "figures.peak"),
                   {std::to_string(expected.peak), std::to_string(DoseShareMg(expected.peak, dose)),
                    ClockText(expected.peakMinute)})
            : texts.Text("figures.peakNever"));
    EXPECT_EQ(host.LabelText(EndPage::Figure("HalfReleased")),
              expected.halfReleased
                  ? Fill(texts.Text("figures.halfReleased"), {ClockText(*expected.halfReleased)})
                  : texts.Text("figures.halfReleasedNever"));
    EXPECT_EQ(host.LabelText(EndPage::Figure("HalfEliminated")),
              expected.halfEliminated ? Fill(texts.Text("figures.halfEliminated"),
                                             {ClockText(*expected.halfEliminated)})
                                      : texts.Text("figures.halfEliminatedNever"));
    EXPECT_EQ(host.LabelText(EndPage::Figure("Shares")),
              Fill(texts.Text("figures.shares"),
                   {std::to_string(expected.urinary), std::to_string(expected.fecal)}));

    // Each line's word opens its definition.
    for (const auto& [line, entry] :
         {std::pair{"Peak", "absorption"}, std::pair{"HalfReleased", "liberation"},
          std::pair{"HalfEliminated", "elimination"}, std::pair{"Shares", "elimination"}}) {
        ASSERT_TRUE(host.ClickLink(EndPage::Figure(line), entry)) << line;
        SettlePopups(host);
        EXPECT_TRUE(host.Find(DefinitionPage::Root)->ActiveInHierarchy()) << line;
        EXPECT_NE(host.LabelText(DefinitionPage::Description).value_or(""), "") << line;
        host.PressKey(Key::Escape);
        SettlePopups(host);
        EXPECT_FALSE(host.Find(DefinitionPage::Root)->ActiveInHierarchy()) << line;
    }
    ASSERT_TRUE(host.Click(EndPage::FiguresButton));
    EXPECT_FALSE(host.Find(EndPage::Figure("Peak"))->ActiveInHierarchy());
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

INSTANTIATE_TEST_SUITE_P(EveryRun, RunFiguresTest,
                         ::testing::Combine(::testing::ValuesIn(Quillon::Substance::DrugTypes),
                                            ::testing::ValuesIn(Quillon::Substance::GalenicForms)),
                         [](const auto& info) {
                             return AppRun::RunName(std::get<0>(info.param),
                                                    std::get<1>(info.param));
                         });

// Half the dose is reached at the first minute the cursor reads 50 %, not when the unrounded
// amount does: the figure and the cursor give one minute (2 h 28, not 2 h 30).
TEST(RunFiguresRuleTest, HalfTheDoseIsTheMinuteTheCursorFirstReadsFifty) {
    using Quillon::Substance::MakeScenario;
    const struct {
        GalenicForm form;
        DrugType drug;
        int released;
        int eliminated;
    } runs[] = {
        {GalenicForm::Tablet, DrugType::Patarémacol, 27, 148},
        {GalenicForm::Intravenous_Injection, DrugType::Phormine, 1, 237},
        {GalenicForm::Suppository, DrugType::Phormine, 54, 345},
    };
    for (const auto& run : runs) {
        const auto scenario = MakeScenario(run.form, run.drug);
        ASSERT_NE(scenario, nullptr);
        const RunFigures figures = FiguresOf(*scenario, 1439);
        EXPECT_EQ(figures.halfReleasedMinute, run.released) << AppRun::RunName(run.drug, run.form);
        EXPECT_EQ(figures.halfEliminatedMinute, run.eliminated)
            << AppRun::RunName(run.drug, run.form);
        EXPECT_EQ(Quillon::Substance::RoundedAmountsAt(*scenario, run.eliminated).eliminated, 50);
        EXPECT_LT(Quillon::Substance::RoundedAmountsAt(*scenario, run.eliminated - 1).eliminated,
                  50);
    }
}

// A share of the dose in milligrams is rounded, halves to the even neighbour, never cut.
TEST(DoseShareMgTest, RoundsHalvesToEven) {
    const struct {
        int percent, dose, mg;
    } cases[] = {{76, 30, 23}, {25, 10, 2}, {35, 10, 4},  {50, 1, 0},        {150, 1, 2},
                 {1, 49, 0},   {1, 51, 1},  {0, 1000, 0}, {100, 1000, 1000}, {33, 999, 330}};
    for (const auto& c : cases) {
        EXPECT_EQ(DoseShareMg(c.percent, c.dose), c.mg) << c.percent << " % of " << c.dose;
    }
}

// Minutes as hours and minutes, the hours unpadded and the minutes on two digits.
TEST(ClockTextTest, WritesHoursAndTwoDigitMinutes) {
    for (const auto& [minute, text] :
         {std::pair{0, "0\u00a0h\u00a000"}, std::pair{125, "2\u00a0h\u00a005"},
          std::pair{60, "1\u00a0h\u00a000"}, std::pair{1439, "23\u00a0h\u00a059"}}) {
        EXPECT_EQ(ClockText(minute), text) << minute;
    }
}

} // namespace
