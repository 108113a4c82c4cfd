#pragma once

namespace platform {
class Scene;
}

// The gallery: one of every UI control, a French text with glossary links, selectable
// links, the contact and web links and the definition popup, to see and try the toolkit
// (pharmaco --scene gallery).
void BuildGalleryScene(platform::Scene& scene);
