/*
 * Keeps the expected peak text in step with the board by checking the choice every frame, but runs
 * the model only when the choice, the weight or the chosen state differs from the last one shown.
 * Showing the screen forces a rewrite.
 */
#include "app/board/ExpectedPeak.hpp"

#include "app/run/BloodGraph.hpp"
#include "app/tools/RunFigures.hpp"

#include "pktable/DrugBloodContent.hpp"
#include "platform/ui/TextLabel.hpp"
#include "screens/mainboard/MainBoard.hpp"
#include "simulation/SimuManager.hpp"
#include "substance/BloodFigures.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <string>

using namespace Quillon::Substance;

void ExpectedPeak::OnShow() {
    Refresh(true);
}

void ExpectedPeak::OnFrame() {
    Refresh(false);
}

void ExpectedPeak::Refresh(bool force) {
    const SimuManager* session = SimuManager::Instance().Get();
    const MainBoard* board = _e.board.Get();
    platform::TextLabel* value = _e.value.Get();
    // Returning before _shown is updated lets a later frame try again once all three are there.
    if (session == nullptr || board == nullptr || value == nullptr) {
        return;
    }
    const Objective& choice = session->userMainBoardParams;
    const bool chosen = board->HasSelectDrug() && board->HasSelectGalenicForm() &&
                        board->HasSelectDose() && choice.dosePA > 0;
    const float weight = PatientWeightKg(*session);
    const std::tuple<int, int, int, float, bool> now{static_cast<int>(choice.drugType),
                                                     static_cast<int>(choice.galenicForm),
                                                     choice.dosePA, weight, chosen};
    if (!force && now == _shown) {
        return;
    }
    // Stored before the checks below, so that an incomplete choice clears the text once instead of
    // on every frame.
    _shown = now;
    const auto scenario = MakeScenario(choice.galenicForm, choice.drugType);
    const auto run = RunParametersFor(choice.galenicForm, choice.drugType);
    if (!chosen || !scenario || !run) {
        value->SetText("");
        return;
    }
    const BloodFigures figures = ReadBloodFigures(
        *scenario, static_cast<int>(run->maxDuration), static_cast<float>(choice.dosePA),
        BuiltInBloodContent().For(choice.drugType), weight);
    // The model gets the exact weight, while the text drops its decimals: 62.8 is written as 62.
    value->SetText(
        Fill(figures.crossesToxic ? _e.toxicFormat : _e.format,
             {MgPerLText(figures.cmaxMgPerL), std::to_string(static_cast<int>(weight))}));
}
