// A slider a finger can work: its thumb and the band that takes presses are FingerSize canvas
// units tall, 44 pixels or more on the classroom screens (1024x768 draws 0.64 pixels a unit), and
// a "−" and a "+" button at its ends move it one step, so that every step can be reached by touch
// however short the track.
#pragma once

#include "app/ui/ScreenLayout.hpp"

#include "platform/core/Ref.hpp"

#include <string>

namespace platform {
class Button;
class SceneObject;
class Slider;
} // namespace platform

struct AppBuild;

struct StepSlider {
    static constexpr float FingerSize = 72;

    platform::Slider& slider;
    platform::Button& less;
    platform::Button& more;
};

// "{name}Slider" between "{name}Less" and "{name}More", whole steps from min to max.
StepSlider AddStepSlider(AppBuild& app, const std::string& name, platform::SceneObject& parent,
                         float min, float max, float value);

// The slider and its buttons across a row FingerSize tall, in the parent's coordinates.
struct StepSliderPlaces {
    platform::Ref<platform::SceneObject> slider;
    platform::Ref<platform::SceneObject> less;
    platform::Ref<platform::SceneObject> more;
};
StepSliderPlaces PlacesOf(const StepSlider& parts);
void PlaceStepSlider(const StepSliderPlaces& parts, const ScreenLayout::UiRect& row);
