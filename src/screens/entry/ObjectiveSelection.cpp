/*
 * Turns the choice of a clinical case into the session's objective and leaves this screen for a
 * main board. The four handlers take their entry from one fixed table and meet in
 * SetSessionObjective. That method records the objective first, then calls OpenMainBoard, which
 * reads the session's entry type to pick the board.
 */
#include "screens/entry/ObjectiveSelection.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "simulation/SimuManager.hpp"

using Quillon::Substance::DrugType;
using Quillon::Substance::EntryType;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::Objective;

Objective ObjectiveSelection::NoObjective() {
    // Only the index of -1 marks this as no case. Drug and form are ordinary values, so test with
    // IsCase rather than by comparing them.
    return Objective(DrugType::Patarémacol, GalenicForm::Tablet, -1, 0);
}

bool ObjectiveSelection::IsCase(const Objective& objective) {
    return objective.index >= 0;
}

const std::array<Objective, 4>& ObjectiveSelection::Objectives() {
    // Each entry's index equals its position in the array. The evaluation screen uses that index
    // to find the case, so a reordered entry needs a new index too.
    static const std::array<Objective, 4> objectives{
        Objective(DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50),
        Objective(DrugType::Patarémacol, GalenicForm::Tablet, 1, 1000),
        Objective(DrugType::Phormine, GalenicForm::Gastro_Resistant_Tablet, 2, 50),
        Objective(DrugType::Patarémacol, GalenicForm::Suppository, 3, 700)};
    return objectives;
}

void ObjectiveSelection::OnObjective1() {
    SetSessionObjective(Objectives()[0]);
}

void ObjectiveSelection::OnObjective2() {
    SetSessionObjective(Objectives()[1]);
}

void ObjectiveSelection::OnObjective3() {
    SetSessionObjective(Objectives()[2]);
}

void ObjectiveSelection::OnObjective4() {
    SetSessionObjective(Objectives()[3]);
}

void ObjectiveSelection::SetSessionObjective(const Objective& objective) {
    SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr) {
        // The log counts from 1 like the handlers: index 0 is reported as objective 1.
        platform::Log::Error("ObjectiveSelection: no session (SimuManager) to record objective ",
                             objective.index + 1);
        return;
    }
    session->SetSessionObjective(objective);
    OpenMainBoard();
}

void ObjectiveSelection::OpenMainBoard() {
    const SimuManager* session = SimuManager::Instance().Get();
    // A missing session counts as class entry, as does every entry type other than Free.
    const bool free = session != nullptr && session->entryType == EntryType::Free;
    const platform::Ref<platform::SceneObject>& board =
        free ? _mainBoardFreeEntry : _mainBoardClassEntry;
    if (board) {
        board->SetActive(true);
    } else {
        platform::Log::Error("ObjectiveSelection: the ", free ? "free" : "class",
                             "-entry main board is not set");
    }
    Object().SetActive(false);
}

void ObjectiveSelection::SetMainBoards(platform::SceneObject* classEntry,
                                       platform::SceneObject* freeEntry) {
    _mainBoardClassEntry = classEntry;
    _mainBoardFreeEntry = freeEntry;
}
