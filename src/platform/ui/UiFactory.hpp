#pragma once
// Builds common UI objects for scene builders: a canvas with its event system, plain
// elements, images, labels, buttons, toggles and sliders, each with a layout rectangle.

#include "platform/core/Color.hpp"
#include "platform/ui/LayoutMath.hpp"

#include <string>

namespace platform {

class Scene;
class SceneObject;
class Transform;
class Image;
class TextLabel;
class Button;
class Toggle;
class Slider;

class UiFactory {
public:
    // A root canvas (1920x1080 reference) and, unless the scene has one, an event system.
    static SceneObject& CreateCanvas(Scene& scene, std::string name);
    // An empty element placed by layout under parent.
    static SceneObject& CreateElement(Scene& scene, std::string name, SceneObject& parent,
                                      const RectLayout& layout);
    // Point anchors at fractions of the parent, the pivot at the centre.
    static RectLayout At(Vector2 anchor, Vector2 size, Vector2 offset = {});
    // Stretched over the parent with margins (left, top, right, bottom).
    static RectLayout Fill(float left = 0, float top = 0, float right = 0, float bottom = 0);

    static Image& CreateImage(Scene& scene, std::string name, SceneObject& parent,
                              const RectLayout& layout, Color color);
    static TextLabel& CreateLabel(Scene& scene, std::string name, SceneObject& parent,
                                  const RectLayout& layout, std::string text, float fontSize = 36,
                                  Color color = Color::Black());
    // A button with a background image and a centred label child named "Label".
    static Button& CreateButton(Scene& scene, std::string name, SceneObject& parent,
                                const RectLayout& layout, std::string text);
    // A toggle: a box image with a check mark child "Checkmark" and a label "Label".
    static Toggle& CreateToggle(Scene& scene, std::string name, SceneObject& parent,
                                const RectLayout& layout, std::string text);
    // A slider: "Background" track, "Fill Area/Fill" and "Handle Slide Area/Handle".
    static Slider& CreateSlider(Scene& scene, std::string name, SceneObject& parent,
                                const RectLayout& layout, float minValue, float maxValue,
                                float value, bool wholeNumbers = false);
};

} // namespace platform
