#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/ui/LayoutMath.hpp"

#include <string>

namespace platform {
class Scene;
class SceneObject;
class TextLabel;
} // namespace platform

// The look shared by the two gallery pages: their palette, top-left placement, section captions
// and the page's canvas with its background and title.
namespace GalleryLayout {

inline const platform::Color Ink = platform::Color::FromBytes(235, 240, 248);
inline const platform::Color Panel = platform::Color::FromBytes(38, 52, 78);
inline const platform::Color Accent = platform::Color::FromBytes(255, 196, 64);

// A rectangle at position from the parent's top-left corner, pivoted on its own.
platform::RectLayout TopLeft(platform::Vector2 position, platform::Vector2 size);

platform::TextLabel& Caption(platform::Scene& scene, platform::SceneObject& parent,
                             std::string name, platform::Vector2 position, std::string text);

// The page's canvas, already holding its background and its title.
platform::SceneObject& CreatePage(platform::Scene& scene, std::string title);

} // namespace GalleryLayout
