// Reading the curves through the app scene, over all eight runs: the cursor on the simulation
// screen's graph and on the end screen's follows the pointer and the arrow keys along time, pins
// on a click, and shows the minute and the four amounts the table tool prints at that minute.
#include "AppRun.hpp"
#include "app/CurveCursor.hpp"

#include "pktable/PkTable.hpp"
#include "platform/ui/TextLabel.hpp"
#include "simulation/Amounts.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <tuple>

namespace {

using namespace platform;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;

const std::string SimulationCursor = "Canvas/Simulation/Amounts/Graph/Cursor";
const std::string EndCursor = "Canvas/End/Curves/Graph/Cursor";
const std::string SimulationGraph = "Canvas/Simulation/Amounts/Graph";
const std::string EndGraph = "Canvas/End/Curves/Graph";

// The four whole percents `pktable curves FORM DRUG` prints at minute, in amount order.
std::vector<std::string> TableRow(DrugType drug, GalenicForm form, int minute) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(Quillon::Substance::RunPkTable(
                  {"curves", AppRun::FormWord(form), AppRun::DrugWord(drug), "--from",
                   std::to_string(minute), "--to", std::to_string(minute)},
                  out, err),
              0);
    std::istringstream lines(out.str());
    std::string header;
    std::string row;
    std::getline(lines, header);
    std::getline(lines, row);
    std::vector<std::string> cells;
    std::istringstream cellStream(row);
    for (std::string cell; std::getline(cellStream, cell, ',') && cells.size() < 5;) {
        cells.push_back(cell);
    }
    EXPECT_EQ(cells.size(), 5u) << row;
    EXPECT_EQ(cells.front(), std::to_string(minute));
    return {cells.begin() + 1, cells.end()};
}

class CurveCursorTest : public ::testing::TestWithParam<std::tuple<DrugType, GalenicForm>> {
protected:
    void SetUp() override {
        AppRun::Load(host);
        std::tie(drug, form) = GetParam();
        AppRun::StartRun(host, drug, form);
        session = SimuManager::Instance().Get();
    }

    // The readout shows the minute as hours and minutes and the table's four values.
    void ExpectReadout(const std::string& cursor, int minute) {
        SCOPED_TRACE(cursor + " at minute " + std::to_string(minute));
        const auto* component = host.FindComponent<CurveCursor>(cursor);
        ASSERT_NE(component, nullptr);
        ASSERT_EQ(component->Minute(), minute);
        ASSERT_TRUE(host.Find(cursor + "/Readout")->ActiveInHierarchy());
        char clock[32];
        std::snprintf(clock, sizeof clock, "%d\u00a0h\u00a0%02d", minute / 60, minute % 60);
        EXPECT_EQ(host.LabelText(cursor + "/Readout/Time"), clock);
        const std::vector<std::string> row = TableRow(drug, form, minute);
        int index = 0;
        for (const Amount& amount : Amounts) {
            const std::string path = cursor + "/Readout/" + std::string(amount.name) + "Value";
            const std::string text = host.LabelText(path).value_or("");
            const std::string expected = row[static_cast<std::size_t>(index++)] + "\u00a0%";
            EXPECT_EQ(text.substr(text.size() - std::min(text.size(), expected.size())), expected)
                << amount.name << ": " << text;
            EXPECT_NE(text.find(" : "), std::string::npos) << text;
            EXPECT_EQ(host.FindComponent<TextLabel>(path)->color, amount.color) << amount.name;
        }
    }

    int MinuteAtFraction(float fraction) const {
        return static_cast<int>(std::nearbyint(fraction * session->maxDuration));
    }

    UiTestHost host;
    DrugType drug{};
    GalenicForm form{};
    SimuManager* session = nullptr;
};

TEST_P(CurveCursorTest, FollowsThePointerAndTheKeysAndPinsOnBothGraphs) {
    // Nothing is read before the pointer comes over the graph.
    EXPECT_FALSE(host.Find(SimulationCursor + "/Readout")->ActiveInHierarchy());
    AppRun::RunUntil(host, session->maxDuration / 2);
    const int now = static_cast<int>(session->curDuration);
    ASSERT_GT(now, MinuteAtFraction(0.3f));

    // Hovering a point drawn: its minute; past the minutes drawn: the last one; the very left:
    // minute 0.
    host.MovePointerTo(*host.ScreenPoint(SimulationGraph, {0.3f, 0.5f}));
    host.Step();
    ExpectReadout(SimulationCursor, MinuteAtFraction(0.3f));
    host.MovePointerTo(*host.ScreenPoint(SimulationGraph, {0.95f, 0.5f}));
    host.Step();
    ExpectReadout(SimulationCursor, now);
    host.MovePointerTo(*host.ScreenPoint(SimulationGraph, {0.0f, 0.5f}));
    host.Step();
    ExpectReadout(SimulationCursor, 0);
    host.Unhover();
    host.Step();
    EXPECT_FALSE(host.Find(SimulationCursor + "/Readout")->ActiveInHierarchy());

    // A click pins: the cursor stays when the pointer leaves and while the run goes on.
    ASSERT_TRUE(host.Find(SimulationCursor) != nullptr);
    host.ClickAt(*host.ScreenPoint(SimulationGraph, {0.2f, 0.5f}));
    host.Unhover();
    session->ResumeSimu();
    host.Step(0.05f, 5);
    session->PauseSimu();
    ExpectReadout(SimulationCursor, MinuteAtFraction(0.2f));
    EXPECT_TRUE(host.FindComponent<CurveCursor>(SimulationCursor)->Pinned());

    // The arrows move it pinned: ten minutes, one with Shift; never before minute 0.
    ASSERT_TRUE(host.Select(SimulationCursor));
    host.PressKey(Key::Right);
    ExpectReadout(SimulationCursor, MinuteAtFraction(0.2f) + CurveCursor::KeyStep);
    for (int i = 0; i < 200; ++i) {
        host.PressKey(Key::Left);
    }
    ExpectReadout(SimulationCursor, 0);

    // On the end screen, the whole run: the very right is the last minute.
    AppRun::FinishRun(host);
    const int last = static_cast<int>(session->maxDuration);
    host.MovePointerTo(*host.ScreenPoint(EndGraph, {1.0f, 0.5f}));
    host.Step();
    ExpectReadout(EndCursor, last);
    host.MovePointerTo(*host.ScreenPoint(EndGraph, {0.5f, 0.5f}));
    host.Step();
    ExpectReadout(EndCursor, MinuteAtFraction(0.5f));
    ASSERT_TRUE(host.Select(EndCursor));
    for (int i = 0; i < 200; ++i) {
        host.PressKey(Key::Right);
    }
    ExpectReadout(EndCursor, last);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

INSTANTIATE_TEST_SUITE_P(EveryRun, CurveCursorTest,
                         ::testing::Combine(::testing::ValuesIn(Quillon::Substance::DrugTypes),
                                            ::testing::ValuesIn(Quillon::Substance::GalenicForms)),
                         [](const auto& info) {
                             return AppRun::RunName(std::get<0>(info.param),
                                                    std::get<1>(info.param));
                         });

} // namespace
