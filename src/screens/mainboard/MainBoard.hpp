// The main board: the learner chooses a drug, a galenic form and a dose. The choices go into the
// session; the dose is shown in milligrams and as a blood concentration; the start button is
// enabled once all three are made; a dose above the threshold turns the board red, shows the
// alert button, and starting then opens the overdose warning instead of the next screen.
// The handlers below the board's own set-up are bound to the scene's controls.
#pragma once

#include "widgets/utils/TextTable.hpp"

#include "platform/core/Cloneable.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/CallbackList.hpp"
#include "substance/Types.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
class Button;
class SceneObject;
class Slider;
class TextLabel;
} // namespace platform

class SimuManager;

class MainBoard : public platform::Cloneable<MainBoard> {
public:
    // Slider value above which the dose is an overdose (the slider's value, not milligrams).
    static constexpr int _baseDoseThreshold = 10;

    struct Elements {
        // The dose and concentration formats ("board.doseValue", "board.concentrationValue").
        TextTable texts;
        // One case-description panel per objective, in objective order.
        std::vector<platform::Ref<platform::SceneObject>> objectivesDescription;
        platform::Ref<platform::Slider> doseSlider;             // required
        platform::Ref<platform::TextLabel> doseText;            // optional
        platform::Ref<platform::TextLabel> massicConcentration; // optional
        platform::Color doseTextBaseColor = platform::Color::Black();
        platform::Ref<platform::Button> startButton;       // optional
        platform::Ref<platform::SceneObject> alertButton;  // optional
        platform::Ref<platform::SceneObject> screenToOpen; // optional
        platform::Ref<platform::SceneObject> alertPopup;   // optional
        std::int32_t pataremacolDoseFactor = 100;          // mg per slider unit
        std::int32_t phormineDoseFactor = 10;              // mg per slider unit
    };

    MainBoard() = default;
    // A template copy keeps the configuration; choices and the listener start afresh.
    MainBoard(const MainBoard& other) : Cloneable(other), _elements(other._elements) {}

    void SetElements(const Elements& elements) { _elements = elements; }
    const Elements& GetElements() const { return _elements; }

    // Scene controls.
    void SelectDrug_Domipral();
    void SelectDrug_Kepofrotene();
    void SelectGalenicForm_Tablet();
    void SelectGalenicForm_Gastro_Resistant_Tablet();
    void SelectGalenicForm_Suppository();
    void SelectGalenicForm_Intravenous_Injection();
    void OnSelectGalenicForm(Quillon::Substance::GalenicForm galenicForm);
    void UpdateDoseText();
    // The start button: the warning popup for an overdose, otherwise Administer().
    void AdministerToPatient();
    void OpenAlertPopup();
    // Hides the board, opens the next screen, and lets the timed popups run in free entry only.
    void Administer();

    void OnSelectDrug(Quillon::Substance::DrugType type);
    // The session's dose from the slider and the drug's factor, its texts, then the checks.
    void GetDose();
    void CheckParams();
    void StartButtonState(bool isInteractabe);
    void CheckDoseThreshold();
    bool IsDoseThresholdOverwhelmed() const;
    void ShowAlert();
    void HideAlert();
    void ShowObjectiveDescription();
    void Subscribe();
    void UnSubscribe();
    // Clears the three choice flags (the reset handler's part).
    void ResetDatas();

    bool HasSelectDrug() const { return _hasSelectDrug; }
    bool HasSelectGalenicForm() const { return _hasSelectGalenicForm; }
    bool HasSelectDose() const { return _hasSelectDose; }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    // The session cached when shown, or the live one.
    SimuManager* Session() const;

    Elements _elements;
    platform::Ref<SimuManager> _simuManager;
    bool _hasSelectDrug = false;
    bool _hasSelectGalenicForm = false;
    bool _hasSelectDose = false;
    std::optional<platform::CallbackList<float>::ListenerId> _doseListener;
    platform::Ref<platform::Slider> _subscribedSlider;
};
