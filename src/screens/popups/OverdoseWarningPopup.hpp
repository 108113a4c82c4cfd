#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class TextLabel;
}

// The warning the main board opens for a dose above the threshold: when shown, only the text
// of the learner's drug is visible.
class OverdoseWarningPopup : public platform::Cloneable<OverdoseWarningPopup> {
public:
    void SetTexts(platform::TextLabel* pataText, platform::TextLabel* phorText);

protected:
    void OnShow() override;

private:
    platform::Ref<platform::TextLabel> _pataText;
    platform::Ref<platform::TextLabel> _phorText;
};
