#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/ui/Image.hpp"

// A one-shot colour fade of a full image, which then disappears. The image is shown at the start
// colour and fades towards the target colour over the duration; it is hidden from the last
// colour reached, the target itself never being applied. Fading again restarts from the start
// colour while the earlier fade goes on advancing the same clock.
class BasicFade : public platform::Cloneable<BasicFade> {
public:
    // Elapsed fade time, in scaled seconds.
    float time = 0.0f;

    void SetFadeImage(platform::Image* image);
    void SetColors(platform::Color startColor, platform::Color targetColor);
    void SetDuration(float seconds) { _duration = seconds; }

    // Nothing without a fade image.
    void Fade();

private:
    platform::Routine FadeRoutine();

    platform::Ref<platform::Image> _fadeImage;
    platform::Color _startColor = platform::Color::Black();
    platform::Color _targetColor = platform::Color::Clear();
    float _duration = 0.75f;
};
