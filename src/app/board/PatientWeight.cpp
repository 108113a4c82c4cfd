/*
 * Shows the session's patient weight on a label and, where there is a slider, keeps slider,
 * session and label in step between OnShow and OnHide. OnShow fills both and subscribes once; each
 * slider change then writes freeWeightKg and redraws the label. OnHide unsubscribes.
 */
#include "app/board/PatientWeight.hpp"

#include "app/run/BloodGraph.hpp"
#include "app/tools/RunFigures.hpp"

#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "simulation/SimuManager.hpp"

#include <cmath>
#include <string>

void PatientWeight::OnShow() {
    SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr) {
        return;
    }
    platform::Slider* slider = _e.slider.Get();
    if (slider == nullptr) {
        Show(PatientWeightKg(*session));
        return;
    }
    // The slider shows the session's weight: a new scene or a replay keeps the patient.
    slider->SetValueWithoutNotify(PatientWeightKg(*session));
    Show(slider->value());
    if (!_listener) {
        _listener = slider->onValueChanged.AddListener([this](float weightKg) {
            if (SimuManager* live = SimuManager::Instance().Get()) {
                live->freeWeightKg = weightKg;
            }
            Show(weightKg);
        });
        // Remembers which slider holds the listener, so OnHide removes it there even if
        // SetElements has replaced _e since.
        _listened = _e.slider;
    }
}

void PatientWeight::OnHide() {
    if (!_listener) {
        return;
    }
    if (platform::Slider* slider = _listened.Get()) {
        slider->onValueChanged.RemoveListener(*_listener);
    }
    _listener.reset();
    _listened = nullptr;
}

void PatientWeight::Show(float weightKg) {
    if (platform::TextLabel* value = _e.value.Get()) {
        // Rounds before the cast, which alone would cut 71.8 to 71; with "{0} kg" it reads "72
        // kg".
        value->SetText(
            Fill(_e.format, {std::to_string(static_cast<int>(std::nearbyint(weightKg)))}));
    }
}
