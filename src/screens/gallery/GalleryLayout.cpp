/*
 * Builds the pieces the gallery pages have in common. TopLeft turns a position and a size into a
 * layout, and Caption and CreatePage use it to place their labels. CreatePage returns the canvas,
 * to which the caller adds its own controls.
 */
#include "screens/gallery/GalleryLayout.hpp"

#include "platform/core/Scene.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"

using namespace platform;

namespace GalleryLayout {

RectLayout TopLeft(Vector2 position, Vector2 size) {
    RectLayout layout;
    // Equal anchors tie both corners to one point of the parent, so sizeDelta is the rectangle's
    // actual size and does not stretch with the parent.
    layout.anchorMin = layout.anchorMax = {0, 0};
    layout.pivot = {0, 0};
    layout.sizeDelta = size;
    layout.anchoredPosition = position;
    return layout;
}

TextLabel& Caption(Scene& scene, SceneObject& parent, std::string name, Vector2 position,
                   std::string text) {
    return UiFactory::CreateLabel(scene, std::move(name), parent, TopLeft(position, {800, 40}),
                                  std::move(text), 26, Accent);
}

SceneObject& CreatePage(Scene& scene, std::string title) {
    SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
    UiFactory::CreateImage(scene, "Background", canvas, UiFactory::Fill(),
                           Color::FromBytes(22, 30, 46));
    UiFactory::CreateLabel(scene, "Title", canvas, TopLeft({60, 30}, {1800, 70}), std::move(title),
                           52, Ink);
    return canvas;
}

} // namespace GalleryLayout
