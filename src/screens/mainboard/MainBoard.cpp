/*
 * Records the learner's drug, galenic form and dose in the shared SimuManager session and keeps
 * the board's texts, colours and start button in step. GetDose is the hub: showing the board,
 * choosing a drug and moving the slider all lead to it, and it stores the dose before calling
 * CheckParams and CheckDoseThreshold, which judge the result. Choosing a form only records it and
 * sets its flag. The slider listener lives from OnShow to OnHide.
 */
#include "screens/mainboard/MainBoard.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "simulation/SimuManager.hpp"
#include "widgets/utils/PanelList.hpp"

#include <string>

using platform::Color;
using Quillon::Substance::DrugType;
using Quillon::Substance::EntryType;
using Quillon::Substance::GalenicForm;

namespace {

void SetRectImageColor(const platform::Ref<platform::LayoutRect>& rect, Color color) {
    if (platform::LayoutRect* r = rect.Get()) {
        if (auto* image = r->Object().GetComponent<platform::Image>()) {
            image->SetColor(color);
        }
    }
}

void SetButtonLook(platform::Button& button, Color picture, Color label) {
    if (auto* image = button.Object().GetComponent<platform::Image>()) {
        image->SetColor(picture);
    }
    if (auto* text = button.Object().GetComponentInChildren<platform::TextLabel>(true)) {
        text->SetColor(label);
    }
}

} // namespace

// The cached reference is empty before the first OnShow and once its session is gone; the live
// instance is asked for then. That may be missing too, so callers check for null.
SimuManager* MainBoard::Session() const {
    if (SimuManager* cached = _simuManager.Get()) {
        return cached;
    }
    return SimuManager::Instance().Get();
}

void MainBoard::OnShow() {
    _simuManager = SimuManager::Instance();
    if (!_simuManager) {
        platform::Log::Error("MainBoard '", Object().Name(), "': no session (SimuManager)");
    }
    if (!_elements.doseSlider) {
        platform::Log::Error("MainBoard '", Object().Name(),
                             "': the dose slider is not set; no dose can be chosen");
    }
    ShowObjectiveDescription();
    Subscribe();
    // Disabled first because GetDose returns early without a session or a slider, and the button
    // must not stay enabled then. Otherwise GetDose reaches CheckParams, which enables it again if
    // all the choices still stand.
    StartButtonState(false);
    GetDose();
}

void MainBoard::OnHide() {
    UnSubscribe();
}

void MainBoard::ShowObjectiveDescription() {
    const SimuManager* session = Session();
    const std::int32_t current = session != nullptr ? session->curObjective().index : -1;
    ShowOnlyPanelAt(_elements.objectivesDescription, current);
}

// Holds one listener at most: a second call while _doseListener is set does nothing, so one slider
// move does not run GetDose twice. The slider is remembered with the id because SetElements can
// put another one in _elements before the listener is removed.
void MainBoard::Subscribe() {
    platform::Slider* slider = _elements.doseSlider.Get();
    if (slider == nullptr || _doseListener) {
        return;
    }
    _doseListener = slider->onValueChanged.AddListener([this](float) { GetDose(); });
    _subscribedSlider = slider;
}

void MainBoard::UnSubscribe() {
    if (!_doseListener) {
        return;
    }
    if (platform::Slider* slider = _subscribedSlider.Get()) {
        slider->onValueChanged.RemoveListener(*_doseListener);
    }
    // Cleared even when the slider no longer exists; a leftover id would make the next Subscribe
    // return without connecting.
    _doseListener.reset();
    _subscribedSlider = nullptr;
}

// The handler names differ from the drugs they record: this one selects Patarémacol, the next
// Phormine.
void MainBoard::SelectDrug_Domipral() {
    OnSelectDrug(DrugType::Patarémacol);
}

void MainBoard::SelectDrug_Kepofrotene() {
    OnSelectDrug(DrugType::Phormine);
}

void MainBoard::SelectGalenicForm_Tablet() {
    OnSelectGalenicForm(GalenicForm::Tablet);
}

void MainBoard::SelectGalenicForm_Gastro_Resistant_Tablet() {
    OnSelectGalenicForm(GalenicForm::Gastro_Resistant_Tablet);
}

void MainBoard::SelectGalenicForm_Suppository() {
    OnSelectGalenicForm(GalenicForm::Suppository);
}

void MainBoard::SelectGalenicForm_Intravenous_Injection() {
    OnSelectGalenicForm(GalenicForm::Intravenous_Injection);
}

void MainBoard::OnSelectDrug(DrugType type) {
    SimuManager* session = Session();
    if (session == nullptr) {
        platform::Log::Error("MainBoard: no session to record the drug in");
        return;
    }
    session->userMainBoardParams.drugType = type;
    _hasSelectDrug = true;
    // The factor depends on the drug, so the same slider position becomes another dose: at 5, the
    // default factors give 500 mg of Patarémacol or 50 mg of Phormine.
    GetDose();
}

void MainBoard::OnSelectGalenicForm(GalenicForm galenicForm) {
    SimuManager* session = Session();
    if (session == nullptr) {
        platform::Log::Error("MainBoard: no session to record the galenic form in");
        return;
    }
    session->userMainBoardParams.galenicForm = galenicForm;
    _hasSelectGalenicForm = true;
}

void MainBoard::UpdateDoseText() {
    GetDose();
}

