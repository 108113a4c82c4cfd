/*
 * Each showing reads the drug from the current session and switches two labels so that one is
 * active and the other is not. The test is for Patarémacol alone, so every other drug value brings
 * up the second label.
 */
#include "screens/popups/OverdoseWarningPopup.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/TextLabel.hpp"
#include "simulation/SimuManager.hpp"

using Quillon::Substance::DrugType;

void OverdoseWarningPopup::SetTexts(platform::TextLabel* pataText, platform::TextLabel* phorText) {
    _pataText = platform::Ref<platform::TextLabel>(pataText);
    _phorText = platform::Ref<platform::TextLabel>(phorText);
}

void OverdoseWarningPopup::OnShow() {
    const SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr) {
        platform::Log::Error("OverdoseWarningPopup '", Object().Name(),
                             "': no session (SimuManager) to read the drug from");
        // Without a session neither label is touched, so both keep the state they already had.
        return;
    }
    const bool pata = session->userMainBoardParams.drugType == DrugType::Patarémacol;
    if (platform::TextLabel* text = _pataText.Get()) {
        text->Object().SetActive(pata);
    }
    if (platform::TextLabel* text = _phorText.Get()) {
        text->Object().SetActive(!pata);
    }
}
