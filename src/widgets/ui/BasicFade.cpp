/*
 * Fades an image from one colour to another, then hides it. Fade resets the public clock and shows
 * the image; FadeRoutine then takes one step a frame, setting the colour before it moves the clock
 * on.
 */
#include "widgets/ui/BasicFade.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

void BasicFade::SetFadeImage(platform::Image* image) {
    _fadeImage = image;
}

void BasicFade::SetColors(platform::Color startColor, platform::Color targetColor) {
    _startColor = startColor;
    _targetColor = targetColor;
}

void BasicFade::Fade() {
    platform::Image* image = _fadeImage.Get();
    if (image == nullptr) {
        return;
    }
    time = 0.0f;
    image->color = _startColor;
    image->Object().SetActive(true);
    StartRoutine(FadeRoutine());
}

platform::Routine BasicFade::FadeRoutine() {
    for (;;) {
        // Looked up again after every wait, because the image may be gone by then; the fade then
        // just ends.
        platform::Image* image = _fadeImage.Get();
        if (image == nullptr) {
            co_return;
        }
        // Tested before the division, so a duration of 0 hides the image on the first step without
        // dividing by 0.
        if (!(time < _duration)) {
            image->Object().SetActive(false);
            co_return;
        }
        image->color = platform::Color::Lerp(_startColor, _targetColor, time / _duration);
        time += platform::Time::DeltaTime();
        co_await platform::NextFrame{};
    }
}
