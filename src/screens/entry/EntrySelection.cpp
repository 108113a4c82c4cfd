/*
 * Turns the two button presses into the entry type held by the shared session, which
 * ObjectiveSelection::OpenMainBoard reads later to choose a board. Showing the screen resets the
 * clinical case through the session itself, because ObjectiveSelection::SetSessionObjective would
 * also open a main board.
 */
#include "screens/entry/EntrySelection.hpp"

#include "platform/core/Log.hpp"
#include "screens/entry/ObjectiveSelection.hpp"
#include "simulation/SimuManager.hpp"

namespace {

void SetEntryType(Quillon::Substance::EntryType entryType) {
    SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr) {
        platform::Log::Error("EntrySelection: no session (SimuManager) to record the entry mode ",
                             Quillon::Substance::EnumName(entryType));
        return;
    }
    session->entryType = entryType;
}

} // namespace

void EntrySelection::OnSelectClassEntry() {
    SetEntryType(Quillon::Substance::EntryType::Class);
}

void EntrySelection::OnSelectFreeEntry() {
    SetEntryType(Quillon::Substance::EntryType::Free);
}

void EntrySelection::OnShow() {
    // Without a session there is no case to forget; the handlers say so when pressed.
    if (SimuManager* session = SimuManager::Instance().Get()) {
        session->SetSessionObjective(ObjectiveSelection::NoObjective());
    }
}
