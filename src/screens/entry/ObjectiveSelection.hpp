#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "substance/Objective.hpp"

#include <array>

namespace platform {
class SceneObject;
}

// The objective screen: the clinical cases, each naming the drug, form and dose that meet it.
// Choosing one records it in the session and opens the main board of the entry mode. The four
// handlers choose the four built-in cases; the screen's cards, one a case of the list it shows,
// call SetSessionObjective with their case's answer.
class ObjectiveSelection : public platform::Cloneable<ObjectiveSelection> {
public:
    // The session's objective before a case is chosen: its index names no case, so no case is
    // shown and no verdict given.
    static Quillon::Substance::Objective NoObjective();
    // Whether the objective names a case by its place in the list of cases; whether the list
    // has that many is for its holder to say.
    static bool IsCase(const Quillon::Substance::Objective& objective);
    // The four built-in objectives, by index: each case's expected drug, form and dose.
    static const std::array<Quillon::Substance::Objective, 4>& Objectives();

    // Phormine, intravenous injection, 50 mg.
    void OnObjective1();
    // Patarémacol, tablet, 1000 mg.
    void OnObjective2();
    // Phormine, gastro-resistant tablet, 50 mg.
    void OnObjective3();
    // Patarémacol, suppository, 700 mg.
    void OnObjective4();

    // Records the objective in the session (which selects its scenario), then opens the board.
    void SetSessionObjective(const Quillon::Substance::Objective& objective);
    // Shows the free-entry board in free entry, the class-entry board otherwise, and hides this
    // screen.
    void OpenMainBoard();

    void SetMainBoards(platform::SceneObject* classEntry, platform::SceneObject* freeEntry);

private:
    platform::Ref<platform::SceneObject> _mainBoardClassEntry;
    platform::Ref<platform::SceneObject> _mainBoardFreeEntry;
};
