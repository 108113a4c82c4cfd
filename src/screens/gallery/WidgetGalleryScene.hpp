#pragma once

namespace platform {
class Scene;
}

// The gallery's second page: the interface widgets of the screens (sliding radio box with its
// tab pages, sliding checkbox, animated toggles and play/pause control, popup transition, fade,
// paged text, model rotation and zoom), to see and try them (pharmaco --scene widgets).
void BuildWidgetGalleryScene(platform::Scene& scene);
