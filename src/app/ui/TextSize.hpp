// Presentation mode for a projector: the canvas's texts at 100 %, 125 % or 150 %, chosen by the
// entry screen's button or F10 (from any screen, with a popup open too), each press going to
// the next size and from 150 % back to 100 %. The choice lasts for the session, across the
// scene's reloads, and is not stored.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "widgets/utils/TextTable.hpp"

#include <array>

namespace platform {
class TextLabel;
} // namespace platform

class TextSize : public platform::Cloneable<TextSize> {
public:
    static constexpr std::array<float, 3> Scales{1.0f, 1.25f, 1.5f};

    // Shows "entry.textSize" with the size in percent.
    platform::Ref<platform::TextLabel> label;
    TextTable texts;

    // The next size, on the canvas at once.
    void Next();
    float Scale() const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Apply();

    // Without a session, the choice is kept here.
    float _scale = 1.0f;
};
