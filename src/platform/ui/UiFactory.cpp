/*
 * Builds ready-made UI objects in a scene: a canvas, and under a given parent images, labels,
 * buttons, toggles and sliders. The controls are composed from CreateElement, which makes a child
 * object with a configured LayoutRect, so the creators differ in the children, anchors and
 * references they add. At and Fill produce the layouts, for a fixed size at a point or for a
 * stretch with margins. The returned reference lets the caller adjust the result further.
 */
#include "platform/ui/UiFactory.hpp"

#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/Toggle.hpp"

namespace platform {

namespace {

// Tints that show hover, press and keyboard focus clearly on light controls.
ColorBlock VisibleStates() {
    // Only these three states are replaced; the rest of the block keeps its defaults.
    ColorBlock colors;
    colors.highlightedColor = Color::FromBytes(255, 240, 205);
    colors.pressedColor = Color::FromBytes(230, 195, 130);
    colors.selectedColor = Color::FromBytes(255, 215, 120);
    return colors;
}

} // namespace

SceneObject& UiFactory::CreateCanvas(Scene& scene, std::string name) {
    SceneObject& canvas = scene.CreateObject(std::move(name));
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<LayoutRect>();
    // Created only when the search finds none, so a second canvas in the scene shares the first
    // one's event system.
    if (scene.FindFirst<EventSystem>(true) == nullptr) {
        scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    }
    return canvas;
}

SceneObject& UiFactory::CreateElement(Scene& scene, std::string name, SceneObject& parent,
                                      const RectLayout& layout) {
    SceneObject& element = scene.CreateObject(std::move(name), &parent.GetTransform());
    element.AddComponent<LayoutRect>().Configure(layout);
    return element;
}

RectLayout UiFactory::At(Vector2 anchor, Vector2 size, Vector2 offset) {
    RectLayout layout;
    // With both anchors at one point the parent's size adds nothing, so sizeDelta is the element's
    // whole size, and the central pivot puts its middle at the anchor plus the offset.
    layout.anchorMin = layout.anchorMax = anchor;
    layout.pivot = {0.5f, 0.5f};
    layout.sizeDelta = size;
    layout.anchoredPosition = offset;
    return layout;
}

RectLayout UiFactory::Fill(float left, float top, float right, float bottom) {
    RectLayout layout;
    layout.anchorMin = {0, 0};
    layout.anchorMax = {1, 1};
    layout.pivot = {0.5f, 0.5f};
    // The size is the parent's less the margins, and the centre shifts by half their difference.
    // Fill(52, 0, 0, 0) in a parent 300 wide gives a width of 248 centred at 150 + 26 = 176, so it
    // runs from 52 to 300. As y points down, a larger top margin moves the element down.
    layout.sizeDelta = {-(left + right), -(top + bottom)};
    layout.anchoredPosition = {(left - right) / 2, (top - bottom) / 2};
    return layout;
}

Image& UiFactory::CreateImage(Scene& scene, std::string name, SceneObject& parent,
                              const RectLayout& layout, Color color) {
    Image& image = CreateElement(scene, std::move(name), parent, layout).AddComponent<Image>();
    image.color = color;
    return image;
}

TextLabel& UiFactory::CreateLabel(Scene& scene, std::string name, SceneObject& parent,
                                  const RectLayout& layout, std::string text, float fontSize,
                                  Color color) {
    TextLabel& label =
        CreateElement(scene, std::move(name), parent, layout).AddComponent<TextLabel>();
    label.SetText(std::move(text));
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

Button& UiFactory::CreateButton(Scene& scene, std::string name, SceneObject& parent,
                                const RectLayout& layout, std::string text) {
    Image& background = CreateImage(scene, std::move(name), parent, layout, Color::White());
    // The button shares the background's object, which carries the given name, so a caller can
    // find the button by it.
    Button& button = background.Object().AddComponent<Button>();
    button.colors = VisibleStates();
    TextLabel& label = CreateLabel(scene, "Label", background.Object(), Fill(10, 5, 10, 5),
                                   std::move(text), 32, Color::FromBytes(30, 40, 60));
    label.alignment = TextAlign::Center;
    label.verticalAlignment = TextVerticalAlign::Middle;
    // The pointer passes the text and meets the background, whose object holds the button.
    label.raycastTarget = false;
    return button;
}

Toggle& UiFactory::CreateToggle(Scene& scene, std::string name, SceneObject& parent,
                                const RectLayout& layout, std::string text) {
    SceneObject& root = CreateElement(scene, std::move(name), parent, layout);
    RectLayout boxLayout;
    boxLayout.anchorMin = {0, 0.5f};
    boxLayout.anchorMax = {0, 0.5f};
    // Anchor and pivot at the middle of the left side keep the box flush with that edge and
    // vertically centred, whatever the height of the toggle.
    boxLayout.pivot = {0, 0.5f};
    boxLayout.sizeDelta = {40, 40};
    Image& box = CreateImage(scene, "Background", root, boxLayout, Color::White());
    // Margins of 8 inside the 40 unit box leave a mark of 24 by 24.
    Image& check = CreateImage(scene, "Checkmark", box.Object(), Fill(8, 8, 8, 8),
                               Color::FromBytes(40, 120, 200));
    check.raycastTarget = false;
    // Starts the text past the 40 unit box with a gap of 12.
    RectLayout labelLayout = Fill(52, 0, 0, 0);
    TextLabel& label =
        CreateLabel(scene, "Label", root, labelLayout, std::move(text), 32, Color::White());
    label.verticalAlignment = TextVerticalAlign::Middle;
    Toggle& toggle = root.AddComponent<Toggle>();
    toggle.colors = VisibleStates();
    // Two separate graphics: the box is the target for the state colours, while the mark is the
    // one that ShowGraphic fades in and out.
    toggle.targetGraphic = Ref<Graphic>(box);
    toggle.graphic = Ref<Graphic>(check);
    return toggle;
}

Slider& UiFactory::CreateSlider(Scene& scene, std::string name, SceneObject& parent,
                                const RectLayout& layout, float minValue, float maxValue,
                                float value, bool wholeNumbers) {
    SceneObject& root = CreateElement(scene, std::move(name), parent, layout);
    Image& background =
        CreateImage(scene, "Background", root, Fill(0, 15, 0, 15), Color::FromBytes(90, 100, 120));
    SceneObject& fillArea = CreateElement(scene, "Fill Area", root, Fill(0, 15, 0, 15));
    RectLayout fillLayout = Fill();
    // Both x anchors start at 0, so the fill has no width until Slider::UpdateVisuals moves the
    // right one to the value's place.
    fillLayout.anchorMax = {0, 1};
    Image& fill = CreateImage(scene, "Fill", fillArea, fillLayout, Color::FromBytes(60, 160, 230));
    // As the handle's parent this area is the track that pointer positions are measured against,
    // so it spans the full width of the slider.
    SceneObject& handleArea = CreateElement(scene, "Handle Slide Area", root, Fill());
    RectLayout handleLayout;
    handleLayout.anchorMin = {0, 0};
    handleLayout.anchorMax = {0, 1};
    // UpdateVisuals gives both x anchors the same place, so the width stays 30, while the y
    // anchors stretch the handle over the full height.
    handleLayout.sizeDelta = {30, 0};
    Image& handle = CreateImage(scene, "Handle", handleArea, handleLayout, Color::White());
    background.raycastTarget = true;
    fill.raycastTarget = false;
    Slider& slider = root.AddComponent<Slider>();
    slider.colors = VisibleStates();
    slider.targetGraphic = Ref<Graphic>(handle);
    slider.fillRect = Ref<LayoutRect>(*fill.Rect());
    slider.handleRect = Ref<LayoutRect>(*handle.Rect());
    // The rectangles are assigned first so that these calls already move them. The range must come
    // before the value: 7 set under the default 0 to 1 would be cut to 1, and widening the range
    // later would not bring it back. Nothing has subscribed to the new slider yet, so the
    // notifying calls reach no listener.
    slider.SetRange(minValue, maxValue);
    slider.SetWholeNumbers(wholeNumbers);
    slider.SetValueWithoutNotify(value);
    return slider;
}

} // namespace platform
