// The patient's weight on the main board, which the concentration in the blood is read for: in
// free access a slider the learner sets, kept in the session for every later run; in class entry
// the case's, shown and not changed.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/CallbackList.hpp"

#include <optional>
#include <string>

namespace platform {
class Slider;
class TextLabel;
} // namespace platform

class PatientWeight : public platform::Cloneable<PatientWeight> {
public:
    struct Elements {
        // None on the class entry's board.
        platform::Ref<platform::Slider> slider;
        platform::Ref<platform::TextLabel> value;
        // "{0} kg".
        std::string format;
    };
    PatientWeight() = default;
    // A template copy keeps the configuration; the listener starts afresh.
    PatientWeight(const PatientWeight& other) : Cloneable(other), _e(other._e) {}

    void SetElements(Elements elements) { _e = std::move(elements); }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void Show(float weightKg);

    Elements _e;
    std::optional<platform::CallbackList<float>::ListenerId> _listener;
    platform::Ref<platform::Slider> _listened;
};
