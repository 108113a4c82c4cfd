// On the main board, beside the dose over the blood volume: the peak the chosen drug, form and
// dose are expected to reach in this patient's blood, with the patient's weight, read off the
// model as the run will draw it. Empty until drug, form and dose are all chosen.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

#include <string>
#include <tuple>

namespace platform {
class TextLabel;
}

class MainBoard;

class ExpectedPeak : public platform::Cloneable<ExpectedPeak> {
public:
    struct Elements {
        platform::Ref<MainBoard> board;
        platform::Ref<platform::TextLabel> value;
        // "{0} mg/L pour {1} kg", and the words for a peak over the toxic line.
        std::string format;
        std::string toxicFormat;
    };
    void SetElements(Elements elements) { _e = std::move(elements); }

protected:
    void OnShow() override;
    void OnFrame() override;

private:
    void Refresh(bool force);

    Elements _e;
    // The choice the text was written for: drug, form, dose, weight, whether all are chosen.
    std::tuple<int, int, int, float, bool> _shown{-1, -1, -1, 0.0f, false};
};
