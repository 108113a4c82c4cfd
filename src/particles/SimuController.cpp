/*
 * Connects the user's choice of drug and galenic form to the matching particle initializers and
 * popup sequence, and switches between the organic (3D) and compartmental (2D) views. Initialize
 * picks one initializer for each view and activates both, so both sets of particles run at the
 * same time and changing the view changes only what is visible. _is3DActive records the view shown
 * last and decides which initializer the highlight methods act on. OnHide deactivates both
 * initializers again.
 */
#include "particles/SimuController.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Renderer.hpp"
#include "simulation/SimuManager.hpp"
#include "simulation/TimedPopupSequence.hpp"
#include "widgets/utils/PanelList.hpp"

using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;

namespace {

// Activating the object makes the initializer spawn its particles and deactivating it destroys
// them, so this starts or ends a view's simulation rather than just its display.
void Activate(const platform::Ref<ParticleInitializer>& initializer, bool active) {
    if (initializer) {
        initializer->Object().SetActive(active);
    }
}

void SetActiveIfPresent(const platform::Ref<platform::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

} // namespace

// Position of a form in the initializer pair lists. The popup lists use another order, so the two
// index functions are not interchangeable: an intravenous injection is 0 here and 2 there. Values
// outside the four forms give -1.
int SimuController::InitializerPairIndex(GalenicForm form) {
    switch (form) {
    case GalenicForm::Tablet:
        return 1;
    case GalenicForm::Gastro_Resistant_Tablet:
        return 2;
    case GalenicForm::Suppository:
        return 3;
    case GalenicForm::Intravenous_Injection:
        return 0;
    }
    return -1;
}

// Position of a form in the popup lists; a gastro-resistant tablet is 1 here but 2 among the
// initializer pairs. A change to the order of either list must be matched in its own function.
int SimuController::PopupControllerIndex(GalenicForm form) {
    switch (form) {
    case GalenicForm::Tablet:
        return 0;
    case GalenicForm::Gastro_Resistant_Tablet:
        return 1;
    case GalenicForm::Suppository:
        return 3;
    case GalenicForm::Intravenous_Injection:
        return 2;
    }
    return -1;
}

void SimuController::Initialize() {
    ShowObjectiveDescription();
    SelectInitializer();
    ActiveControllerDependingOnGalenicForm();
}

void SimuController::ShowObjectiveDescription() {
    const auto& session = SimuManager::Instance();
    // Without a session, -1 stands for no objective.
    const int objective = session ? session->curObjective().index : -1;
    ShowOnlyPanelAt(_elements.objectivesDescription, objective);
}

void SimuController::SelectInitializer() {
    const auto& session = SimuManager::Instance();
    if (session) {
        const auto& choice = session->userMainBoardParams;
        // Any drug other than Patarémacol uses the Phormine lists, here and for the popups.
        const auto& pairs = choice.drugType == DrugType::Patarémacol
                                ? _elements.initPathsPataremacol
                                : _elements.initPathsPhormine;
        const int index = InitializerPairIndex(choice.galenicForm);
        // The initializers held so far are replaced only when the list has an entry for the form;
        // a list that is too short is logged, and an unknown form is passed over silently.
        if (index >= 0 && static_cast<std::size_t>(index) < pairs.size()) {
            _2DInitializer = pairs[static_cast<std::size_t>(index)].TwoDInit;
            _3dInitializer = pairs[static_cast<std::size_t>(index)].ThreeDInitNewModel;
        } else if (index >= 0) {
            platform::Log::Error("Simulation controller ", Object().Name(),
                                 ": no initializer pair ", index, " for ",
                                 Quillon::Substance::EnumName(choice.drugType));
        }
    }
    // Both are activated whichever view is on screen, so the hidden view's particles keep pace
    // with the clock and are in place when the user switches.
    Activate(_2DInitializer, true);
    Activate(_3dInitializer, true);
}

void SimuController::ActiveControllerDependingOnGalenicForm() {
    const auto& session = SimuManager::Instance();
    if (!session || !session->showPopupDuringAnimation) {
        return;
    }
    const auto& choice = session->userMainBoardParams;
    const auto& popups = choice.drugType == DrugType::Patarémacol
                             ? _elements.popupWithTimeCodeControllersPata
                             : _elements.popupWithTimeCodeControllersPhor;
    const int index = PopupControllerIndex(choice.galenicForm);
    if (index < 0) {
        return;
    }
    // The index is checked before the entry is read; a list that is too short and an empty slot
    // are reported alike.
    if (static_cast<std::size_t>(index) >= popups.size() ||
        !popups[static_cast<std::size_t>(index)]) {
        platform::Log::Error("Simulation controller ", Object().Name(), ": no popup sequence ",
                             index, " for ", Quillon::Substance::EnumName(choice.drugType));
        return;
    }
    popups[static_cast<std::size_t>(index)]->StartShowPopups();
}

void SimuController::OnHide() {
    Activate(_2DInitializer, false);
    Activate(_3dInitializer, false);
}

void SimuController::ShowQuitWarning() {
    SetActiveIfPresent(_elements.warningQuitPopup, true);
}

void SimuController::BackToMainBoard() {
    // Returns by loading the active scene again, so the scene's objects start afresh.
    GetScene().LoadScene(GetScene().ActiveBuildIndex());
}

void SimuController::ShowOrganicView() {
    ShowView(true);
}

void SimuController::ShowCompartmentalView() {
    ShowView(false);
}

void SimuController::ShowView(bool organic) {
    SetActiveIfPresent(_elements.organView, organic);
    SetActiveIfPresent(_elements.compartimentalView, !organic);
    ParticleInitializer* shown = organic ? _3dInitializer.Get() : _2DInitializer.Get();
    ParticleInitializer* hidden = organic ? _2DInitializer.Get() : _3dInitializer.Get();
    // Each call also sets the initializer's own flag, which its per-frame routine goes on
    // applying; without that, the next frame could undo the switch.
    if (hidden != nullptr) {
        hidden->ShowOrHideParticles(false);
    }
    if (shown != nullptr) {
        shown->ShowOrHideParticles(true);
    }
    // ActiveInitializer reads this, so a later highlight acts on the view just shown.
    _is3DActive = organic;
}

void SimuController::BloodVesselsState(bool show) {
    // A request made while the organ view is inactive is dropped, not kept for when it is shown
    // again.
    if (_elements.organView && _elements.organView->ActiveSelf() &&
        _elements.bloodVesselsContainer) {
        _elements.bloodVesselsContainer->SetEnabled(show);
    }
}

// Resets the session's values and both initializers' flags and lists; the particle objects
// themselves are not destroyed here.
void SimuController::ResetAnimationDatas() {
    if (const auto& session = SimuManager::Instance()) {
        session->ResetValues();
    }
    if (_3dInitializer) {
        _3dInitializer->ResetDatas();
    }
    if (_2DInitializer) {
        _2DInitializer->ResetDatas();
    }
}

ParticleInitializer* SimuController::ActiveInitializer() const {
    return _is3DActive ? _3dInitializer.Get() : _2DInitializer.Get();
}

void SimuController::ShowParticleOfState(Quillon::Substance::ParticleState particleStateToShow) {
    ParticleInitializer* initializer = ActiveInitializer();
    if (initializer == nullptr) {
        return;
    }
    // Set before the loop so that the per-frame routine stops applying its own flag and does not
    // show the other particles again. Calling this repeatedly picks up particles whose state has
    // changed since.
    initializer->SetForceHide(true);
    for (const auto& particle : *initializer->Particles()) {
        if (particle) {
            particle->ShowOnlyIfState(particleStateToShow);
        }
    }
}

void SimuController::ShowAllParticles() {
    ParticleInitializer* initializer = ActiveInitializer();
    if (initializer == nullptr) {
        return;
    }
    // Hands visibility back to the per-frame routine. The loop shows the particles at once instead
    // of waiting for it, and those not yet released stay hidden because ShowParticle ignores them.
    initializer->SetForceHide(false);
    for (const auto& particle : *initializer->Particles()) {
        if (particle) {
            particle->ShowParticle();
        }
    }
}