void MainBoard::GetDose() {
    SimuManager* session = Session();
    const platform::Slider* slider = _elements.doseSlider.Get();
    if (session == nullptr || slider == nullptr) {
        return;
    }
    // Any drug other than Patarémacol takes the Phormine factor.
    const std::int32_t factor = session->userMainBoardParams.drugType == DrugType::Patarémacol
                                    ? _elements.pataremacolDoseFactor
                                    : _elements.phormineDoseFactor;
    // Formed in single precision, then truncated: 0.53 x 100 gives 52.
    const float product = slider->value() * static_cast<float>(factor);
    session->doseMg = static_cast<std::int32_t>(product);
    session->userMainBoardParams.dosePA = session->doseMg;
    if (platform::TextLabel* text = _elements.doseText.Get()) {
        text->SetText(_elements.texts.Format("board.doseValue", {std::to_string(session->doseMg)}));
    }
    // Whole-number division drops the remainder: 500 mg is shown as 83.
    if (platform::TextLabel* text = _elements.massicConcentration.Get()) {
        text->SetText(_elements.texts.Format("board.concentrationValue",
                                             {std::to_string(session->doseMg / 6)}));
    }
    _hasSelectDose = slider->value() > 0.0f;
    CheckParams();
    CheckDoseThreshold();
}

// The dose is tested twice. At 0.005 with a factor of 100 the slider is above 0 but the dose
// truncates to 0 mg, so the button stays disabled. After ResetDatas the session can still carry a
// dose while the flag is down.
void MainBoard::CheckParams() {
    const SimuManager* session = Session();
    const bool ready = _hasSelectDrug && _hasSelectGalenicForm && _hasSelectDose &&
                       session != nullptr && session->doseMg > 0;
    StartButtonState(ready);
}

void MainBoard::StartButtonState(bool isInteractabe) {
    platform::Button* button = _elements.startButton.Get();
    if (button != nullptr && button->interactable() != isInteractabe) {
        button->SetInteractable(isInteractabe);
    }
}

// Compares the slider, not the milligrams, so the limit is the same position for both drugs. It is
// strict: 10 itself is still accepted, which with the default factors is 1000 mg of Patarémacol or
// 100 mg of Phormine.
bool MainBoard::IsDoseThresholdOverwhelmed() const {
    const platform::Slider* slider = _elements.doseSlider.Get();
    return slider != nullptr && slider->value() > static_cast<float>(_baseDoseThreshold);
}

void MainBoard::CheckDoseThreshold() {
    if (IsDoseThresholdOverwhelmed()) {
        ShowAlert();
    } else {
        HideAlert();
    }
}

void MainBoard::ShowAlert() {
    if (const platform::Slider* slider = _elements.doseSlider.Get()) {
        SetRectImageColor(slider->fillRect, Color::Red());
        SetRectImageColor(slider->handleRect, Color::Red());
    }
    if (platform::TextLabel* text = _elements.doseText.Get()) {
        text->SetColor(Color::Red());
    }
    if (platform::Button* button = _elements.startButton.Get()) {
        // The animator is turned off before the colours are written; HideAlert turns it on again.
        if (platform::Animator* animator = button->GetAnimator()) {
            animator->SetEnabled(false);
        }
        SetButtonLook(*button, Color::Red(), Color::White());
    }
    if (platform::SceneObject* alert = _elements.alertButton.Get()) {
        alert->SetActive(true);
    }
}

void MainBoard::HideAlert() {
    platform::Button* button = _elements.startButton.Get();
    if (const platform::Slider* slider = _elements.doseSlider.Get()) {
        if (button != nullptr) {
            if (platform::Animator* animator = button->GetAnimator()) {
                animator->SetEnabled(true);
            }
        }
        SetRectImageColor(slider->fillRect, Color::White());
        SetRectImageColor(slider->handleRect, Color::White());
    }
    if (platform::TextLabel* text = _elements.doseText.Get()) {
        text->SetColor(_elements.doseTextBaseColor);
    }
    if (button != nullptr) {
        SetButtonLook(*button, Color::White(), _elements.doseTextBaseColor);
    }
    if (platform::SceneObject* alert = _elements.alertButton.Get()) {
        alert->SetActive(false);
    }
}

// The choice flags are not tested here; an incomplete choice is held back by the start button's
// interactable state, which CheckParams sets.
void MainBoard::AdministerToPatient() {
    if (IsDoseThresholdOverwhelmed()) {
        OpenAlertPopup();
        return;
    }
    Administer();
}

void MainBoard::OpenAlertPopup() {
    if (platform::SceneObject* popup = _elements.alertPopup.Get()) {
        popup->SetActive(true);
    }
}

void MainBoard::Administer() {
    Object().SetActive(false);
    if (platform::SceneObject* next = _elements.screenToOpen.Get()) {
        next->SetActive(true);
    } else {
        platform::Log::Error("MainBoard '", Object().Name(), "': no screen to open is set");
    }
    if (SimuManager* session = Session()) {
        session->showPopupDuringAnimation = session->entryType == EntryType::Free;
    }
}

// The start button is left as it is; the next OnShow disables it, and its GetDose sets the dose
// flag again from the slider.
void MainBoard::ResetDatas() {
    _hasSelectDrug = false;
    _hasSelectGalenicForm = false;
    _hasSelectDose = false;
}
