// Reading the curves through the app scene, over all eight runs: the cursor on the simulation
// screen's graph and on the end screen's follows the pointer and the arrow keys along time, pins
// on a click, and shows the minute and the four amounts the table tool prints at that minute.
#include "AppRun.hpp"
#include "app/tools/CurveCursor.hpp"

#include "pktable/PkTable.hpp"
#include "platform/ui/LayoutRect.hpp"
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

const std::string& SimulationCursor = AppPages::SimulationPage::GraphCursor;
const std::string& EndCursor = AppPages::EndPage::GraphCursor;
const std::string& SimulationGraph = AppPages::SimulationPage::Graph;
const std::string& EndGraph = AppPages::EndPage::Graph;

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
    // The point of a graph where a minute is read, away from the halves between two minutes
    // that a graph placed at any scale may round either way.
    Vector2 PointOfMinute(const std::string& graph, int minute) const {
        return *host.ScreenPoint(graph, {static_cast<float>(minute) / session->maxDuration, 0.5f});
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
    host.MovePointerTo(PointOfMinute(EndGraph, last / 2));
    host.Step();
    ExpectReadout(EndCursor, last / 2);
    ASSERT_TRUE(host.Select(EndCursor));
    for (int i = 0; i < 200; ++i) {
        host.PressKey(Key::Right);
    }
    ExpectReadout(EndCursor, last);
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
}

// The end screen's graph is placed scaled to the window: at every classroom size the cursor reads
// the minute under the pointer and draws its line there.
TEST(CurveCursorSizes, TheEndCursorReadsTheMinuteUnderThePointerAtEveryWindowSize) {
    for (const Vector2 size :
         {Vector2{800, 1280}, Vector2{1024, 768}, Vector2{1280, 720}, Vector2{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        UiTestHost host;
        AppRun::Load(host, size);
        AppRun::StartRun(host, DrugType::Patarémacol, GalenicForm::Tablet);
        AppRun::FinishRun(host);
        const float duration = SimuManager::Instance()->maxDuration;
        const auto* cursor = host.FindComponent<CurveCursor>(EndCursor);
        ASSERT_NE(cursor, nullptr);
        const UiRect graph = host.Find(EndGraph)->GetComponent<LayoutRect>()->ScreenRectangle();
        const auto pointOf = [&](int minute) {
            return *host.ScreenPoint(EndGraph, {static_cast<float>(minute) / duration, 0.5f});
        };
        const int last = static_cast<int>(duration);
        for (const int minute : {last / 10, last / 2, last * 9 / 10}) {
            const Vector2 point = pointOf(minute);
            host.MovePointerTo(point);
            host.Step();
            EXPECT_EQ(cursor->Minute(), minute);
            const UiRect line =
                host.Find(EndCursor + "/Line")->GetComponent<LayoutRect>()->ScreenRectangle();
            EXPECT_NEAR(line.x + line.width / 2, point.x, graph.width / duration + 1) << minute;
        }
        host.ClickAt(pointOf(last / 3));
        host.Unhover();
        host.Step();
        EXPECT_TRUE(cursor->Pinned());
        EXPECT_EQ(cursor->Minute(), last / 3);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRun, CurveCursorTest,
                         ::testing::Combine(::testing::ValuesIn(Quillon::Substance::DrugTypes),
                                            ::testing::ValuesIn(Quillon::Substance::GalenicForms)),
                         [](const auto& info) {
                             return AppRun::RunName(std::get<0>(info.param),
                                                    std::get<1>(info.param));
                         });

} // namespace
