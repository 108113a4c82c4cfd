#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Toggle.hpp"

namespace platform {
class SceneObject;
class TextLabel;
} // namespace platform

// The toolkit's toggle with an on and an off background and a label whose colour follows the
// state; the look follows every change of the value from the first frame on.
class CustomToggle : public platform::Cloneable<CustomToggle, platform::Toggle> {
public:
    void SetBackgrounds(platform::SceneObject* offBg, platform::SceneObject* onBg);
    void SetName(platform::TextLabel* name);
    void SetColors(platform::Color offColor, platform::Color onColor);

    // Shows the look of the current value (the argument is not consulted).
    void UpdateVisual(bool toggle);

protected:
    void OnFirstFrame() override;

private:
    platform::Ref<platform::SceneObject> _offBg;
    platform::Ref<platform::SceneObject> _onBg;
    platform::Ref<platform::TextLabel> _name;
    platform::Color _offColor = platform::Color::Black();
    platform::Color _onColor = platform::Color::White();
    platform::CallbackList<bool>::ListenerId _listener = 0;
};
