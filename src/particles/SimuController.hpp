// The simulation screen's wiring of the particle displays to the learner's choice: when shown it
// shows the objective's description, picks and shows the two initializers (compartmental and
// organic) of the chosen drug and form and, if the session asks, starts that run's timed popups.
// It switches between the organic and the compartmental view, shows or hides the blood vessels,
// opens the quit warning, returns to the main board, resets the run, and highlights the
// particles of one state for the legend.
#pragma once

#include "particles/ParticleInitializer.hpp"
#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "substance/Types.hpp"

#include <vector>

namespace platform {
class Renderer;
class SceneObject;
} // namespace platform

class TimedPopupSequence;

class SimuController : public platform::Cloneable<SimuController> {
public:
    // Index of a galenic form's initializer pair, and of its popup sequence.
    static int InitializerPairIndex(Quillon::Substance::GalenicForm form);
    static int PopupControllerIndex(Quillon::Substance::GalenicForm form);

    // The scene's elements. The organic view, the quit warning and the description entries may
    // be absent; the initializer and popup arrays hold four entries each, in the orders above.
    struct Elements {
        std::vector<platform::Ref<platform::SceneObject>> objectivesDescription;
        std::vector<platform::Ref<TimedPopupSequence>> popupWithTimeCodeControllersPata;
        std::vector<platform::Ref<TimedPopupSequence>> popupWithTimeCodeControllersPhor;
        platform::Ref<platform::SceneObject> warningQuitPopup;
        platform::Ref<platform::SceneObject> organView;
        platform::Ref<platform::SceneObject> compartimentalView;
        platform::Ref<platform::Renderer> bloodVesselsContainer;
        std::vector<InitPathPair> initPathsPataremacol;
        std::vector<InitPathPair> initPathsPhormine;
    };

    SimuController() = default;
    // A copy keeps the elements; the run's initializers and view start afresh.
    SimuController(const SimuController& other) : Cloneable(other), _elements(other._elements) {}

    void SetElements(const Elements& elements) { _elements = elements; }

    // Description, initializers, popups: what showing the screen does.
    void Initialize();
    void ShowQuitWarning();
    // Reloads the active scene; the session survives the load.
    void BackToMainBoard();
    void ShowOrganicView();
    void ShowCompartmentalView();
    // Only while the organic view is itself active.
    void BloodVesselsState(bool show);
    // Clears the session's run values (the clock stays stopped) and both initializers' lists.
    void ResetAnimationDatas();
    // On the active view's initializer: only released particles in that state shown.
    void ShowParticleOfState(Quillon::Substance::ParticleState particleStateToShow);
    void ShowAllParticles();

    ParticleInitializer* TwoDInitializer() const { return _2DInitializer.Get(); }
    ParticleInitializer* ThreeDInitializer() const { return _3dInitializer.Get(); }
    bool Is3DActive() const { return _is3DActive; }

protected:
    void OnShow() override { Initialize(); }
    void OnHide() override;

private:
    void ShowObjectiveDescription();
    void SelectInitializer();
    void ActiveControllerDependingOnGalenicForm();
    // The chosen view and its particles shown, the other view and its particles hidden; both
    // sets keep moving.
    void ShowView(bool organic);
    ParticleInitializer* ActiveInitializer() const;

    Elements _elements;
    platform::Ref<ParticleInitializer> _2DInitializer;
    platform::Ref<ParticleInitializer> _3dInitializer;
    bool _is3DActive = true;
};
